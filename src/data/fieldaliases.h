#pragma once

#include <QHash>
#include <QString>

class TDBDataModule;

namespace dataset {
class DataSet;
class MemoryDataSet;
} // namespace dataset

// The aliases templates use for the dictionary's entries: table FIELDS, and its in-memory copy
// that printing looks them up in.
namespace data {

// The copy's columns and its index on FLD_OBJ_FLD; empty until loadFieldAliases.
void defineFieldAliasCopy(dataset::MemoryDataSet& copy);

// Rebuilds the copy from the module's FieldsQuery. A row whose column or alias an earlier row
// already has is left out and named in one warning, so a table edited by hand never stops the
// start-up; the first row keeps the alias.
void loadFieldAliases(TDBDataModule& module);

// Replaces every row of FIELDS, from the dictionary or from the copy, in one write transaction.
// A failure is rolled back, FIELDS keeps its rows and the one message is shown; false then.
bool rewriteFieldsTable(TDBDataModule& module, bool fromDictionary);

// Column or function name → alias, from the copy.
QHash<QString, QString> aliasesByField(const dataset::DataSet& copy);

} // namespace data
