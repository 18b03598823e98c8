/*
 * Checks how values, parameters, errors and transactions pass between the program and a real test
 * database. The fixture adds a table T to what DatabaseTest provides; exec, scalar and rows serve
 * the simple cases, while tests that care about fetching or the moment of commit build statements
 * by hand on the reading or writing transaction. PackedRow, tested last, is a compact in-memory
 * row and needs no server.
 */
#include "platform/db/conflictretry.h"
#include "platform/db/databaseerror.h"
#include "platform/db/packedrow.h"
#include "support/testdatabase.h"

using namespace testing_support;
using db::Value;

namespace {

class DbValues : public DatabaseTest {
protected:
    DbValues()
    {
        exec(QStringLiteral("CREATE TABLE T (ID INTEGER, S SMALLINT, NAME VARCHAR(40), FIXED CHAR(5), "
                            "AMOUNT NUMERIC(15,4), DD DATE, NOTE BLOB SUB_TYPE TEXT)"));
    }

    // T is emptied first, so the select finds just the new row. The column name is pasted into the
    // text because a parameter can stand for a value but not for a name; the other columns stay
    // NULL.
    Value roundTrip(const char* column, const Value& value)
    {
        exec(QStringLiteral("DELETE FROM T"));
        exec(QStringLiteral("INSERT INTO T (%1) VALUES (:V)").arg(QLatin1String(column)), {{"V", value}});
        return scalar(QStringLiteral("SELECT %1 FROM T").arg(QLatin1String(column)));
    }
};

TEST_F(DbValues, EveryKindSurvivesTheRoundTrip)
{
    const QString ukrainian = QStringLiteral("Ґанок і їжак, «Є» — м'ята");
    EXPECT_EQ(roundTrip("NAME", ukrainian).toString(), ukrainian);
    EXPECT_EQ(roundTrip("NOTE", ukrainian).toString(), ukrainian);
    // Longer than one segment of the blob read.
    const QString longNote = QStringLiteral("Рядок примітки %1\r\n").repeated(2000);
    // 19 characters repeated 2000 times make 38,000. The %1 stays literal, as arg() is not called
    // on the text.
    EXPECT_EQ(roundTrip("NOTE", longNote).toString(), longNote);
    // The server pads CHAR(5) with blanks; the three added to these two letters must be gone on
    // return.
    EXPECT_EQ(roundTrip("FIXED", QStringLiteral("аб")).toString(), QStringLiteral("аб"));
    EXPECT_EQ(roundTrip("S", Value(-12)).toInt(), -12);
    // The largest value a 32-bit INTEGER column holds.
    EXPECT_EQ(roundTrip("ID", Value(std::int64_t(2147483647))).toInt64(), 2147483647);
    // Raw money counts ten-thousandths, so this is 12345678901.2345. Its 15 digits are as many as
    // a double is sure to keep, which matters because the column is stored as one.
    EXPECT_EQ(roundTrip("AMOUNT", types::Money::fromRaw(123456789012345)).toMoney().raw(), 123456789012345);
    EXPECT_EQ(roundTrip("AMOUNT", types::Money::fromRaw(-1)).toMoney().raw(), -1);

    // The second argument counts ten-thousandths of a second from midnight: 13 hours, 59 seconds
    // and 1234 units are 13:00:59.1234, on a leap day.
    const db::Timestamp exact(QDate(2024, 2, 29), 13 * 3600 * 10000LL + 59 * 10000 + 1234);
    EXPECT_EQ(roundTrip("DD", exact).toTimestamp(), exact);
    EXPECT_EQ(roundTrip("DD", QDate(1999, 12, 31)).toTimestamp(), db::Timestamp(QDate(1999, 12, 31)));

    for (const char* column : {"NAME", "S", "AMOUNT", "DD", "NOTE"})
        EXPECT_TRUE(roundTrip(column, Value()).isNull()) << column;
}

TEST_F(DbValues, TextWindows1251CannotHoldIsRefusedNotReplaced)
{
    try {
        // Windows-1251 has the euro sign but not the check mark, so the message must name the
        // latter.
        exec(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (1, :V)"), {{"V", QStringLiteral("ціна €5 ✓")}});
        FAIL() << "the write went through";
    } catch (const db::UsageError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("✓"))) << e.what();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);
}

TEST_F(DbValues, ServerErrorReachesTheCallerWithItsText)
{
    try {
        exec(QStringLiteral("INSERT INTO NO_SUCH_TABLE (A) VALUES (1)"));
        FAIL();
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NO_SUCH_TABLE"))) << e.what();
        EXPECT_NE(e.sqlCode(), 0);
    }
    try {
        // One letter more than NAME VARCHAR(40) takes; the refusal comes from the server, hence a
        // DatabaseError and not a UsageError.
        exec(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (1, :V)"), {{"V", QString(41, u'ж')}});
        FAIL();
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("truncation"))) << e.what();
    }
}

TEST_F(DbValues, RepeatedParametersAndColonsInQuotesAndComments)
{
    // One value given as "k" fills both uses of :K, so ID is 7 and S is 8. The :C in quotes and
    // the :D in the comment are plain text and must not ask for values.
    exec(QStringLiteral("INSERT INTO T (ID, S, NAME) VALUES (:K, :K + 1, 'a:B -- :C') /* :D */"), {{"k", Value(7)}});
    // The line break ends the -- comment; without it the WHERE clause would be part of the
    // comment.
    const auto row = rows(QStringLiteral("SELECT ID, S, NAME FROM T -- :X\n WHERE ID = :K OR S = :K"),
                          {{"K", Value(7)}});
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0][1].toInt(), 8);
    EXPECT_EQ(row[0][2].toString(), QStringLiteral("a:B -- :C"));
}

TEST_F(DbValues, DialectOneFacts)
{
    // Dialect 1: integer division gives a double, and NUMERIC(15,4) is stored as a double.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT 7/2 FROM RDB$DATABASE")).toDouble(), 3.5);
    // In dialect 1 double quotes enclose a string, not a name.
    exec(QStringLiteral("INSERT INTO T (ID, AMOUNT, NAME) VALUES (1, 0.1, \"dq\")"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM T")).toString(), QStringLiteral("dq"));
    // As doubles, 0.1 * 3 is slightly more than 0.3; the conversion to money has to round it to
    // 0.3000, raw 3000.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AMOUNT * 3 FROM T")).toMoney().raw(), 3000);
}

TEST_F(DbValues, ColumnMetadataGivesNamesTypesAndLengths)
{
    // Prepared but not executed: the column descriptions are available without running the query.
    db::Statement statement(attachment, reading);
    statement.prepare(QStringLiteral("SELECT ID AS KEY_ID, NAME, AMOUNT, DD FROM T"));
    ASSERT_EQ(statement.columnCount(), 4);
    EXPECT_EQ(statement.column(0).alias, QStringLiteral("KEY_ID"));
    EXPECT_EQ(statement.column(0).name, QStringLiteral("ID"));
    EXPECT_EQ(statement.column(1).relation, QStringLiteral("T"));
    EXPECT_EQ(statement.column(1).type, db::ColumnType::Text);
    EXPECT_EQ(statement.column(1).charLength, 40);
    // AMOUNT is declared NUMERIC(15,4), but the type reported is that of its dialect 1 storage.
    EXPECT_EQ(statement.column(2).type, db::ColumnType::Double);
    EXPECT_EQ(statement.column(3).type, db::ColumnType::Timestamp);
    EXPECT_EQ(statement.columnIndex(QStringLiteral("amount")), 2);
}

TEST_F(DbValues, ReturningAndProcedureRowsArriveWithExecute)
{
    // The generator is created through exec, ahead of the insert that names it.
    exec(QStringLiteral("CREATE GENERATOR G"));
    db::TransactionGuard guard(writing);
    db::Statement insert(attachment, writing);
    insert.prepare(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (GEN_ID(G, 1), :N) RETURNING ID"));
    insert.setParameter(QStringLiteral("N"), QStringLiteral("x"));
    insert.execute();
    // A RETURNING row can be read straight after execute, with no fetch.
    EXPECT_EQ(insert.value(0).toInt(), 1);
    // The parameter keeps its value for the second run, and the generator moves on to 2.
    insert.execute();
    // Code written as a fetch loop works too: the first fetch yields the row that came with
    // execute, the next reports the end.
    ASSERT_TRUE(insert.fetch());
    EXPECT_EQ(insert.value(QStringLiteral("ID")).toInt(), 2);
    EXPECT_FALSE(insert.fetch());

    db::Statement update(attachment, writing);
    update.prepare(QStringLiteral("UPDATE T SET S = 5 WHERE ID = 2 RETURNING S"));
    update.execute();
    EXPECT_EQ(update.value(0).toInt(), 5);
    db::Statement counting(attachment, writing);
    counting.prepare(QStringLiteral("UPDATE T SET S = 1"));
    counting.execute();
    EXPECT_EQ(counting.rowsAffected(), 2);
    guard.commit();
    // Both rows now hold S = 1, the 5 set before having been overwritten.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(S) FROM T")).toInt(), 2);
}

TEST_F(DbValues, FetchesManyRowsInOrder)
{
    for (const char* sql : {"CREATE PROCEDURE FILL (N INTEGER) AS DECLARE I INTEGER = 0; BEGIN "
                            "WHILE (I < N) DO BEGIN INSERT INTO T (ID) VALUES (:I); I = I + 1; END END",
                            "EXECUTE PROCEDURE FILL(5000)"}) {
        db::TransactionGuard guard(writing);
        db::Statement statement(attachment, writing);
        statement.prepare(QString::fromUtf8(sql), db::ParameterMode::Raw);
        statement.execute();
        guard.commit();
    }
    db::Statement select(attachment, reading);
    select.prepare(QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    select.execute();
    int expected = 0;
    // IDs run from 0 to 4999, so the row's position is its expected value, and expected ends as
    // the row count.
    while (select.fetch())
        ASSERT_EQ(select.value(0).toInt(), expected++);
    EXPECT_EQ(expected, 5000);
    // The fetch that found no more rows has also closed the cursor.
    EXPECT_FALSE(select.isOpen());
}

TEST_F(DbValues, TwoTransactionsOnOneAttachment)
{
    db::Statement write(attachment, writing);
    write.prepare(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    write.execute();
    EXPECT_TRUE(writing.inTransaction());
    // Read committed with record versions: the uncommitted row is not seen and nothing waits.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);
    writing.rollback();
    EXPECT_FALSE(writing.inTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);
}

TEST_F(DbValues, ASnapshotSeesTheDatabaseAsItStartedAndConflictsWithLaterChanges)
{
    exec(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    db::Transaction snapshot(attachment, db::TransactionOptions::writingSnapshot());
    db::TransactionGuard guard(snapshot);
    // Counts inside the snapshot transaction, unlike scalar. The -1 for a missing row cannot be
    // mistaken for a count.
    const auto count = [&] {
        db::Statement select(attachment, snapshot);
        select.prepare(QStringLiteral("SELECT COUNT(*) FROM T"));
        select.execute();
        return select.fetch() ? select.value(0).toInt() : -1;
    };
    EXPECT_EQ(count(), 1);
    exec(QStringLiteral("INSERT INTO T (ID) VALUES (2)"));
    // Changes a row the snapshot can see. The DELETE below meets that newer version and must fail;
    // the row with ID 2 is invisible to it.
    exec(QStringLiteral("UPDATE T SET ID = 10 WHERE ID = 1"));
    EXPECT_EQ(count(), 1) << "rows committed since its start are not seen";
    db::Statement remove(attachment, snapshot);
    remove.prepare(QStringLiteral("DELETE FROM T"));
    try {
        remove.execute();
        ADD_FAILURE() << "a row changed since the start was deleted";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(db::isConcurrencyConflict(e)) << e.message().toStdString();
    }
}

} // namespace

namespace {

TEST_F(DbValues, AFailuresMessageIsTheServersTextOrTheExceptionsOwn)
{
    try {
        exec(QStringLiteral("SELECT NO_SUCH_COLUMN FROM T"));
        ADD_FAILURE() << "the statement ran";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(db::errorMessage(e), e.message());
        EXPECT_TRUE(e.message().contains(QStringLiteral("NO_SUCH_COLUMN")));
    }
    // For an ordinary exception, what() is read as UTF-8.
    EXPECT_EQ(db::errorMessage(std::runtime_error("Файл не знайдено")), QStringLiteral("Файл не знайдено"));
    EXPECT_EQ(db::errorMessage(db::UsageError(QStringLiteral("Символ «€» не записати"))),
              QStringLiteral("Символ «€» не записати"));
}

} // namespace

TEST(PackedRow, HoldsEveryKindOfValueExactly)
{
    // Covers the edges of each kind: NULL, both 64-bit limits, text outside Windows-1251, a null
    // string, an early date and an empty timestamp. The lowest integer is written as a subtraction
    // because its digits without the sign do not fit the type.
    const std::vector<Value> values = {
        Value(),
        Value(std::int64_t(-9223372036854775807LL - 1)),
        Value(std::int64_t(9223372036854775807LL)),
        Value(-0.0001),
        Value(QStringLiteral("Ґанок і їжак, «Є» — €5 ✓")),
        Value(QString()),
        Value(db::Timestamp(QDate(2026, 3, 29), 3 * 3600 * 10000LL + 30 * 60 * 10000LL + 1234)),
        Value(db::Timestamp(QDate(1858, 11, 17))),
        Value(db::Timestamp()),
        Value(QStringLiteral("x")),
    };
    const db::PackedRow row(values);
    EXPECT_EQ(row.columnCount(), int(values.size()));
    EXPECT_EQ(row.values(), values);
    // An index one past the last column gives NULL and no error.
    EXPECT_TRUE(row.value(int(values.size())).isNull());
    const db::PackedRow copy = row;
    EXPECT_EQ(copy.values(), values);

    // Text as the server sends it is kept in its own bytes.
    db::PackedRowBuilder builder;
    // One byte a character: four letters, a blank and two digits are the 7 bytes of text in the
    // size checked below.
    builder.addCp1251(QByteArray("\xB2\xE2\xE0\xED 12"));
    builder.addInteger(7);
    const db::PackedRow fetched = builder.take();
    EXPECT_EQ(fetched.value(0).toString(), QStringLiteral("Іван 12"));
    EXPECT_EQ(fetched.value(1).toInt(), 7);
    // The count, two kinds, a short text after its length, a small integer.
    EXPECT_EQ(fetched.byteSize(), 2u + 2u + 1u + 7u + 4u);
}
