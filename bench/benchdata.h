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

// Runs an isql-fb script against the database with its output thrown away; returns the wall
// time in seconds and the child's peak memory in KiB.
struct ChildRun {
    double seconds = 0;
    long peakKiB = 0;
};
ChildRun runIsql(const QString& database, const QString& script);

// A journal's SQL as the program opens it, with the own firm and the start date written in, for
// isql-fb, which takes no parameters.
QString literalJournalSql(const QString& sql, int ownFirm, QDate startDate);

long ownPeakKiB();
double seconds(qint64 nanoseconds);

} // namespace bench
