#pragma once

#include <QString>

namespace ui {
class DataGrid;
}

namespace forms {

// The values of two fields over a grid's current row and then every other selected row, each as
// one text separated by ", "; the fields come in as names in FieldA and FieldB. The dataset is
// left on the last selected row. A grid without a dataset gives two empty texts.
void selectedValues(ui::DataGrid* Grid, QString& FieldA, QString& FieldB);

} // namespace forms
