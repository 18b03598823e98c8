/*
 * Starts the main form in a prepared program folder and checks what it made of its surroundings:
 * the settings file, the command line, the running processes and the presence of a database file.
 * The tests set these inputs first, then create the form, whose constructor does the work, and
 * read the result from the form and from the settings file written back. Where a start is expected
 * to show a message, a recorder or a sink has to be in place before the form is created, since the
 * message comes during the creation.
 */
#include "common/statustext.h"
#include "mainformtestfixture.h"
#include "platform/ini/inifile.h"
#include "platform/ui/statusbar.h"
#include "support/messagerecorder.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <gtest/gtest.h>

using testsupport::MessageRecorder;

namespace {

// Compared with the message character by character, so the unusual order of \n and \r is part of
// the expectation.
const QString ClientInstallationText = QStringLiteral(
    "Програма встановлена в якості КЛІЄНТА.\n\rЩоб виконати настройку клієнта на сервер, \n\r"
    "необхідно скопіювати файл *.ini з папки, де\n\rвстановлений сервер, до папки клієнта.\n\r"
    "INI файл створюється після першого запуску\n\rпрограми на компьютері сервера.\n\r\n\r"
    "Подальші настройки не відкриваються...");

} // namespace

TEST_F(MainFormTest, FirstStartTakesTheDefaultsAndLeavesAFileToCopyToTheClients)
{
    QStringList statusTexts;
    // The callback fills a local list, so the former target is restored as soon as the form exists
    // and before any check.
    const auto previous = common::setStatusTextTarget([&](const QString& t) { statusTexts << t; });
    MessageRecorder recorder;
    recorder.answer(ui::mrOk);
    const auto form = createForm();
    common::setStatusTextTarget(previous);

    EXPECT_EQ(form->ComputerName(), "WS1");
    EXPECT_EQ(form->UserName(), "WS1");
    EXPECT_EQ(form->ServerName(), "WS1");
    EXPECT_EQ(form->DatabasePath(), programDir() + "database/KVX.gdb");
    EXPECT_EQ(form->DataDir(), programDir() + "data/");
    EXPECT_EQ(form->LocalDataDir(), programDir() + "LocalData/");
    EXPECT_TRUE(QFileInfo(form->DataDir()).isDir());
    EXPECT_TRUE(QFileInfo(form->LocalDataDir()).isDir());
    EXPECT_EQ(form->ProgramUpdatePath(), "/") << "the root of the file system stands for C:\\";
    // Without a date in the settings the journals begin 300 days before today. Today is 15 March
    // 2024 here: 75 days back is 31 December 2023, and 225 more is 20 May 2023, the text expected
    // in the edit below.
    EXPECT_EQ(form->StartDate(), QDate(2024, 3, 15).addDays(-300));
    EXPECT_EQ(form->StartDateEdit->text(), "20.05.2023");
    EXPECT_EQ(form->KursEdit->text(), "1");
    EXPECT_EQ(form->ActivePage(), 0);
    EXPECT_EQ(form->SlaveDocsDogCB->currentText(), "всі");
    EXPECT_EQ(form->SlaveDocsFirmCB->count(), 7);
    EXPECT_EQ(statusTexts, QStringList{"Підготовка бази даних ..."});

    // This computer is the server, but there is no database: a client's installation.
    EXPECT_EQ(recorder.last().text, ClientInstallationText);
    EXPECT_EQ(recorder.last().type, ui::mtInformation);
    EXPECT_FALSE(form->IsLocalServer());

    // Read back through a new IniFile, so the checks see what reached the disk and not what the
    // form holds. Only the two connection settings are there; the other defaults stay in memory.
    const ini::IniFile written(iniPath());
    EXPECT_EQ(written.readSections(), QStringList{"Options"});
    EXPECT_EQ(written.readSection("Options"), (QStringList{"Interbase Database path", "Interbase Server Name"}));
    EXPECT_EQ(written.readString("Options", "Interbase Database path"), programDir() + "database/KVX.gdb");
    EXPECT_EQ(written.readString("Options", "Interbase Server Name"), "WS1");
}

TEST_F(MainFormTest, SettingsAreReadAndTheConnectionSettingsWrittenBackAsTheyStood)
{
    // Written on Windows: backslashes, a data folder without its trailing separator, and the
    // database path in the server's own form, which must reach the server unchanged.
    const QByteArray dataDir = QDir::toNativeSeparators(m_dir.path()).toUtf8().replace('/', '\\') + "\\shared\\data";
    // The doubled backslashes are single ones in the file. The data folder is the temporary folder
    // with each slash turned round, so /tmp/x is written as \tmp\x\shared\data and must come back
    // as /tmp/x/shared/data/.
    writeIni("[Options]\r\n"
             "User Name=\r\n"
             "Interbase Database path=D:\\KVX\\database\\KVX.GDB\r\n"
             "Interbase Server Name=office\r\n"
             "Data Dir=" + dataDir + "\r\n"
             "Local Data Dir=local\r\n"
             "Program Update Path=\\\\office\\updates\r\n"
             "Start Date to display=01.02.2024\r\n"
             "[Last values]\r\n"
             "Last Kurs=41,25\r\n");
    const auto form = createForm(); // another server: no message

    EXPECT_EQ(form->UserName(), "WS1") << "an empty user name is the computer's";
    EXPECT_EQ(form->ServerName(), "office");
    EXPECT_EQ(form->DatabasePath(), "D:\\KVX\\database\\KVX.GDB");
    // Server name, colon, path. The path keeps its backslashes because the other computer
    // interprets it, unlike the folders below, which this program opens itself.
    EXPECT_EQ(form->DatabaseConnection(), "office:D:\\KVX\\database\\KVX.GDB");
    EXPECT_FALSE(form->IsLocalServer());
    EXPECT_EQ(form->DataDir(), m_dir.path() + "/shared/data/");
    EXPECT_TRUE(QFileInfo(m_dir.path() + "/shared/data").isDir());
    EXPECT_EQ(form->LocalDataDir(), programDir() + "local/") << "relative to the program folder";
    EXPECT_EQ(form->ProgramUpdatePath(), "//office/updates/");
    EXPECT_EQ(form->StartDate(), QDate(2024, 2, 1));
    // The rate is shown as the text that was stored, with its decimal comma.
    EXPECT_EQ(form->KursEdit->text(), "41,25");

    const ini::IniFile written(iniPath());
    EXPECT_EQ(written.readString("Options", "Interbase Database path"), "D:\\KVX\\database\\KVX.GDB");
    EXPECT_EQ(written.readString("Options", "Interbase Server Name"), "office");
    // The default "absent" tells a missing key from an empty one. The key is still there and still
    // empty, although the form uses WS1 as the user name.
    EXPECT_EQ(written.readString("Options", "User Name", "absent"), "") << "reading writes nothing else";
}

TEST_F(MainFormTest, ValuesThatCannotServeFallBackToTheirDefaults)
{
    // Empty values and an unreadable date count the same as missing ones, so the results below
    // equal those of a first start.
    writeIni("[Options]\r\n"
             "Interbase Database path=\r\n"
             "Interbase Server Name=\r\n"
             "Data Dir=\r\n"
             "Start Date to display=not a date\r\n");
    MessageRecorder recorder;
    // The empty server name falls back to this computer, where no database file exists, so the
    // client installation message appears and needs an answer.
    recorder.answer(ui::mrOk); // no database file yet
    const auto form = createForm();
    EXPECT_EQ(form->DatabasePath(), programDir() + "database/KVX.gdb");
    EXPECT_EQ(form->ServerName(), "WS1");
    EXPECT_EQ(form->DataDir(), programDir() + "data/");
    EXPECT_EQ(form->StartDate(), QDate(2024, 3, 15).addDays(-300));
}

TEST_F(MainFormTest, FirstArgumentNamesAnotherSettingsFileOfTheProgramFolder)
{
    writeFile(programDir() + "second.ini", "[Options]\r\nInterbase Server Name=office\r\nUser Name=Оксана\r\n");
    // A bare file name is looked up in the program folder. The usual settings file must not even
    // be created, which the last check of this test makes sure of.
    arguments = {"second.ini"};
    const auto form = createForm();
    EXPECT_EQ(form->Ini().fileName(), programDir() + "second.ini");
    EXPECT_EQ(form->UserName(), "Оксана");
    EXPECT_FALSE(QFile::exists(iniPath()));
}

// Three starts over one program folder, each in its own block so that a form is gone before the
// next begins. An empty file is enough as the database, since nothing here attaches to it.
TEST_F(MainFormTest, ThisComputerOpensItsDatabaseEmbeddedOrThroughItsRunningServer)
{
    QDir().mkpath(programDir() + "database");
    writeFile(programDir() + "database/KVX.gdb", "");
    const QString path = programDir() + "database/KVX.gdb";
    {
        const auto form = createForm();
        EXPECT_TRUE(form->IsLocalServer());
        EXPECT_EQ(form->DatabaseConnection(), path);
    }
    // With the server running, the same path gets "localhost:" in front; the computer's own name
    // is not used for this connection.
    processes = {"/usr/bin/bash", "/usr/sbin/fbguard", "/usr/sbin/firebird"};
    {
        const auto form = createForm();
        EXPECT_TRUE(form->IsLocalServer());
        EXPECT_EQ(form->DatabaseConnection(), "localhost:" + path);
    }
    // Another letter case is another computer.
    writeIni("[Options]\r\nInterbase Server Name=ws1\r\n");
    {
        // The server processes are still in the list but do not matter now: ws1 is not WS1, so the
        // form takes it for another computer and puts its name before the default path.
        const auto form = createForm();
        EXPECT_FALSE(form->IsLocalServer());
        EXPECT_EQ(form->DatabaseConnection(), "ws1:" + path);
    }
}

TEST_F(MainFormTest, ActivePageStaysWithinTheTabs)
{
    MessageRecorder recorder;
    recorder.allowUnanswered();
    const auto form = createForm();
    ASSERT_EQ(form->PageControl1->count(), 10);
    // Pairs of the page asked for and the page shown. The ten tabs are numbered 0 to 9, so 10 and
    // 42 end at 9, and -1 ends at 0.
    for (const auto& [asked, shown] : {std::pair{4, 4}, {9, 9}, {10, 9}, {42, 9}, {-1, 0}}) {
        form->SetActivePage(asked);
        EXPECT_EQ(form->ActivePage(), shown) << asked;
    }
}

TEST_F(MainFormTest, FrameCarriesTheComponentsByTheirNames)
{
    MessageRecorder recorder;
    recorder.allowUnanswered();
    const auto form = createForm();
    EXPECT_EQ(form->windowTitle(), "Калвікс Pro");
    const QStringList captions = {"Фірми", "Платіжки", "Договори", "Рахунки", "Видаткові",
                                  "Податкові", "Виписки", "Пошта", "Вхідні накладні", "Щоденник"};
    const QStringList tabs = {"FirmsTabSheet", "PDraftsTabSheet", "DogTabSheet", "SchetTabSheet",
                              "RashodTabSheet", "NalogTabSheet", "VypiskaTabSheet", "MailOutTabSheet",
                              "NalogInTabSheet", "EventsTabSheet"};
    // Captions and object names are checked by position, because the page numbers used elsewhere
    // depend on the order of the tabs.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(form->PageControl1->tabText(i), captions[i]);
        EXPECT_EQ(form->PageControl1->widget(i)->objectName(), tabs[i]);
    }
    // The grids are made at their first use.
    form->DBGridFirm();
    form->DBGridEvents();
    // findChild searches the whole tree below the form by object name, so these names must stay as
    // they are even if a widget moves to another parent.
    for (const char* name : {"DBGridFirm", "DBGridEvents", "StartDateEdit", "KursEdit", "StatusBar1",
                             "ProgressBarOperations", "SlaveDocsSchetCB"})
        EXPECT_NE(form->findChild<QWidget*>(name), nullptr) << name;

    form->SetOwnFirmPanelText("Фірма: COMPANY");
    EXPECT_EQ(form->StatusBar1->panelText(0), "Фірма: COMPANY");
    EXPECT_EQ(form->ProgressBarOperations->parentWidget(), form->StatusBar1);
    // The form was never shown, so isVisible() would be false for every child. isVisibleTo() asks
    // whether the bar would appear if the form did.
    EXPECT_FALSE(form->ProgressBarOperations->isVisibleTo(form.get()));
}

// The form is given no pointer to the splash window, so it has to find and hide it by itself
// before the message and bring it back later.
TEST_F(MainFormTest, ClientInstallationMessageStandsBeforeTheSplashNotBehindIt)
{
    QWidget splash(nullptr, Qt::SplashScreen);
    splash.show();
    QList<bool> splashVisibleAtMessage;
    // Notes the state at the moment of each message and answers OK so that start-up goes on. The
    // list expected below also proves that there was just one message.
    const auto previous = ui::setMessageSink([&](const ui::Message&) {
        splashVisibleAtMessage << splash.isVisible();
        return int(ui::mrOk);
    });
    const auto form = createForm();
    // The sink refers to local variables and must not outlive them.
    ui::setMessageSink(previous);
    EXPECT_EQ(splashVisibleAtMessage, QList<bool>{false});
    EXPECT_TRUE(splash.isVisible()) << "shown again after the message";
}

TEST_F(MainFormTest, SettingsFileThatCannotBeWrittenIsReportedAndStartUpGoesOn)
{
    // A folder where the file should be: nothing can be written there, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(iniPath()));
    MessageRecorder recorder;
    // The answers are used up in order: the first for the write error, the second for the client
    // installation message.
    recorder.answer(ui::mrOk).answer(ui::mrOk);
    const auto form = createForm();
    // Fatal, because the checks below index into the list.
    ASSERT_EQ(recorder.messages().size(), 2);
    EXPECT_EQ(recorder.messages()[0].type, ui::mtError);
    EXPECT_EQ(recorder.messages()[1].text, ClientInstallationText) << "the server decision still ran";
    EXPECT_EQ(form->DataDir(), programDir() + "data/");
    // The bare path without a server in front: the default server is this computer, and no server
    // process is running.
    EXPECT_EQ(form->DatabaseConnection(), programDir() + "database/KVX.gdb");
}
