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
class MainFormAccess {
public:
    virtual ~MainFormAccess() = default;

    virtual ini::IniFile& Ini() = 0;
    virtual QString UserName() const = 0;
    virtual QString ServerName() const = 0;
    virtual QString DatabasePath() const = 0;
    virtual QString ServerLogin() const = 0;
    virtual QString ServerPassword() const = 0;
    virtual bool IsLocalServer() const = 0;
    virtual QString DataDir() const = 0;
    virtual QString LocalDataDir() const = 0;
    virtual QDate StartDate() const = 0;

    // The bank-client export template (ExportFormat), filled by the settings loader.
    virtual QStringList& ExportFormat() = 0;
    // The hint of the exchange-rate button (LookupKursBtn).
    virtual void SetLookupKursBtnHint(const QString& hint) = 0;
    // The index of the active journal tab (PageControl1) and the exchange-rate edit's text
    // (KursEdit), kept as last values.
    virtual int ActivePageIndex() const = 0;
    virtual QString KursText() const = 0;
    // A progress line of the start-up: on the splash while it shows, else in the status bar.
    virtual void SetStatusText(const QString& text) = 0;
};

} // namespace data
