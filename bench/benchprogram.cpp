/*
 * Sets up what the benchmarks run against: a folder with settings, a database, the form and data
 * module opened on them, and small helpers for messages, SQL and options. FreshProgram creates the
 * database in its constructor; the benchmark fills it, then start() writes the settings beside it
 * through programFolder() and constructs StartedProgram. Calling start() earlier would open the
 * program on an unfilled database.
 */
#include "benchprogram.h"

#include "data/databasecreation.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ini/inifile.h"
#include "platform/ui/messages.h"

#include <QFile>
#include <algorithm>
#include <cstdio>

namespace bench {

mainwindow::StartupEnvironment programFolder(const QString& programDir, const QString& database)
{
    QFile::copy(QStringLiteral(KVX_SOURCE_DIR "/data/install.ini"), programDir + QStringLiteral("install.ini"));
    mainwindow::StartupEnvironment environment = mainwindow::StartupEnvironment::current();
    {
        ini::IniFile ini(programDir + QStringLiteral("kvx_pro.ini"));
        ini.writeString(QStringLiteral("Options"), QStringLiteral("Interbase Database path"), database);
        ini.writeString(QStringLiteral("Options"), QStringLiteral("Interbase Server Name"), environment.computerName);
        ini.writeString(QStringLiteral("Options"), QStringLiteral("Start Date to display"), QStringLiteral("01.01.2000"));
    }
    environment.programDir = programDir;
    environment.arguments.clear();
    environment.processList = [] { return QStringList(); };
    return environment;
}

// module is constructed from mainForm, so mainForm has to stay declared first. The form is given
// the module before DataModuleCreate() runs.
StartedProgram::StartedProgram(const mainwindow::StartupEnvironment& environment)
    : mainForm(environment), module(mainForm)
{
    mainForm.AttachDataModule(module);
    module.DataModuleCreate();
}

FreshProgram::FreshProgram()
{
    params.database = folder.filePath(QStringLiteral("KVX.gdb"));
    params.user = QStringLiteral("SYSDBA");
    data::createDatabaseFromScript(params, QStringLiteral(KVX_SOURCE_DIR "/data/sql.txt"));
}

void FreshProgram::start()
{
    started = std::make_unique<StartedProgram>(programFolder(folder.path() + u'/', params.database));
}

void answerMessagesWithOk(int* messages)
{
    // The sink keeps the pointer, not a copy of the count, so the counter must outlive every
    // message shown later.
    ui::setMessageSink([messages](const ui::Message& message) {
        std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
        if (messages)
            ++*messages;
        return int(ui::mrOk);
    });
}

void exec(db::Attachment& attachment, const QString& sql)
{
    db::Transaction transaction(attachment, db::TransactionOptions::writing());
    transaction.start();
    db::Statement statement(attachment, transaction);
    statement.prepare(sql, db::ParameterMode::Raw);
    statement.execute();
    transaction.commit();
}

int countOption(const QStringList& args, const QString& name, int fallback)
{
    // A name in last place has no value and gives the fallback; text that is not a number converts
    // to 0 and is raised to 1.
    const qsizetype at = args.indexOf(name);
    return std::max(1, at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback);
}

} // namespace bench
