/*
 * Checks what the database itself promises to the program: the tables and columns it needs, keys
 * from generators, times set by the database, default flags and the payment procedure. Each test
 * inserts a few rows with plain SQL, leaves out the values the database should fill in, and reads
 * them back. Nothing here goes through the program's own data classes, so a failure points at the
 * schema or at the fixture list of required columns.
 */
#include "support/testdatabase.h"

#include <QFile>
#include <QSet>
#include <QTextStream>
#include <QThread>

using namespace testing_support;

namespace {

class Schema : public DatabaseTest {};

TEST_F(Schema, EveryTableAndColumnTheProgramUsesExists)
{
    QSet<QString> existing;
    // The catalogue pads names with spaces; trimmed and joined by one space they match the lines
    // of the fixture file.
    for (const auto& row : rows(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) || ' ' || TRIM(RDB$FIELD_NAME) "
                                               "FROM RDB$RELATION_FIELDS WHERE RDB$SYSTEM_FLAG = 0")))
        existing << row[0].toString();
    QFile list(QStringLiteral(KVX_FIXTURES_DIR "/schema/required_columns.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    QSet<QString> tables;
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty())
            continue;
        tables << line.section(u' ', 0, 0);
        // A missing column does not stop the loop, so one run names all of them.
        EXPECT_TRUE(existing.contains(line)) << line.toStdString();
    }
    // Guards against a cut or empty list, which would otherwise pass. The number has to change
    // when a table is added to the file or removed from it.
    EXPECT_EQ(tables.size(), 26);
}

TEST_F(Schema, KeysComeFromTheGeneratorOnlyWhenNoneIsGiven)
{
    exec(QStringLiteral("INSERT INTO FIRM (F_SNAME) VALUES ('Альфа')"));
    const int key = scalar(QStringLiteral("SELECT F_KEY_ID FROM FIRM WHERE F_SNAME = 'Альфа'")).toInt();
    // GEN_ID with a step of 0 reads the generator without moving it, so the check does not disturb
    // the one after the second insert.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(FIRM_KEY_GEN, 0) FROM RDB$DATABASE")).toInt(), key);

    exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (5000, 'Бета')"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_SNAME FROM FIRM WHERE F_KEY_ID = 5000")).toString(),
              QStringLiteral("Бета"));
    // The key 5000 was given, so the generator must still stand at the first firm's key.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(FIRM_KEY_GEN, 0) FROM RDB$DATABASE")).toInt(), key);

    // The first own firm of a new database.
    EXPECT_EQ(scalar(QStringLiteral("SELECT M_SNAME FROM MY_FIRM")).toString(), QStringLiteral("COMPANY"));
}

TEST_F(Schema, CreationAndChangeTimesAreSetByTheDatabase)
{
    exec(QStringLiteral("INSERT INTO SCHET (S_MY_COMP, S_NUMBER) VALUES (1, '1')"));
    const auto created = rows(QStringLiteral("SELECT S_CRT_DDATE, S_CHNG_DDATE FROM SCHET"))[0];
    ASSERT_FALSE(created[0].isNull());
    // Both times must be equal on insert, so a record never changed can be told by comparing them.
    EXPECT_EQ(created[0].toTimestamp(), created[1].toTimestamp());

    // The change time is compared strictly below, so the clock has to move on between the insert
    // and the update.
    QThread::msleep(20);
    // An update that changes nothing still moves the change time, and never the creation time.
    exec(QStringLiteral("UPDATE SCHET SET S_NUMBER = S_NUMBER, S_CRT_DDATE = '01.01.2000'"));
    const auto updated = rows(QStringLiteral("SELECT S_CRT_DDATE, S_CHNG_DDATE FROM SCHET"))[0];
    EXPECT_EQ(updated[0].toTimestamp(), created[0].toTimestamp());
    EXPECT_GT(updated[1].toTimestamp(), created[1].toTimestamp());
}

TEST_F(Schema, FlagsStartAsTheProgramExpects)
{
    // Only the own firm is given, and a number for the contract, so every value read below is a
    // default.
    exec(QStringLiteral("INSERT INTO DOG (D_MY_COMP, D_NUMBER) VALUES (1, '1')"));
    exec(QStringLiteral("INSERT INTO SCHET (S_MY_COMP) VALUES (1)"));
    exec(QStringLiteral("INSERT INTO RASHOD (R_MY_COMP) VALUES (1)"));
    exec(QStringLiteral("INSERT INTO PDRAFT (P_MY_COMP) VALUES (1)"));
    exec(QStringLiteral("INSERT INTO MAIL_OUT (ML_MY_COMP) VALUES (1)"));
    const auto dog = rows(QStringLiteral("SELECT D_PAID1, D_PAID2, D_ACTIVE FROM DOG"))[0];
    EXPECT_EQ(dog[0].toInt(), 0);
    EXPECT_EQ(dog[1].toInt(), 0);
    EXPECT_EQ(dog[2].toInt(), 1);
    const auto schet = rows(QStringLiteral("SELECT S_PAID, S_ACTIVE FROM SCHET"))[0];
    EXPECT_EQ(schet[0].toInt(), 0);
    EXPECT_EQ(schet[1].toInt(), 1);
    const auto rashod = rows(QStringLiteral("SELECT R_STATUS, R_ACTIVE FROM RASHOD"))[0];
    EXPECT_EQ(rashod[0].toString(), QString());
    // A null would also read as an empty string above; this makes sure the status is really stored
    // as empty text.
    EXPECT_FALSE(rashod[0].isNull());
    EXPECT_EQ(rashod[1].toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT P_ACTIVE FROM PDRAFT")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ML_ACTIVE FROM MAIL_OUT")).toInt(), 1);
}

TEST_F(Schema, PaymentSignRaisesMarksFromStatementsAndKeepsManualOnes)
{
    // Contract 1 is paid by statements, one of them through invoice 10. Contract 2 has none, only
    // a second mark set by hand.
    exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_SUM1, D_SUM2) VALUES (1, 100, 50)"));
    exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_SUM1, D_SUM2, D_PAID2) VALUES (2, 100, 50, 1)"));
    exec(QStringLiteral("INSERT INTO SCHET (S_KEY_ID, S_DOG_KEY) VALUES (10, 1)"));
    // 70.1 + 29.9 is exactly the first sum of 100, so both the direct payment and the one through
    // the invoice must count, without a rounding loss.
    exec(QStringLiteral("INSERT INTO VYPISKA (V_DOG_KEY, V_TOTAL) VALUES (1, 70.1)"));
    exec(QStringLiteral("INSERT INTO VYPISKA (V_SCHET_KEY, V_TOTAL) VALUES (10, 29.9)"));
    auto marks = [this](int key) {
        const auto row = rows(QStringLiteral("SELECT D_PAID1, D_PAID2 FROM DOG WHERE D_KEY_ID = :K"), {{"K", key}})[0];
        return std::pair(row[0].toInt(), row[1].toInt());
    };
    exec(QStringLiteral("EXECUTE PROCEDURE UPD_PAYMENT_SIGN(1, 0)"));
    EXPECT_EQ(marks(1), std::pair(1, 0));
    // With nothing paid the first mark stays 0, and the mark set by hand must not be cleared.
    exec(QStringLiteral("EXECUTE PROCEDURE UPD_PAYMENT_SIGN(2, 0)"));
    EXPECT_EQ(marks(2), std::pair(0, 1));
    // The total is now 150, which covers 100 + 50. The marks are read only after the procedure has
    // been run again.
    exec(QStringLiteral("INSERT INTO VYPISKA (V_DOG_KEY, V_TOTAL) VALUES (1, 50)"));
    exec(QStringLiteral("EXECUTE PROCEDURE UPD_PAYMENT_SIGN(1, 0)"));
    EXPECT_EQ(marks(1), std::pair(1, 1));
}

} // namespace
