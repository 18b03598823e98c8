#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace ui {

// The keys of a dialog or an editor, seen before the focused control gets them (the toolkit's key
// preview):
// - Ctrl+Enter (Ctrl the only modifier) moves the focus to the save button and then clicks it, so
//   the exit handling of the control being left runs before the save; the key is consumed.
// - Enter, when set to move the focus, goes to the next control in tab order; grids and memos keep
//   it for themselves unless told otherwise.
// - Esc clicks the cancel button (a dialog without one is rejected), except while a grid's cell is
//   being edited, where it cancels that edit.
// Owned by the window.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    explicit KeyPreview(QWidget& window);

    void setSaveButton(QAbstractButton* button) { m_save = button; }
    void setCancelButton(QAbstractButton* button) { m_cancel = button; }
    void setEnterMovesFocus(bool moves) { m_enterMoves = moves; }
    // Whether Enter in the widget (or anything inside it) stays there instead of moving the focus.
    void setKeepsEnter(QWidget* widget, bool keeps);

    // Moves the focus to the window's next control in tab order.
    static void focusNextControl(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handle(QWidget& receiver, QKeyEvent& event);
    bool keepsEnter(const QWidget* focused) const;

    QPointer<QWidget> m_window;
    QPointer<QAbstractButton> m_save;
    QPointer<QAbstractButton> m_cancel;
    bool m_enterMoves = false;
    QSet<const QWidget*> m_keeping;
    QSet<const QWidget*> m_notKeeping;
};

} // namespace ui
