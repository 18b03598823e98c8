#pragma once

#include "data/dbdatamodule.h"
#include "mainwindow/kvxmainform.h"
#include "platform/dataset/querydataset.h"
#include "platform/os/clock.h"
#include "platform/text/locale.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "support/messagerecorder.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

// The real main window with the real data module on a fresh test database: this computer
// ("WS1") is the server and no server process runs, so the embedded engine opens the file.
class MainWindowTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_programDir.isValid());
        m_locale.emplace(text::Locale::ukrainian());
        ASSERT_TRUE(QFile::copy(QStringLiteral(KVX_SOURCE_DIR "/data/install.ini"), programDir() + "install.ini"));
        exec(QStringLiteral("UPDATE MY_FIRM SET M_SNAME = 'Наша'"));
        exec(QStringLiteral("INSERT INTO MY_FIRM (M_KEY_ID, M_SNAME) VALUES (2, 'Інша')"));
    }

    QString programDir() const { return m_programDir.path() + u'/'; }

    // When the window takes the data module: before it opens its lists, after, or before with
    // the window readied for showing meanwhile, as the program does.
    enum class Attach { BeforeOpening, AfterOpening, AsTheProgram };

    // Opens the window on the database, with the own firm 1 and documents from 1 January 2024.
    void open(int activePage = 0, Attach attach = Attach::BeforeOpening)
    {
        QFile ini(programDir() + "kvx_pro.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Options]\r\nInterbase Server Name=WS1\r\nInterbase Database path=" + database.path().toUtf8()
                  + "\r\nStart Date to display=01.01.2024\r\n[Last values]\r\nLast OUR COMPANY=1\r\nActive Page="
                  + QByteArray::number(activePage) + "\r\n");
        ini.close();
        mainwindow::StartupEnvironment env;
        env.programDir = programDir();
        env.computerName = QStringLiteral("WS1");
        env.processList = [] { return QStringList{QStringLiteral("/usr/bin/bash")}; };
        form = std::make_unique<TKVXMainForm>(env);
        module = std::make_unique<TDBDataModule>(*form);
        if (attach != Attach::AfterOpening)
            form->AttachDataModule(*module);
        if (attach == Attach::AsTheProgram)
            form->PrepareFirstShow();
        module->DataModuleCreate();
        if (attach == Attach::AfterOpening)
            form->AttachDataModule(*module);
        ASSERT_TRUE(module->MainDatabase.isAttached());
    }

    void TearDown() override
    {
        module.reset();
        form.reset();
    }

    // Every command gets an execute handler that records it, as if its window existed.
    void recordEveryCommand()
    {
        for (ui::Action* action : form->ActionList1->actions())
            if (action != form->EmptyAction)
                action->setOnExecute([this](ui::Action& a) { executed.push_back(a.objectName()); });
    }

    void addFirm(int key, const QString& name)
    {
        exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (:K, :N)"), {{"K", key}, {"N", name}});
    }

    // A document of the own firm 1 in 2024, from firm 1.
    void addDocument(const QString& table)
    {
        const QString p = table == "PDRAFT"    ? "P_"
                          : table == "NALOGIN" ? "NIN_"
                          : table == "MAIL_OUT" ? "ML_"
                                                : table.left(1) + u'_';
        exec(QStringLiteral("INSERT INTO %1 (%2MY_COMP, %2DDATE, %2COMP_ID) VALUES (1, '2024-02-01', 1)").arg(table, p));
    }

    // One document of every journal for the own firm 1 in 2024, from firm 1.
    void addOneOfEachDocument()
    {
        addFirm(1, QStringLiteral("Альфа"));
        for (const char* table : {"PDRAFT", "DOG", "SCHET", "RASHOD", "NALOG", "VYPISKA", "NALOGIN", "MAIL_OUT"})
            addDocument(QString::fromLatin1(table));
    }

    std::unique_ptr<TKVXMainForm> form;
    std::unique_ptr<TDBDataModule> module;
    QStringList executed;
    testsupport::MessageRecorder messages;
    // Today is 15 March 2024 unless a test moves the clock.
    os::ScopedClock clock{QDateTime(QDate(2024, 3, 15), QTime(12, 0))};

private:
    QTemporaryDir m_programDir;
    std::optional<text::ScopedLocale> m_locale;
};
