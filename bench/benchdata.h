#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace bench {

struct DataSize {
    int ownFirms = 10;
    int firmsPerOwnFirm = 300;
    int goods = 2000;
    int documents = 200000;
};

// Creates a database from data/sql.txt at path and fills it with realistic data: own firms,
// counterparties with accounts and contact histories, banks, goods, and documents of every kind
// with their lines, spread over ten years. The same size gives the same data.
void generateDatabase(const QString& path, const QString& schemaScript, const DataSize& size);

// Runs an isql-fb script against the database ("host/port:path" through a server), with its
// output thrown away or kept; returns the wall time in seconds, the child's peak memory in KiB and
// the output kept. The script goes in the character set it fits: Windows-1251, the program's own
// connection character set, else UTF-8.
enum class IsqlOutput { Discarded, Kept };
struct ChildRun {
    double seconds = 0;
    long peakKiB = 0;
    QString output;
};
ChildRun runIsql(const QString& database, const QString& script, IsqlOutput output = IsqlOutput::Discarded);

// A journal's SQL as the program opens it, with the own firm and the start date written in, for
// isql-fb, which takes no parameters.
QString literalJournalSql(const QString& sql, int ownFirm, QDate startDate);

long ownPeakKiB();
double seconds(qint64 nanoseconds);

} // namespace bench
