#pragma once

#include "data/dockinds.h"

#include <QString>

namespace dataset {
class DataSet;
class QueryDataSet;
} // namespace dataset

namespace data {

// Everything a template of one document may ask for, one row per line: the document, its firm,
// the own firm, the document's template row, the line, the firm's last added bank account and
// the document's masters (contract, invoice). A document without lines still gives one row, its
// line columns empty; so does one whose template row is gone.
QString printQuerySql(DocKind kind);

struct PrintQueryFacts {
    int firstLineEntry = 0; // the kind's line entries in ReportVariables
    int lastLineEntry = 0;
    QString docOwnCurrency;
    QString docOwnAccount;
    int lineCount = 0; // the document's lines, not the rows
};

// Opens the query on the document of that kind and key, on its first row. A kind that does not
// print through templates is refused (std::invalid_argument); database errors go to the caller.
PrintQueryFacts openPrintQuery(dataset::QueryDataSet& query, DocKind kind, int key);

} // namespace data
