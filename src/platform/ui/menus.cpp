/*
 * Hides menus that have nothing to offer, with hasVisibleCommands as the single test.
 * hideWhenEmpty repeats the test when a watched action changes, and setContextMenu makes it at
 * each request.
 */
#include "platform/ui/menus.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace ui {

bool hasVisibleCommands(const QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        // A visible submenu counts only if it has a visible command itself, at whatever depth.
        if (action->menu() && !hasVisibleCommands(action->menu()))
            continue;
        return true;
    }
    return false;
}

namespace {

void follow(QMenu* menu)
{
    menu->menuAction()->setVisible(hasVisibleCommands(menu));
}

} // namespace

void hideWhenEmpty(QMenu* menu)
{
    // Only actions present now are watched, so the menu must be filled before this call.
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // Hiding a submenu's entry also changes an action of its parent, so a parent watched this
        // way is tested again in turn.
        QObject::connect(action, &QAction::changed, menu, [menu] { follow(menu); });
    }
    follow(menu);
}

void setContextMenu(QWidget* widget, QMenu* menu)
{
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    // With the menu as context object, the connection ends when the menu is destroyed.
    QObject::connect(widget, &QWidget::customContextMenuRequested, menu, [widget, menu](const QPoint& pos) {
        if (hasVisibleCommands(menu))
            menu->popup(widget->mapToGlobal(pos));
    });
}

} // namespace ui
