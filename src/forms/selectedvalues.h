#pragma once

#include "data/keylist.h"

#include <QString>

class TDBDataModule;

namespace data {
enum class DocKind;
}

namespace ui {
class DataGrid;
}

namespace forms {

class Host;

// The values of two fields over a grid's current row and then every other selected row, each as
// one text separated by ", "; the fields come in as names in FieldA and FieldB. The dataset is
// left on the last selected row. A grid without a dataset gives two empty texts.
void selectedValues(ui::DataGrid* Grid, QString& FieldA, QString& FieldB);

// The integer keys of the grid's current row and every other selected row, as a delete or a flag
// command names them, through the host's GetSelectedValues; the grid's dataset stays on the row
// it stood on. No grid or dataset: no keys.
data::KeyList selectedKeys(Host& host, ui::DataGrid* grid, const QString& keyField);
// The same with the texts of a second field of those rows (the names a delete confirms).
data::KeyList selectedKeys(Host& host, ui::DataGrid* grid, const QString& keyField, const QString& textField,
                           QString& texts);

// The documents a command on several documents works on (delete, marks, statuses, subordinate
// documents): the keys of the kind's journal, its current row first, then every other selected
// row. The journal stays on the row it stood on.
data::KeyList selectedDocuments(Host& host, const TDBDataModule& module, data::DocKind kind);

} // namespace forms
