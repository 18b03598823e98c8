#pragma once

#include "data/listqueries.h"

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

} // namespace data
