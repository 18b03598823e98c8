#pragma once

#include "data/listqueries.h"

#include <QString>
#include <optional>

namespace dataset {
class QueryDataSet;
}

namespace data {

// Opens a list of the data module on the record with the key without fetching the rows before
// it: the record's place comes from a keyed look-up in the list's own filter, the rows from it
// on are fetched as usual, those before it when the user goes there. Works while the list is
// ordered by one column (then its key); otherwise, or for a sort value that is NULL, the list is
// searched from its start. False, the list left as it was, when the key is not in the list.
bool openListAtKey(dataset::QueryDataSet& list, const ListQueryDef& spec, int key);

// The statements that open a list on a record, for a list whose SQL (listSql) is ordered by one
// column and then its key; nullopt otherwise. The look-up takes the list's parameters and
// PLACE_KEY and gives the record's sortColumn; the tail and the head take the list's parameters,
// PLACE_VALUE (the record's sort value) and PLACE_KEY; when the sort column is the list's date
// parameter, the tail takes the record's value for that parameter too.
struct ListPlaceStatements {
    QString sortColumn;
    QString lookupSql;
    QString tailSql;
    QString headSql;
};
std::optional<ListPlaceStatements> listPlaceStatements(const ListQueryDef& spec, const QString& listSql);

} // namespace data
