/*
 * Gives main form tests a start-up environment they control: a temporary program folder with
 * install.ini copied in, a computer name, arguments and a process list. A test sets arguments and
 * writes its ini file first, then calls createForm, which builds a fresh environment from the
 * current members.
 */
#pragma once

#include "mainwindow/kvxmainform.h"
#include "mainwindow/startupenvironment.h"
#include "platform/os/clock.h"
#include "platform/text/locale.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

// A program folder of its own for each test, this computer named "WS1", a fixed today and a
// process list the test decides.
class MainFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_locale.emplace(text::Locale::ukrainian());
        ASSERT_TRUE(QFile::copy(QStringLiteral(KVX_SOURCE_DIR "/data/install.ini"), programDir() + "install.ini"));
    }

    QString programDir() const { return m_dir.path() + u'/'; }
    QString iniPath() const { return programDir() + QStringLiteral("kvx_pro.ini"); }

    mainwindow::StartupEnvironment environment() const
    {
        mainwindow::StartupEnvironment env;
        env.programDir = programDir();
        env.arguments = arguments;
        env.computerName = QStringLiteral("WS1");
        // The list is read at each call, so a test can change processes after the form exists. The
        // lambda holds this, so the form must not outlive the fixture.
        env.processList = [this] { return processes; };
        return env;
    }

    std::unique_ptr<TKVXMainForm> createForm() const
    {
        return std::make_unique<TKVXMainForm>(environment());
    }

    void writeIni(const QByteArray& text) const { writeFile(iniPath(), text); }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QStringList arguments;
    QStringList processes = {QStringLiteral("/usr/bin/bash")};
    QTemporaryDir m_dir;
    // Filled in SetUp and held until the fixture goes, so the whole test body runs under the
    // Ukrainian locale.
    std::optional<text::ScopedLocale> m_locale;
    os::ScopedClock m_clock{QDateTime(QDate(2024, 3, 15), QTime(12, 0))};
};
