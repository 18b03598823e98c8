#pragma once

#include "data/dbdatamodule.h"
#include "data/mainformaccess.h"
#include "platform/ini/inifile.h"
#include "platform/text/cp1251.h"
#include "platform/text/locale.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace settings_test {

inline QString u8(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The main window as far as the data module sees it: folders in a temporary folder of the test.
class FakeMainForm : public data::MainFormAccess {
public:
    explicit FakeMainForm(const QString& folder)
        : m_folder(folder), m_ini(folder + QStringLiteral("/kvx_pro.ini"))
    {
        QDir().mkpath(DataDir());
        QDir().mkpath(LocalDataDir());
    }

    ini::IniFile& Ini() override { return m_ini; }
    QString UserName() const override { return QStringLiteral("tester"); }
    QString ServerName() const override { return QStringLiteral("localhost"); }
    QString DatabasePath() const override { return m_folder + QStringLiteral("/KVX.gdb"); }
    QString ServerLogin() const override { return {}; }
    QString ServerPassword() const override { return {}; }
    bool IsLocalServer() const override { return true; }
    QString DataDir() const override { return m_folder + QStringLiteral("/data/"); }
    // Used as the settings give it, without the trailing separator.
    QString LocalDataDir() const override { return m_folder + QStringLiteral("/LocalData"); }
    QDate StartDate() const override { return QDate(2024, 1, 1); }
    QStringList& ExportFormat() override { return exportFormat; }
    void SetLookupKursBtnHint(const QString& hint) override { lookupKursHint = hint; }
    int ActivePageIndex() const override { return activePage; }
    QString KursText() const override { return kursText; }
    void SetStatusText(const QString& text) override { statusTexts << text; }

    QStringList exportFormat;
    QString lookupKursHint;
    int activePage = 0;
    QString kursText = QStringLiteral("1");
    QStringList statusTexts;

private:
    QString m_folder;
    ini::IniFile m_ini;
};

// A temporary program folder with its settings file, under the Ukrainian locale.
class SettingsTest : public testing::Test {
protected:
    SettingsTest() : locale(text::Locale::ukrainian()), mainForm(dir.path()) {}

    QString iniPath() const { return dir.path() + QStringLiteral("/kvx_pro.ini"); }

    // The settings file as the Windows build leaves it: Windows-1251, CR LF.
    void writeWindowsIni(const char* utf8Lines) const { writeCp1251(iniPath(), utf8Lines); }

    static void writeCp1251(const QString& path, const char* utf8)
    {
        QString text = u8(utf8);
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text::encodeCp1251(text).value());
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    text::ScopedLocale locale;
    FakeMainForm mainForm;
};

} // namespace settings_test
