#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace ini {
class IniFile;
}

namespace data {

// What the data module reads of the main window. The main window is created first and fills
// these before the data module exists; the data module sits below it and knows it only so.
// Folders are in the program's form ("/" between parts) and end with "/".
class MainFormAccess {
public:
    virtual ~MainFormAccess() = default;

    virtual ini::IniFile& Ini() = 0;
    virtual QString UserName() const = 0;
    virtual QString ServerName() const = 0;
    // As the settings hold it: the path in the server's own form.
    virtual QString DatabasePath() const = 0;
    // The database file as a path of this computer, for the server computer's own work on it
    // (the schema upgrade beside it).
    virtual QString LocalDatabasePath() const = 0;
    // What the connection attaches to: "host:path" through a server, or the path alone for the
    // embedded engine (decided at start-up from the server name and this computer).
    virtual QString DatabaseConnection() const = 0;
    virtual QString ServerLogin() const = 0;
    virtual QString ServerPassword() const = 0;
    virtual bool IsLocalServer() const = 0;
    virtual QString DataDir() const = 0;
    virtual QString LocalDataDir() const = 0;
    virtual QDate StartDate() const = 0;
    // The command line after the program's name (the second names the own firm to select).
    virtual QStringList Arguments() const = 0;

    // The bank-client export template, filled by the settings loader.
    virtual QStringList& ExportFormat() = 0;

    // The index of the active journal tab; an index of no tab selects the nearest that exists.
    virtual int ActivePage() const = 0;
    virtual void SetActivePage(int index) = 0;

    // The text of the exchange-rate edit.
    virtual QString KursText() const = 0;
    virtual void SetKursText(const QString& text) = 0;

    // The own firm's panel of the status bar.
    virtual void SetOwnFirmPanelText(const QString& text) = 0;

    // The hint of the exchange-rate button (LookupKursBtn).
    virtual void SetLookupKursBtnHint(const QString& hint) = 0;
};

} // namespace data
