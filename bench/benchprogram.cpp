#include "benchprogram.h"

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
    }
    environment.programDir = programDir;
    environment.arguments.clear();
    environment.processList = [] { return QStringList(); };
    return environment;
}

void countMessages(int& messages)
{
    ui::setMessageSink([&messages](const ui::Message& message) {
        std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
        ++messages;
        return int(ui::mrOk);
    });
}

int countOption(const QStringList& args, const QString& name, int fallback)
{
    const qsizetype at = args.indexOf(name);
    return std::max(1, at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback);
}

} // namespace bench
