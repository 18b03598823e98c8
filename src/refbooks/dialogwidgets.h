#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// The small pieces the reference-book windows are built of, named as the components they stand for.
namespace refbooks {

template <class W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// A push button that Enter never presses: Enter and Ctrl+Enter belong to the dialog's key preview.
QPushButton* dialogButton(const QString& name, const QString& caption, const QString& hint, QWidget* parent);
// A label whose "&" letter moves the focus to the buddy.
QLabel* buddyLabel(const QString& caption, QWidget* buddy, QWidget* parent);
// The help button of a window: its hint is "Довідка".
QPushButton* helpButton(QWidget* parent);
// The row under a dialog: its help button (if any) on the left, the others on the right in their order.
QHBoxLayout* buttonRow(QWidget* help, std::initializer_list<QWidget*> right);
// A tool button of a list window's tool bar, showing its command's caption.
QToolButton* commandButton(QWidget* parent);
// Runs the handler on a click in the widget (a date edit that opens the calendar); an exception
// goes to the application's error handler.
void onClick(QWidget* widget, std::function<void()> handler);
// Runs the handler before a combo box's list drops down, by the mouse or by the keyboard.
void onDropDown(QWidget* combo, std::function<void()> handler);

} // namespace refbooks
