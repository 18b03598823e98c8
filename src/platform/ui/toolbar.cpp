/*
 * Lays widgets out in a row and works out anew which separators show whenever an item is added or
 * a watched widget is shown or hidden.
 */
#include "platform/ui/toolbar.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QScopedValueRollback>

namespace ui {

ToolBar::ToolBar(QWidget* parent) : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(1);
}

void ToolBar::addWidget(QWidget* widget)
{
    widget->setParent(this);
    m_layout->addWidget(widget);
    m_items.append(widget);
    // Only the widgets are watched, not the separators, whose visibility placeSeparators() sets
    // itself.
    widget->installEventFilter(this);
    placeSeparators();
}

void ToolBar::addSeparator()
{
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_layout->addWidget(line);
    m_items.append(line);
    m_separators.append(line);
    placeSeparators();
}

void ToolBar::addStretch()
{
    // The stretch is not among m_items, so it does not count as a break between groups.
    m_layout->addStretch(1);
}

bool ToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        placeSeparators();
    return QWidget::eventFilter(watched, event);
}

void ToolBar::placeSeparators()
{
    // A call that arrives while a pass is running is dropped.
    if (m_placing)
        return;
    QScopedValueRollback placing(m_placing, true);
    // A separator is shown when a visible button stands before it (since the last shown
    // separator) and another after it.
    bool buttonBefore = false;
    // The separator waiting for a visible button after it. With A | B | C and B hidden, the first
    // separator waits, the second stays hidden because one is already waiting, and C shows the
    // first. One still waiting at the end stays hidden.
    QWidget* pending = nullptr;
    for (QWidget* item : m_items) {
        if (m_separators.contains(item)) {
            item->setVisible(false);
            if (buttonBefore && !pending)
                pending = item;
            continue;
        }
        // isHidden() tells the widget's own state, so the result also holds while the tool bar
        // itself is not on screen.
        if (item->isHidden())
            continue;
        if (pending) {
            pending->setVisible(true);
            pending = nullptr;
        }
        buttonBefore = true;
    }
}

} // namespace ui
