// The main window knows its connection before it builds its widgets, so that the database can
// attach meanwhile; what start-up tells the user does not move.
#include "mainformtestfixture.h"
#include "support/startuplog.h"

#include <QDir>
#include <QTabWidget>

namespace {

// A snapshot taken inside the callback, before the widgets are built. widgetsBuilt starts as true,
// so the check for missing widgets fails unless the callback really ran and overwrote it.
struct SeenWhenKnown {
    QString connection;
    QString login;
    QString password;
    bool localServer = false;
    QStringList toldBefore;
    bool widgetsBuilt = true;
};

TEST_F(MainFormTest, TheConnectionIsKnownBeforeTheWidgetsAndStartUpTellsTheSameInTheSameOrder)
{
    const struct {
        const char* what;
        std::function<void()> prepare;
    } cases[] = {
        {"a first start: a client's settings", [] {}},
        {"a settings file that cannot be written", [this] { ASSERT_TRUE(QDir().mkpath(iniPath())); }},
        {"no install settings, another server",
         [this] {
             QFile::remove(programDir() + "install.ini");
             writeIni("[Options]\r\nInterbase Server Name=office\r\nInterbase Database path=D:\\KVX\\KVX.GDB\r\n");
         }},
        {"this computer's database through its server",
         [this] {
             QDir().mkpath(programDir() + "database");
             writeFile(programDir() + "database/KVX.gdb", "");
             processes = {"/usr/sbin/firebird"};
         }},
    };
    for (const auto& c : cases) {
        // Each case from a program folder as installed.
        QDir(iniPath()).removeRecursively();
        // The case before may have left a folder or a plain file under this name, and each of the
        // two calls removes only one of these kinds.
        QFile::remove(iniPath());
        QDir(programDir() + "database").removeRecursively();
        QFile::remove(programDir() + "install.ini");
        // QFile::copy does not overwrite an existing file, hence the removal just before it.
        ASSERT_TRUE(QFile::copy(QStringLiteral(KVX_SOURCE_DIR "/data/install.ini"), programDir() + "install.ini"));
        processes = {QStringLiteral("/usr/bin/bash")};
        c.prepare();
        QStringList told;
        {
            // The reference run, made before the callback is set; its log ends with this block.
            // The settings file is not reset afterwards, so the second start meets whatever the
            // first one left.
            testsupport::StartUpLog log;
            createForm();
            told = log.entries;
        }
        testsupport::StartUpLog log;
        mainwindow::StartupEnvironment env = environment();
        SeenWhenKnown seen;
        int calls = 0;
        // Called while the form's constructor is still at work, so it copies the values instead of
        // keeping the reference. The access interface is cast across to QObject to search the
        // children; a QTabWidget among them counts as built widgets.
        env.connectionKnown = [&](const data::MainFormAccess& form) {
            ++calls;
            seen = {form.DatabaseConnection(), form.ServerLogin(), form.ServerPassword(), form.IsLocalServer(),
                    log.entries, dynamic_cast<const QObject&>(form).findChild<QTabWidget*>() != nullptr};
        };
        const TKVXMainForm form(env);

        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_EQ(seen.connection, form.DatabaseConnection()) << c.what;
        EXPECT_EQ(seen.login, form.ServerLogin()) << c.what;
        EXPECT_EQ(seen.password, form.ServerPassword()) << c.what;
        EXPECT_EQ(seen.localServer, form.IsLocalServer()) << c.what;
        EXPECT_FALSE(seen.widgetsBuilt) << c.what;
        EXPECT_TRUE(seen.toldBefore.isEmpty()) << c.what;
        // QStringList compares element by element, so a message that is missing, added or moved
        // fails here.
        EXPECT_EQ(log.entries, told) << c.what;
    }
}

} // namespace
