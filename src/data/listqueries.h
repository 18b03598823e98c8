#pragma once

#include <QString>
#include <vector>

class TDBDataModule;

namespace dataset {
class QueryDataSet;
}

namespace data {

enum class DocKind;

// The data module's list and detail queries: the member that holds each, the fixed SQL it is
// given, the key appended as the second sort column (for the firm and document lists), and the
// sort column at start. The module creates its queries from this table alone, so a query cannot
// have SQL without a member or a member without SQL.
struct ListQueryDef {
    const char* name; // the member's name, e.g. "SchetQuery"
    dataset::QueryDataSet* TDBDataModule::*member;
    const char* fixedSql; // ends with "ORDER BY "
    const char* keyColumn; // appended after the sort column, or empty
    const char* startSort;
    const char* dateParam; // start-date parameter of a document list, or empty
};

// In the order the data module gives them their SQL when it opens the database.
const std::vector<ListQueryDef>& listQueryDefs();
const ListQueryDef* findListQueryDef(const QString& name);
// The fixed text, the sort column and, where the list has one, its key as second sort column.
QString listQuerySql(const ListQueryDef& def, const QString& orderBy);
// The text as a list starts: sorted by its start column.
QString startSql(const ListQueryDef& def);
// The lists the opening prepares: all but the archive and the files, which open when asked for.
bool preparedAtOpening(const ListQueryDef& def);
// The module's list query of a document kind's journal.
dataset::QueryDataSet* journalQuery(const TDBDataModule& module, DocKind kind);

} // namespace data
