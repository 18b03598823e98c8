/*
 * Checks where the main form takes its database login and password from: the program's ini when
 * the value there unscrambles, otherwise install.ini. Each test writes the ini first and creates
 * the form after it, then asks the form what it holds. The fixture reads the installation settings
 * in SetUp, so a test can remove or change install.ini later and still scramble with the original
 * keys. When install.ini is missing or does not fit, a MessageRecorder catches the message and the
 * login is expected to be empty.
 */
#include "common/installsettings.h"
#include "common/scrambler.h"
#include "mainformtestfixture.h"
#include "support/messagerecorder.h"

#include <QDir>
#include <gtest/gtest.h>

using testsupport::MessageRecorder;

namespace {

class ServerAccountTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        m_install = common::loadInstallSettings(programDir() + "install.ini");
        // Another computer is the server, so no client-installation message comes between.
        m_options = "[Options]\r\nInterbase Server Name=office\r\n";
    }

    // Written as Latin-1 bytes, which works only while the scrambled text keeps to that set; the
    // Cyrillic password below relies on it too.
    QByteArray scrambled(const QString& plain) const
    {
        return EncryptText(plain, m_install.scramblerKeys).toLatin1();
    }
    QString defaultLogin() const { return DecryptText(m_install.defaultLogin, m_install.scramblerKeys); }
    QString defaultPassword() const { return DecryptText(m_install.defaultPassword, m_install.scramblerKeys); }

    common::InstallSettings m_install;
    // Opens the section and ends in a line break, so a test adds a key by appending a whole line.
    QByteArray m_options;
};

} // namespace

TEST_F(ServerAccountTest, StoredAccountIsUnscrambledAndAnAbsentOneIsTheInstallations)
{
    writeIni(m_options + "Interbase Server Login=" + scrambled("buh") + "\r\n");
    const auto form = createForm();
    EXPECT_EQ(form->ServerLogin(), "buh");
    EXPECT_EQ(form->ServerPassword(), defaultPassword());
    // Without this an empty default on both sides would satisfy the comparison above.
    EXPECT_FALSE(defaultPassword().isEmpty());
}

TEST_F(ServerAccountTest, HandEditedValueThatIsNoScrambledTextFallsBackToTheDefault)
{
    // Only the login is unreadable: the password beside it must still be taken, so the fallback is
    // decided for each value alone.
    writeIni(m_options + "Interbase Server Login=SYSDBA\r\n"
                         "Interbase Server Password=" + scrambled("секрет") + "\r\n");
    const auto form = createForm();
    EXPECT_EQ(form->ServerLogin(), defaultLogin());
    EXPECT_EQ(form->ServerPassword(), "секрет");
    EXPECT_EQ(form->DataDir(), programDir() + "data/") << "start-up went on";
}

TEST_F(ServerAccountTest, MissingInstallationSettingsAreReportedAndStartUpGoesOn)
{
    QFile::remove(programDir() + "install.ini");
    writeIni(m_options);
    // Has to exist with its answer queued before createForm(), as the message comes while the form
    // is being made.
    MessageRecorder recorder;
    recorder.answer(ui::mrOk);
    const auto form = createForm();
    EXPECT_EQ(recorder.last().type, ui::mtError);
    EXPECT_TRUE(recorder.last().text.contains("install.ini"));
    EXPECT_TRUE(form->ServerLogin().isEmpty());
    EXPECT_EQ(form->DataDir(), programDir() + "data/");
    EXPECT_EQ(form->DatabaseConnection(), "office:" + programDir() + "database/KVX.gdb");
}

TEST_F(ServerAccountTest, AnInstallationSettingsProblemSaysTheServerNeedsTheLoginOnlyWhereOneIsUsed)
{
    QDir().mkpath(programDir() + "database");
    writeFile(programDir() + "database/KVX.gdb", "file");
    // Read before the loop, which deletes the file in its first round; the last two cases are made
    // from these bytes by changing one digit of a key.
    const QByteArray installIni = [this] {
        QFile file(programDir() + "install.ini");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QString serverNeedsIt = QStringLiteral("Без логіна й пароля сервер бази даних не відкриє базу.");
    const struct {
        QByteArray install; // empty: no install.ini
        QByteArray serverName;
        QStringList processes;
        const char* told;
        // Whether the message must also say that the server needs the login: for office it must,
        // for WS1 only when firebird is among the processes.
        bool serverNamed;
    } cases[] = {
        {{}, "office", {}, "Не знайдено файл налаштувань установки", true},
        {{}, "WS1", {}, "Не знайдено файл налаштувань установки", false},
        {{}, "WS1", {QStringLiteral("/usr/sbin/firebird")}, "Не знайдено файл налаштувань установки", true},
        // The keys of another installation.
        {QByteArray(installIni).replace("Start Key=47293", "Start Key=47294"), "WS1", {}, "не підходить", false},
        {QByteArray(installIni).replace("Multiplier=52845", "Multiplier=52846"), "office", {}, "не підходить", true},
    };
    for (const auto& c : cases) {
        QFile::remove(programDir() + "install.ini");
        if (!c.install.isEmpty())
            writeFile(programDir() + "install.ini", c.install);
        writeIni("[Options]\r\nInterbase Server Name=" + c.serverName + "\r\n");
        processes = c.processes;
        MessageRecorder recorder;
        recorder.answer(ui::mrOk);
        const auto form = createForm();
        const QString text = recorder.last().text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.told))) << text.toStdString();
        EXPECT_TRUE(text.contains("install.ini")) << text.toStdString();
        EXPECT_EQ(text.contains(serverNeedsIt), c.serverNamed) << text.toStdString();
        EXPECT_TRUE(form->ServerLogin().isEmpty()) << "no login read with keys that do not fit";
    }
}
