// Fills a new database with generated data: bench_generate PATH [DOCUMENTS]
#include "benchdata.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_generate PATH [DOCUMENTS]\n");
        return 2;
    }
    bench::DataSize size;
    if (args.size() > 2)
        size.documents = args[2].toInt();
    bench::generateDatabase(args[1], QStringLiteral(KVX_SOURCE_DIR "/data/sql.txt"), size);
    return 0;
}
