#pragma once

#include <QString>

class QWidget;

// The value of a plain control as text, the way dialogs copy a row into their controls and back:
// line edits and memos their text, a check box "1" or "0", a combo box its current text (an item
// of a fixed list is chosen by its text), a label its text.
namespace ui {

QString controlText(const QWidget* control);
void setControlText(QWidget* control, const QString& text);
// Whether the control holds nothing: blank text, no item chosen. A check box is never empty.
bool isControlEmpty(const QWidget* control);
// The most characters the control takes (0: no limit): line edits, editable combo boxes and
// memos, which keep what fits of a longer text.
void setControlMaxLength(QWidget* control, int length);
// The caption the user knows the control by: the text of the label of its window whose buddy it
// is, without the "&" of its shortcut letter and a closing ":"; empty when it has none.
QString controlCaption(const QWidget* control);

} // namespace ui
