#include "platform/ui/actionbutton.h"

#include "platform/ui/action.h"

#include <QActionEvent>
#include <QMenu>

namespace ui {

ActionButton::ActionButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFocusPolicy(Qt::NoFocus);
}

void ActionButton::setAction(QAction* action)
{
    QAction* previous = defaultAction();
    if (previous == action)
        return;
    QMenu* keptMenu = menu();
    if (previous)
        removeAction(previous);
    setDefaultAction(action);
    // The command's own menu, if any, must not replace the drop-down the journal chose.
    setMenu(keptMenu);
    followAction();
}

void ActionButton::setDropDownMenu(QMenu* menu)
{
    setMenu(menu);
    // A command whose only work is to carry the menu opens it on a click.
    const auto* command = qobject_cast<const Action*>(defaultAction());
    const bool carrier = command && !command->hasExecuteHandler();
    setPopupMode(!menu     ? QToolButton::DelayedPopup
                 : carrier ? QToolButton::InstantPopup
                           : QToolButton::MenuButtonPopup);
}

void ActionButton::actionEvent(QActionEvent* event)
{
    QMenu* keptMenu = menu();
    QToolButton::actionEvent(event);
    if (event->type() == QEvent::ActionChanged && event->action() == defaultAction()) {
        setMenu(keptMenu);
        followAction();
    }
}

void ActionButton::followAction()
{
    QAction* current = defaultAction();
    setVisible(current && current->isVisible());
}

} // namespace ui
