#pragma once

#include "data/dbdatamodule.h"
#include "mainwindow/kvxmainform.h"
#include "mainwindow/startupenvironment.h"
#include "platform/db/attachment.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace bench {

// The program started from a folder of its own on the database: install.ini and a settings file
// naming the database on this computer (the journals from 01.01.2000), so the embedded engine
// opens it whatever Firebird servers run here. programDir ends with "/".
mainwindow::StartupEnvironment programFolder(const QString& programDir, const QString& database);

// The program's main window and data module opened on an environment, as a start of the program
// would.
struct StartedProgram {
    explicit StartedProgram(const mainwindow::StartupEnvironment& environment);

    TKVXMainForm mainForm;
    TDBDataModule module;
};

// A database made from the schema script in a temporary folder, which the benchmark fills through
// its own attachment, then the program started on it from the same folder.
class FreshProgram {
public:
    FreshProgram();
    // The program's start on the database, once the benchmark has filled it.
    void start();

    QTemporaryDir folder;
    db::ConnectionParams params;
    std::unique_ptr<StartedProgram> started;
};

// Every message from here on is printed and answered OK, and counted where a counter is given: a
// benchmark's work shows none when it runs as planned.
void answerMessagesWithOk(int* messages = nullptr);

// One statement in a write transaction of its own, committed; its text goes as written, so a
// block's ":I" variables stay variables.
void exec(db::Attachment& attachment, const QString& sql);

// The number after "--name" among the arguments, at least 1; the fallback when it is missing.
int countOption(const QStringList& args, const QString& name, int fallback);

} // namespace bench
