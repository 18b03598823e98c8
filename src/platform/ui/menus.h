#pragma once

class QMenu;
class QWidget;

namespace ui {

// A menu of commands that are all hidden is hidden too (its title in the menu bar, its item
// in a parent menu), and shown again when one of them becomes visible.
void hideWhenEmpty(QMenu* menu);
bool hasVisibleCommands(const QMenu* menu);

// The widget's context menu on a right click; an empty menu does not open.
void setContextMenu(QWidget* widget, QMenu* menu);

} // namespace ui
