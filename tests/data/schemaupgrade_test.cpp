/*
 * Runs the database upgrade on numbered script files and checks what it leaves in the database,
 * the folders and the log. A test writes scripts into the upd folder beside its own database,
 * calls upgrade() and then looks at the rows the scripts made, the versions in DB_VER and the
 * files moved to upd_ok. In a script each statement stands between a ### line and a --- line. The
 * database and the two folders are the state the steps share, so the scripts and the starting
 * version have to be in place before the upgrade.
 */
#include "data/schemaupgrade.h"
#include "support/statustextrecorder.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace testing_support;

namespace {

class SchemaUpgrade : public DatabaseTest {
protected:
    QString updDir() const { return database.folder() + QStringLiteral("/upd/"); }
    QString doneDir() const { return database.folder() + QStringLiteral("/upd_ok/"); }

    // Creates the folder when needed and overwrites a script of the same number. The file is
    // closed on return, so the upgrade finds its whole text.
    void script(const QString& folder, int n, const QByteArray& text)
    {
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("%1.sql").arg(n));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    data::SchemaUpgradeResult upgrade()
    {
        // The day is fixed, so the date stored with a version can be compared exactly.
        return data::upgradeDatabase(database.params(), database.path(), QDate(2026, 12, 21));
    }

    QList<int> versions()
    {
        QList<int> list;
        for (const auto& row : rows(QStringLiteral("SELECT DB_VER FROM DB_VER ORDER BY DB_VER")))
            list << row[0].toInt();
        return list;
    }

    bool exists(const QString& folder, int n) const
    {
        return QFile::exists(folder + QStringLiteral("%1.sql").arg(n));
    }
};

TEST_F(SchemaUpgrade, RunsNewerScriptsInOrderAndMovesEveryScriptAway)
{
    // With version 5 recorded, script 3 is old and scripts 6 and 8 are newer.
    exec(QStringLiteral("INSERT INTO DB_VER (DB_VER, DB_DONE, DB_DDATE) VALUES (5, 1, :D)"), {{"D", QDate(2020, 1, 1)}});
    exec(QStringLiteral("CREATE TABLE RUNS (N INTEGER, AT_ TIMESTAMP)"));
    script(updDir(), 3, "###\nINSERT INTO RUNS (N) VALUES (3)\n---\n");
    // Its value tells the order: run after script 6 it counts one row and writes 18, run before it
    // would write 8. It is also created before script 6, so creation order would give the wrong
    // result.
    script(updDir(), 8, "###\nINSERT INTO RUNS (N) SELECT COUNT(*) * 10 + 8 FROM RUNS\n---\n");
    script(updDir(), 6, "###\nINSERT INTO RUNS (N) VALUES (6)\n---\n");

    // Has to exist before the upgrade starts in order to catch its first text.
    testsupport::StatusTextRecorder status;
    const auto result = upgrade();

    EXPECT_EQ(result.versionBefore, 5);
    EXPECT_EQ(result.scriptsRun, (QList<int>{6, 8}));
    // Progress counts statements over all scripts to run, one in each here. It is shown at the
    // start of a script and after each statement, hence 1 of 2 twice.
    EXPECT_EQ(status.texts, (QStringList{QStringLiteral("Оновлення бази даних: 0 з 2"),
                                         QStringLiteral("Оновлення бази даних: 1 з 2"),
                                         QStringLiteral("Оновлення бази даних: 1 з 2"),
                                         QStringLiteral("Оновлення бази даних: 2 з 2")}));
    EXPECT_EQ(versions(), (QList<int>{5, 6, 8}));
    // 8 ran after 6: it counted one row.
    const auto ran = rows(QStringLiteral("SELECT N FROM RUNS ORDER BY N"));
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[1][0].toInt(), 18);
    // Script 3 was not run, yet it is moved away with the others.
    for (int n : {3, 6, 8}) {
        EXPECT_FALSE(exists(updDir(), n)) << n;
        EXPECT_TRUE(exists(doneDir(), n)) << n;
    }
    // The day is stored as a date, at midnight.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DB_DDATE FROM DB_VER WHERE DB_VER = 8")).toTimestamp(),
              db::Timestamp(QDate(2026, 12, 21)));
}

TEST_F(SchemaUpgrade, FailingStatementIsSkippedLoggedAndTheScriptStillRecorded)
{
    // The first statement fails and the last has no closing line. The trigger between them holds
    // semicolons and :V, so statements must be split by the marker lines only and the colon must
    // not be taken for a parameter.
    script(updDir(), 1,
           "-- adds a column\n###\nALTER TABLE NO_SUCH_TABLE ADD X INTEGER\n---\n"
           "###\nCREATE TABLE AFTER_FAILURE (A INTEGER)\n---\n"
           "###\nCREATE TRIGGER AFTER_FAILURE_BI FOR AFTER_FAILURE BEFORE INSERT AS\n"
           "DECLARE V INTEGER; BEGIN V = 2; NEW.A = :V * 21; END\n---\n"
           "###\nCREATE TABLE NEVER_CLOSED (A INTEGER)\n");

    const auto result = upgrade();

    // The version is recorded in spite of the failures, so the script will not run again at the
    // next start.
    EXPECT_EQ(versions(), (QList<int>{1}));
    // One is the ALTER of a missing table, the other the statement that was never closed and so is
    // not run.
    EXPECT_EQ(result.failedStatements, 2);
    exec(QStringLiteral("INSERT INTO AFTER_FAILURE (A) VALUES (0)"));
    // The trigger replaces the inserted 0 with 2 × 21, which proves it was created whole after the
    // failure before it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT A FROM AFTER_FAILURE")).toInt(), 42);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'NEVER_CLOSED'"))
                  .toInt(),
              0);
    QFile log(result.logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("NO_SUCH_TABLE"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("NEVER_CLOSED"))) << text.toStdString();
}

TEST_F(SchemaUpgrade, OlderScriptsAreMovedUnrunAndOthersLeftAlone)
{
    exec(QStringLiteral("INSERT INTO DB_VER (DB_VER, DB_DONE) VALUES (100, 1)"));
    exec(QStringLiteral("CREATE TABLE RUNS (N INTEGER)"));
    script(updDir(), 7, "###\nINSERT INTO RUNS (N) VALUES (7)\n---\n");
    // 101 is above the recorded version 100 and still is neither run nor moved: a higher number
    // alone does not make a file a script to run.
    script(updDir(), 101, "###\nINSERT INTO RUNS (N) VALUES (101)\n---\n");
    // A script of the same number already done is replaced by the one moved now.
    script(doneDir(), 7, "old");

    const auto result = upgrade();

    EXPECT_TRUE(result.scriptsRun.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RUNS")).toInt(), 0);
    EXPECT_FALSE(exists(updDir(), 7));
    QFile moved(doneDir() + QStringLiteral("7.sql"));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    // The moved file holds the INSERT, not the text that stood in upd_ok before.
    EXPECT_TRUE(moved.readAll().contains("RUNS"));
    EXPECT_TRUE(exists(updDir(), 101));
    EXPECT_FALSE(exists(doneDir(), 101));
}

TEST_F(SchemaUpgrade, AScriptWhoseDoneCopyExistsIsRunOnceAndReplacesIt)
{
    exec(QStringLiteral("CREATE TABLE RUNS (N INTEGER)"));
    script(updDir(), 2, "###\nINSERT INTO RUNS (N) VALUES (2)\n---\n");
    script(doneDir(), 2, "stale");

    upgrade();
    // The second call finds the script gone from upd and its version recorded, so the row count
    // below stays at one.
    upgrade();

    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RUNS")).toInt(), 1);
    EXPECT_EQ(versions(), (QList<int>{2}));
    EXPECT_FALSE(exists(updDir(), 2));
}

TEST_F(SchemaUpgrade, AnInterruptedScriptResumesAfterItsLastCommittedStatement)
{
    exec(QStringLiteral("CREATE TABLE RUNS (N INTEGER)"));
    // The first start's upgrade, and the state a start killed after two statements of script 2 leaves.
    script(updDir(), 1, "");
    // Script 1 is empty and still gets its version recorded, as the final list of versions shows.
    upgrade();
    // Two statements of script 2 count as done; the two rows below are what they would have
    // written.
    exec(QStringLiteral("INSERT INTO DB_VER_RUN (DVR_SCRIPT, DVR_DONE) VALUES (2, 2)"));
    exec(QStringLiteral("INSERT INTO RUNS (N) VALUES (1)"));
    exec(QStringLiteral("INSERT INTO RUNS (N) VALUES (2)"));
    QByteArray text;
    for (int i = 1; i <= 4; ++i)
        text += "###\nINSERT INTO RUNS (N) VALUES (" + QByteArray::number(i) + ")\n---\n";
    script(updDir(), 2, text);

    testsupport::StatusTextRecorder status;
    const auto result = upgrade();

    EXPECT_EQ(result.scriptsRun, (QList<int>{2}));
    // Only statements 3 and 4 may run now. Starting from the beginning would give 6 rows, and the
    // distinct count below rules out a repeated one.
    EXPECT_EQ(rows(QStringLiteral("SELECT N FROM RUNS ORDER BY N")).size(), 4u);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT N) FROM RUNS")).toInt(), 4);
    EXPECT_EQ(versions(), (QList<int>{1, 2}));
    // The progress row goes once the script is finished.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DB_VER_RUN WHERE DVR_SCRIPT = 2")).toInt(), 0);
    // Progress starts from the statements already done, not from zero.
    EXPECT_EQ(status.texts.first(), QStringLiteral("Оновлення бази даних: 2 з 4"));
    EXPECT_EQ(status.texts.last(), QStringLiteral("Оновлення бази даних: 4 з 4"));
}

TEST_F(SchemaUpgrade, SymbolicLinksAreNeitherRunNorWrittenThrough)
{
    exec(QStringLiteral("CREATE TABLE RUNS (N INTEGER)"));
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString target = elsewhere.filePath(QStringLiteral("target"));
    {
        // The target is a valid script, so following the link would leave a row in RUNS. The block
        // closes the file before the upgrade.
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("###\nINSERT INTO RUNS (N) VALUES (1)\n---\n");
    }
    // A link cannot be made in a folder that does not exist, and nothing has created these two
    // yet.
    QDir().mkpath(updDir());
    QDir().mkpath(doneDir());
    ASSERT_TRUE(QFile::link(target, updDir() + QStringLiteral("1.sql")));
    ASSERT_TRUE(QFile::link(target, doneDir() + QStringLiteral("upgrade.log")));
    // Its failure gives the log something to write; without it the untouched target would prove
    // nothing about the log link.
    script(updDir(), 2, "###\nALTER TABLE NO_SUCH_TABLE ADD X INTEGER\n---\n");

    const auto result = upgrade();

    EXPECT_EQ(result.scriptsRun, (QList<int>{2}));
    EXPECT_EQ(result.failedStatements, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RUNS")).toInt(), 0) << "the linked script ran";
    EXPECT_TRUE(QFileInfo(updDir() + QStringLiteral("1.sql")).isSymLink()) << "a link stays where it is";
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("###\nINSERT INTO RUNS (N) VALUES (1)\n---\n")) << "the log followed the link";
}

} // namespace

namespace {

// The scripts the program ships beside its schema script, run on a database of before them and
// on one made with the schema that already holds what they add.
TEST_F(SchemaUpgrade, TheShippedScriptsBringAnOlderDatabaseToTheSchemaAndLeaveANewOneAsItIs)
{
    const QString shipped = QFileInfo(TestDatabase::schemaScriptPath()).path() + QStringLiteral("/upd/");
    // Gives 1 when the table has the column and 0 when it does not.
    const auto column = [this] {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ARC_PDT' "
                                     "AND RDB$FIELD_NAME = 'A_MF_CURRENCY'"))
            .toInt();
    };
    for (const bool older : {true, false}) {
        SCOPED_TRACE(older ? "older" : "new");
        // The first round records version 1; without this delete the script would count as old in
        // the second round and not run.
        exec(QStringLiteral("DELETE FROM DB_VER"));
        if (older)
            exec(QStringLiteral("ALTER TABLE ARC_PDT DROP A_MF_CURRENCY"));
        ASSERT_EQ(column(), older ? 0 : 1);
        QDir().mkpath(updDir());
        // QFile::copy does not overwrite, so a file left at this path would make the copy fail.
        QFile::remove(updDir() + QStringLiteral("1.sql"));
        ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("1.sql"), updDir() + QStringLiteral("1.sql")));
        testsupport::StatusTextRecorder status;
        const auto result = upgrade();
        EXPECT_EQ(result.scriptsRun, (QList<int>{1}));
        // Holds for the second round too, where the column is already there: the script has to add
        // it only when it is missing, because a plain ALTER would fail.
        EXPECT_EQ(result.failedStatements, 0);
        EXPECT_EQ(column(), 1);
    }
}

} // namespace
