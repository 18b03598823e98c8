#pragma once

#include <QString>
#include <vector>

namespace data {

// The data module's list and detail queries: the fixed SQL each is given, the key appended as
// the second sort column (for the firm and document lists), and the sort column at start.
struct ListQuerySpec {
    const char* name;        // the query's member name, e.g. "SchetQuery"
    const char* fixedSql;    // ends with "ORDER BY "
    const char* keyColumn;   // appended after the sort column, or empty
    const char* startSort;
    const char* dateParam;   // start-date parameter of a document list, or empty
};

const std::vector<ListQuerySpec>& listQuerySpecs();
const ListQuerySpec* findListQuerySpec(const QString& name);
// The fixed text, the sort column and, where the list has one, its key as second sort column.
QString listQuerySql(const ListQuerySpec& spec, const QString& orderBy);

} // namespace data
