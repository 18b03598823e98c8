#pragma once

#include <QToolButton>

class QMenu;

namespace ui {

// A toolbar button whose command is changed at run time (each journal binds its own). It takes
// its command's icon, hint, enabled state and visibility; with a drop-down menu it shows an
// arrow that opens the menu while a press of the button itself runs the command, or, for a
// command that only carries the menu (no execute handler), opens the menu too.
class ActionButton : public QToolButton {
    Q_OBJECT
public:
    explicit ActionButton(QWidget* parent = nullptr);

    void setAction(QAction* action);
    QAction* action() const { return defaultAction(); }
    // None removes the arrow. Set after the command.
    void setDropDownMenu(QMenu* menu);
    QMenu* dropDownMenu() const { return menu(); }

protected:
    void actionEvent(QActionEvent* event) override;

private:
    void followAction();
};

} // namespace ui
