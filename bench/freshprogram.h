#pragma once

#include "data/dbdatamodule.h"
#include "mainwindow/kvxmainform.h"
#include "platform/db/attachment.h"
#include "platform/db/statement.h"

#include <QTemporaryDir>
#include <memory>

namespace bench {

// Every message the program shows goes to the standard error, answered OK.
void answerMessagesWithOk();

// One statement in a write transaction of its own, committed; Raw for a block with variables.
void exec(db::Attachment& attachment, const QString& sql, db::ParameterMode mode = db::ParameterMode::Named);

// A database made from the schema script in a temporary folder, which the benchmark fills through
// its own attachment, then the program's main window and data module opened on it, as a start
// of the program would (the settings file and install.ini in the same folder).
class FreshProgram {
public:
    FreshProgram();
    // The program's start on the database, once the benchmark has filled it.
    void start();

    QTemporaryDir folder;
    db::ConnectionParams params;
    std::unique_ptr<TKVXMainForm> mainForm;
    std::unique_ptr<TDBDataModule> module;
};

} // namespace bench
