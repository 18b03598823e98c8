#pragma once

#include <QString>
#include <initializer_list>

class QComboBox;

namespace dataset {
class DataSet;
}

// The small readings of a list's current row and its rows shown in a plain combo box, as the
// payment-order windows use them.
namespace documents {

// The column's text of the current row; empty for a closed or empty list.
QString currentText(const dataset::DataSet& list, const char* column);
// The column's integer of the current row; 0 for a closed or empty list.
int currentKey(const dataset::DataSet& list, const char* column);

// The list's rows in the combo box: the key as each item's data, the shown columns joined by two
// blanks as its text; the item of the current row is chosen. The list stays where it stood, and
// the combo box's signals are held back.
void fillLookup(QComboBox* combo, dataset::DataSet& list, const char* keyColumn,
                std::initializer_list<const char*> shown);

} // namespace documents
