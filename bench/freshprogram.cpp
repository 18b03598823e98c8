/*
 * Builds a throwaway database and opens the program's form and data module on it. The constructor
 * runs the schema script, the caller then adds its data, for instance through exec(), and start()
 * comes last. Both halves share params, so the settings name the very database that was filled.
 */
#include "freshprogram.h"

#include "data/databasecreation.h"
#include "mainwindow/startupenvironment.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ini/inifile.h"
#include "platform/ui/messages.h"

#include <QFile>
#include <cstdio>

namespace bench {

void answerMessagesWithOk()
{
    ui::setMessageSink([](const ui::Message& message) {
        std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
        return int(ui::mrOk);
    });
}

void exec(db::Attachment& attachment, const QString& sql, db::ParameterMode mode)
{
    // The commit comes last, so it is not reached if preparing or executing throws.
    db::Transaction transaction(attachment, db::TransactionOptions::writing());
    transaction.start();
    db::Statement statement(attachment, transaction);
    statement.prepare(sql, mode);
    statement.execute();
    transaction.commit();
}

FreshProgram::FreshProgram()
{
    params.database = folder.filePath(QStringLiteral("KVX.gdb"));
    params.user = QStringLiteral("SYSDBA");
    data::createDatabaseFromScript(params, QStringLiteral(KVX_SOURCE_DIR "/data/sql.txt"));
}

void FreshProgram::start()
{
    // QTemporaryDir's path has no trailing slash, and file names are appended directly.
    const QString programDir = folder.path() + u'/';
    QFile::copy(QStringLiteral(KVX_SOURCE_DIR "/data/install.ini"), programDir + QStringLiteral("install.ini"));
    {
        // The inner block ends the IniFile's life before the form is created.
        ini::IniFile ini(programDir + QStringLiteral("kvx_pro.ini"));
        ini.writeString(QStringLiteral("Options"), QStringLiteral("Interbase Database path"), params.database);
        ini.writeString(QStringLiteral("Options"), QStringLiteral("Interbase Server Name"),
                        mainwindow::StartupEnvironment::current().computerName);
        ini.writeString(QStringLiteral("Options"), QStringLiteral("Start Date to display"), QStringLiteral("01.01.2000"));
    }
    mainwindow::StartupEnvironment environment = mainwindow::StartupEnvironment::current();
    environment.programDir = programDir;
    // Keeps the benchmark's own options, such as --lines, from reaching the program.
    environment.arguments.clear();
    mainForm = std::make_unique<TKVXMainForm>(environment);
    // The module takes a reference to the form, so the form must exist first; it is attached
    // before DataModuleCreate runs.
    module = std::make_unique<TDBDataModule>(*mainForm);
    mainForm->AttachDataModule(*module);
    module->DataModuleCreate();
}

} // namespace bench
