#pragma once

#include "platform/ui/datacombobox.h"

namespace ui {

// The data-aware combo box with fixed items: the field holds the text of the item. Choosing an
// item writes it at once; an editable combo writes what was typed when it is left. A value that
// is no item shows as nothing (as typed text when editable).
class DBComboBox : public DataComboBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);

    // Use this rather than QComboBox's: the typed text also gets the field's size as its limit.
    void setEditable(bool editable);
    void updateRecord() override;

private:
    void showField();

};

} // namespace ui
