/*
 * Gives the settings tests their common ground: a temporary folder for each test, the Ukrainian
 * locale and a fake main form set up on that folder. Helpers put a settings file there in Windows
 * form and read raw bytes back, so tests can compare exact file content.
 */
#pragma once

#include "data/dbdatamodule.h"
#include "support/fakemainform.h"
#include "support/statustextrecorder.h"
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

using FakeMainForm = testsupport::FakeMainForm;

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
        // The input must use bare LF; a CR LF in it would come out as CR CR LF.
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text::encodeCp1251(text).value());
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        // A missing file and an empty one both give an empty array; QFile::exists tells them
        // apart.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Must stay ahead of mainForm: members are built in the order declared, and mainForm takes the
    // path of this folder.
    QTemporaryDir dir;
    text::ScopedLocale locale;
    FakeMainForm mainForm;
    testsupport::StatusTextRecorder statusTexts;
};

} // namespace settings_test
