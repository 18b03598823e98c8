// The program's start-up, the database attaching while the main window is built, against the
// data module's own attach after the window: the same journals open and the user is told the same
// in the same order.
#include "app/programstart.h"
#include "data/dbdatamodule.h"
#include "data/listqueries.h"
#include "mainwindow/kvxmainform.h"
#include "platform/dataset/querydataset.h"
#include "platform/os/clock.h"
#include "platform/text/locale.h"
#include "support/startuplog.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

class ProgramStartTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_programDir.isValid());
        m_locale.emplace(text::Locale::ukrainian());
        ASSERT_TRUE(QFile::copy(QStringLiteral(KVX_SOURCE_DIR "/data/install.ini"), programDir() + "install.ini"));
        exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (1, 'Альфа')"));
        exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (2, 'Бета')"));
        for (const char* table : {"DOG", "SCHET", "RASHOD", "NALOG"})
            exec(QStringLiteral("INSERT INTO %1 (%2_MY_COMP, %2_DDATE, %2_COMP_ID) VALUES (1, '2024-02-01', 2)")
                     .arg(QLatin1String(table), QLatin1String(table).left(1)));
    }

    QString programDir() const { return m_programDir.path() + u'/'; }

    void writeSettings(const QString& databasePath)
    {
        QFile ini(programDir() + "kvx_pro.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Options]\r\nInterbase Server Name=WS1\r\nInterbase Database path=" + databasePath.toUtf8()
                  + "\r\nStart Date to display=01.01.2024\r\n[Last values]\r\nLast OUR COMPANY=1\r\nActive Page=3\r\n"
                    "Last Schet=1\r\n");
    }

    mainwindow::StartupEnvironment environment() const
    {
        mainwindow::StartupEnvironment env;
        env.programDir = programDir();
        env.computerName = QStringLiteral("WS1");
        env.processList = [] { return QStringList{QStringLiteral("/usr/bin/bash")}; };
        return env;
    }

    // What start-up told, then every list as it stands opened: active or not, its rows and its
    // current record.
    static QStringList journals(TDBDataModule& module)
    {
        QStringList result;
        for (const data::ListQueryDef& def : data::listQueryDefs()) {
            dataset::QueryDataSet& query = *(module.*def.member);
            QString line = QString::fromLatin1(def.name);
            if (query.isActive())
                line += QStringLiteral(" %1 rows, at %2").arg(query.recordCount()).arg(query.field(0).asString());
            result << line;
        }
        return result;
    }

    // The program's way: ProgramStart.
    QStringList startAsTheProgram()
    {
        testsupport::StartUpLog log;
        app::ProgramStart start(environment());
        start.openDatabase();
        return log.entries + journals(start.dataModule());
    }

    // The data module attaching when its start-up comes to it, as tests open it.
    QStringList startAttachingInTheOpening()
    {
        testsupport::StartUpLog log;
        TKVXMainForm form(environment());
        TDBDataModule module(form);
        module.DataModuleCreate();
        form.AttachDataModule(module);
        return log.entries + journals(module);
    }

private:
    QTemporaryDir m_programDir;
    std::optional<text::ScopedLocale> m_locale;
    os::ScopedClock m_clock{QDateTime(QDate(2024, 3, 15), QTime(12, 0))};
};

TEST_F(ProgramStartTest, OpensTheSameJournalsAndTellsTheSameAsTheOpeningsOwnAttach)
{
    const QString upd = database.folder() + QStringLiteral("/upd/");
    const auto waitingScript = [&] {
        // A script the database has already: the upgrade reads the version and moves it unrun.
        QDir().mkpath(upd);
        QFile file(upd + QStringLiteral("3.sql"));
        file.open(QIODevice::WriteOnly);
        file.write("###\nINSERT INTO NO_SUCH_TABLE VALUES (1)\n---\n");
    };
    exec(QStringLiteral("INSERT INTO DB_VER (DB_VER, DB_DONE, DB_DDATE) VALUES (5, 1, :D)"), {{"D", QDate(2020, 1, 1)}});
    const struct {
        const char* what;
        QString databasePath;
        bool scriptWaits;
    } cases[] = {
        {"the database", database.path(), false},
        {"a schema script waiting beside it", database.path(), true},
        // This computer is the server but the file is not there: a client's settings, told
        // while the attach runs, then the attach's failure, once, where the opening attaches.
        {"no such file", database.folder() + QStringLiteral("/missing.fdb"), false},
    };
    for (const auto& c : cases) {
        // Each start from the same settings: the one before saved its last values.
        const auto prepare = [&] {
            writeSettings(c.databasePath);
            if (c.scriptWaits)
                waitingScript();
        };
        prepare();
        const QStringList attachingInTheOpening = startAttachingInTheOpening();
        prepare();
        const QStringList asTheProgram = startAsTheProgram();
        EXPECT_EQ(asTheProgram, attachingInTheOpening) << c.what;
        EXPECT_EQ(asTheProgram.filter(QRegularExpression(QStringLiteral("^SchetQuery 1 rows"))).size(),
                  c.databasePath == database.path() ? 1 : 0)
            << c.what << "\n" << asTheProgram.join(u'\n').toStdString();
        if (c.databasePath != database.path())
            EXPECT_EQ(asTheProgram.filter(QStringLiteral("Виникла наступна помилка бази даних: ")).size(), 1)
                << asTheProgram.join(u'\n').toStdString();
    }
}

} // namespace
