// Creates the program's database the way an installer would: the file, its structure from
// sql.txt and the first own firm. Used by tools/run on the first start.
#include "data/databasecreation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: kvx_createdb DATABASE_FILE SQL_SCRIPT\n");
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
