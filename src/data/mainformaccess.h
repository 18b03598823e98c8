#pragma once

#include <QDate>
#include <QString>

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
};

} // namespace data
