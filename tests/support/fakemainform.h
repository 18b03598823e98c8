/*
 * Gives the data module its settings from public fields, over a folder chosen by the test. The
 * constructor builds the file paths from that folder and creates the data folders; after that the
 * getters read the fields and the setters store text or numbers for the test to inspect. A test
 * changes a field to present another installation.
 */
#pragma once

#include "data/mainformaccess.h"
#include "platform/ini/inifile.h"

#include <QDir>
#include <QStringList>

namespace testsupport {

// The main window as far as the data module sees it, with a program folder of the test's own:
// the settings file, the data folders and the database file all live under `folder`.
class FakeMainForm : public data::MainFormAccess {
public:
    // databaseConnection is copied from the member databasePath, so databasePath must stay
    // declared before it. Both are set once: changing folder or databasePath later does not update
    // what was derived from them.
    explicit FakeMainForm(const QString& folder)
        : folder(folder), ini(folder + QStringLiteral("/kvx_pro.ini")),
          databasePath(folder + QStringLiteral("/KVX.gdb")), databaseConnection(databasePath)
    {
        // dataDirOverride is still empty here, so this creates the data folder under the test's
        // own folder. A folder named by a later override is not created.
        QDir().mkpath(DataDir());
        QDir().mkpath(LocalDataDir());
    }

    ini::IniFile& Ini() override { return ini; }
    QString UserName() const override { return userName; }
    QString ServerName() const override { return serverName; }
    QString DatabasePath() const override { return databasePath; }
    // The same file serves as the server's and the local database path.
    QString LocalDatabasePath() const override { return databasePath; }
    // Starts out as the plain path, but is a field of its own, so a test can set a connection
    // string with a host and leave DatabasePath() alone.
    QString DatabaseConnection() const override { return databaseConnection; }
    QString ServerLogin() const override { return serverLogin; }
    QString ServerPassword() const override { return serverPassword; }
    bool IsLocalServer() const override { return isLocalServer; }
    QString DataDir() const override
    {
        // The default ends in a slash: a folder of /tmp/t gives /tmp/t/data/. An override is
        // returned exactly as set, with no slash added.
        return dataDirOverride.isEmpty() ? folder + QStringLiteral("/data/") : dataDirOverride;
    }
    QString LocalDataDir() const override { return folder + QStringLiteral("/LocalData/"); }
    QDate StartDate() const override { return startDate; }
    QStringList Arguments() const override { return arguments; }
    // Handed out by reference, so changes the caller makes stay in the field.
    QStringList& ExportFormat() override { return exportFormat; }
    int ActivePage() const override { return activePage; }
    void SetActivePage(int index) override { activePage = index; }
    QString KursText() const override { return kursText; }
    void SetKursText(const QString& text) override { kursText = text; }
    void SetOwnFirmPanelText(const QString& text) override { ownFirmPanel = text; }
    void SetLookupKursBtnHint(const QString& hint) override { lookupKursHint = hint; }

    QString folder;
    ini::IniFile ini;
    QString userName = QStringLiteral("tester");
    QString serverName = QStringLiteral("localhost");
    QString databasePath;
    QString databaseConnection;
    QString serverLogin = QStringLiteral("SYSDBA");
    QString serverPassword;
    // Independent of serverName: by default the name is localhost while this is false.
    bool isLocalServer = false;
    // A fixed day, so that results built on StartDate() do not move with the calendar.
    QDate startDate = QDate(2024, 1, 1);
    QStringList arguments;
    QStringList exportFormat;
    int activePage = 0;
    QString kursText = QStringLiteral("1");
    QString ownFirmPanel;
    QString lookupKursHint;
    // A data folder as a workstation of a network installation names it.
    QString dataDirOverride;
};

} // namespace testsupport
