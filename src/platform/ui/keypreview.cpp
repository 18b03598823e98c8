#include "platform/ui/keypreview.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

namespace {

bool isEnter(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

// The view the widget belongs to (a grid, or the editor of one of its cells).
QAbstractItemView* itemViewOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(w))
            return view;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// An item view's state is protected; a cell editor open inside it is what counts.
bool isEditingCell(QWidget* focused)
{
    QAbstractItemView* view = itemViewOf(focused);
    return view && focused != view && view->isAncestorOf(focused) && focused != view->viewport();
}

} // namespace

KeyPreview::KeyPreview(QWidget& window) : QObject(&window), m_window(&window)
{
    qApp->installEventFilter(this);
}

void KeyPreview::setKeepsEnter(QWidget* widget, bool keeps)
{
    m_keeping.remove(widget);
    m_notKeeping.remove(widget);
    (keeps ? m_keeping : m_notKeeping).insert(widget);
}

bool KeyPreview::keepsEnter(const QWidget* focused) const
{
    for (const QWidget* w = focused; w; w = w->parentWidget()) {
        if (m_keeping.contains(w))
            return true;
        if (m_notKeeping.contains(w))
            return false;
        if (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w)
            || qobject_cast<const QTextEdit*>(w))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_window || !watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    if (receiver->window() != m_window)
        return false;
    return handle(*receiver, static_cast<QKeyEvent&>(*event));
}

bool KeyPreview::handle(QWidget& receiver, QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    // A key the focused control let pass travels up to the window; Enter that a grid or memo keeps
    // must not press the dialog's default button there.
    QWidget* focused = QApplication::focusWidget();
    if (&receiver == m_window && focused && focused != m_window)
        return isEnter(event) && keepsEnter(focused);
    if (isEnter(event) && modifiers == Qt::ControlModifier) {
        if (m_save && m_save->isEnabled() && m_save->isVisibleTo(m_window)) {
            m_save->setFocus(Qt::OtherFocusReason);
            // A control whose value was refused keeps the focus, and nothing is saved. The
            // window's own focus child tells so also while the refusal's message box has left the
            // window inactive, or in a window never activated.
            const bool reached = m_window->focusWidget() == m_save;
            if (m_save && reached)
                m_save->click();
        }
        return true;
    }
    if (isEnter(event) && m_enterMoves && !keepsEnter(&receiver)) {
        focusNextControl(*m_window);
        return true;
    }
    if (event.key() == Qt::Key_Escape && modifiers == Qt::NoModifier && !isEditingCell(&receiver)) {
        if (m_cancel && m_cancel->isEnabled()) {
            m_cancel->click();
            return true;
        }
        if (auto* dialog = qobject_cast<QDialog*>(m_window.data())) {
            dialog->reject();
            return true;
        }
    }
    return false;
}

void KeyPreview::focusNextControl(QWidget& window)
{
    QWidget* current = window.focusWidget();
    if (!current)
        current = &window;
    for (QWidget* next = current->nextInFocusChain(); next && next != current; next = next->nextInFocusChain()) {
        if (next->window() == &window && (next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && next->isEnabled()
            && next->isVisibleTo(&window) && !next->focusProxy()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace ui
