/*
 * Keeps a row of labels inside the status bar and turns resize and mouse events into signals. The
 * text and width methods reach a label through panel(), so they share its handling of a bad index.
 */
#include "platform/ui/statusbar.h"

#include <QLabel>
#include <QMouseEvent>

namespace ui {

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(true);
}

void StatusBar::setPanels(const QList<int>& widths)
{
    // Every call rebuilds the row, so label pointers got earlier from panel() dangle afterwards.
    qDeleteAll(m_panels);
    m_panels.clear();
    for (int i = 0; i < widths.size(); ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        const bool last = i == widths.size() - 1;
        if (!last)
            label->setFixedWidth(widths[i]);
        // For widths 100, 50, 80 the first two are fixed and the 80 goes unused, since the last
        // label stretches.
        addWidget(label, last ? 1 : 0);
        m_panels.append(label);
    }
}

QLabel* StatusBar::panel(int index) const
{
    // value() gives null for an index out of range.
    return m_panels.value(index);
}

int StatusBar::panelWidth(int index) const
{
    QLabel* label = panel(index);
    return label ? label->width() : 0;
}

QString StatusBar::panelText(int index) const
{
    QLabel* label = panel(index);
    return label ? label->text() : QString();
}

void StatusBar::setPanelText(int index, const QString& text)
{
    if (QLabel* label = panel(index))
        label->setText(text);
}

void StatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    emit resized();
}

} // namespace ui

namespace ui {

void StatusBar::mousePressEvent(QMouseEvent* event)
{
    QStatusBar::mousePressEvent(event);
    emit mousePressed(event->position().toPoint(), event->button(), false);
}

void StatusBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base handler is left out because QWidget's passes a double click on to
    // mousePressEvent(), which would emit a second signal with doubleClick false.
    emit mousePressed(event->position().toPoint(), event->button(), true);
}

} // namespace ui
