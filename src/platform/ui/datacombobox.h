#pragma once

#include "platform/ui/fieldlink.h"

#include <QComboBox>

namespace ui {

// What the data-aware combo boxes share: while the control cannot write its field, the keyboard
// (but for the keys that leave it or reach the window: Tab, Enter, Esc), the wheel and the
// drop-down do nothing.
class DataComboBox : public QComboBox, public DataControl {
    Q_OBJECT
public:
    explicit DataComboBox(QWidget* parent = nullptr);

    // Nothing drops down while the control cannot write.
    void showPopup() override;

signals:
    void exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Called by subclass constructors with their refresh and pending-edit writer.
    void link(std::function<void()> showField, std::function<void()> updateRecord);
};

} // namespace ui
