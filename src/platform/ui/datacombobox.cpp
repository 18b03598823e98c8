/*
 * Lets the user's input through to QComboBox only while the field link says the control can
 * modify, asked anew at each key, wheel step and drop-down. The handlers use m_link without
 * testing it, so a subclass must call link() in its constructor, before events arrive.
 */
#include "platform/ui/datacombobox.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace ui {

namespace {

bool passesWhileReadOnly(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

} // namespace

DataComboBox::DataComboBox(QWidget* parent) : QComboBox(parent) {}

void DataComboBox::link(std::function<void()> showField, std::function<void()> updateRecord)
{
    m_link = new FieldLink(*this, std::move(showField), std::move(updateRecord));
    connect(m_link, &FieldLink::exited, this, &DataComboBox::exited);
}

void DataComboBox::keyPressEvent(QKeyEvent* event)
{
    // A blocked key is accepted all the same, so that it does not travel on to the parent widget.
    if (!m_link->canModify() && !passesWhileReadOnly(*event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DataComboBox::wheelEvent(QWheelEvent* event)
{
    if (!m_link->canModify()) {
        event->accept();
        return;
    }
    QComboBox::wheelEvent(event);
}

void DataComboBox::showPopup()
{
    if (m_link->canModify())
        QComboBox::showPopup();
}

} // namespace ui
