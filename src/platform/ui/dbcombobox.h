#pragma once

#include "platform/ui/fieldlink.h"

#include <QComboBox>

namespace ui {

// The data-aware combo box with fixed items: the field holds the text of the item. Choosing an
// item writes it at once; an editable combo writes what was typed when it is left. A value that
// is no item shows as nothing (as typed text when editable). Deaf to the keyboard, the wheel and
// its drop-down while it cannot write.
class DBComboBox : public QComboBox, public DataControl {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);

    // Use this rather than QComboBox's: the typed text also gets the field's size as its limit.
    void setEditable(bool editable);
    void updateRecord() override;

signals:
    void exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showPopup() override;

private:
    void showField();

};

// The combo boxes' rule for input while the control cannot write: keys that move the focus or
// reach the window (Tab, Enter, Esc) pass, the rest is swallowed.
bool isNavigationKey(const QKeyEvent& event);

} // namespace ui
