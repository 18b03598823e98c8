// Creates the program's database the way an installer would: the file, its structure from
// sql.txt and the first own firm. Used by tools/run on the first start.
//   kvx_createdb DATABASE_FILE SQL_SCRIPT
//   kvx_createdb --lock-folder   prints the embedded engine's lock folder (the tools scripts' rule)
#include "data/databasecreation.h"
#include "platform/db/embeddedlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 2 && args[1] == QStringLiteral("--lock-folder")) {
        try {
            std::printf("%s\n", QFile::encodeName(db::embeddedLockFolder()).constData());
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: kvx_createdb DATABASE_FILE SQL_SCRIPT | --lock-folder\n");
        return 2;
    }
    const QString database = QFileInfo(args[1]).absoluteFilePath();
    if (QFileInfo::exists(database)) {
        std::fprintf(stderr, "%s exists already; it is left as it is\n", qPrintable(database));
        return 0;
    }
    QDir().mkpath(QFileInfo(database).absolutePath());
    try {
        db::ConnectionParams params;
        params.database = database;
        params.user = QStringLiteral("SYSDBA");
        const auto failures = data::createDatabaseFromScript(params, args[2]);
        for (const auto& f : failures)
            std::fprintf(stderr, "%s\nError: %s\n\n", qPrintable(f.statement), qPrintable(f.message));
        return failures.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
