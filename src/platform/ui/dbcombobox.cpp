#include "platform/ui/dbcombobox.h"

#include "platform/dataset/field.h"
#include "platform/ui/controltext.h"
#include "platform/ui/errorhandler.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace ui {

bool isNavigationKey(const QKeyEvent& event)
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

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent)
{
    m_link = new FieldLink(*this, [this] { showField(); }, [this] { updateRecord(); });
    connect(m_link, &FieldLink::exited, this, &DBComboBox::exited);
    connect(this, &QComboBox::activated, this, ui::guard([this](int index) {
        m_link->write(db::Value(itemText(index)));
        m_link->refresh();
    }));
    m_link->refresh();
}

void DBComboBox::setEditable(bool editable)
{
    QComboBox::setEditable(editable);
    if (QLineEdit* edit = lineEdit())
        connect(edit, &QLineEdit::textEdited, this, [this] { m_link->setModified(); });
    m_link->refresh();
}

void DBComboBox::showField()
{
    const dataset::Field* shown = field();
    const QString value = shown ? shown->asString() : QString();
    const QSignalBlocker blocker(this);
    setCurrentIndex(shown ? findText(value, Qt::MatchFixedString | Qt::MatchCaseSensitive) : -1);
    if (QLineEdit* edit = lineEdit()) {
        edit->setText(value);
        edit->setReadOnly(!m_link->canModify());
        setControlMaxLength(this, m_link->maxLength());
    }
}

void DBComboBox::updateRecord()
{
    if (!m_link->isModified() || !field())
        return;
    m_link->write(db::Value(currentText()));
    m_link->refresh();
}

void DBComboBox::keyPressEvent(QKeyEvent* event)
{
    if (!m_link->canModify() && !isNavigationKey(*event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DBComboBox::wheelEvent(QWheelEvent* event)
{
    if (!m_link->canModify()) {
        event->accept();
        return;
    }
    QComboBox::wheelEvent(event);
}

void DBComboBox::showPopup()
{
    if (m_link->canModify())
        QComboBox::showPopup();
}

} // namespace ui
