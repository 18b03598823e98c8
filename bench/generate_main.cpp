// Fills a new database with generated data: bench_generate PATH [DOCUMENTS [OWN_FIRMS]]
// (200,000 documents of ten own firms unless told otherwise).
#include "benchdata.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_generate PATH [DOCUMENTS [OWN_FIRMS]]\n");
        return 2;
    }
    bench::DataSize size;
    if (args.size() > 2)
        size.documents = args[2].toInt();
    if (args.size() > 3) {
        // The same counterparties in all, however they are shared out.
        const int firms = size.ownFirms * size.firmsPerOwnFirm;
        size.ownFirms = std::max(1, args[3].toInt());
        size.firmsPerOwnFirm = firms / size.ownFirms;
    }
    bench::generateDatabase(args[1], QStringLiteral(KVX_SOURCE_DIR "/data/sql.txt"), size);
    return 0;
}
