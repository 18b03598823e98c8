#include "platform/ui/dbedit.h"

#include "platform/dataset/field.h"
#include "platform/ui/controltext.h"
#include "platform/text/locale.h"

#include <QMouseEvent>

namespace ui {

namespace {

// Numbers are shown with thousands separators that the number reading does not take back.
QString typedValue(const dataset::Field& field, QString text)
{
    if (field.isNumeric()) {
        text.remove(text::Locale::current().thousandSeparator);
        text.remove(u' ');
    }
    return text;
}

} // namespace

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent)
{
    m_link = new FieldLink(*this, [this] { showField(); }, [this] { updateRecord(); });
    connect(m_link, &FieldLink::exited, this, &DBEdit::exited);
    connect(this, &QLineEdit::textEdited, this, [this] { m_link->setModified(); });
    m_link->refresh();
}

void DBEdit::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_link->refresh();
}

void DBEdit::showField()
{
    const dataset::Field* shown = field();
    const bool writable = !m_readOnly && m_link->canModify();
    QLineEdit::setReadOnly(!writable);
    setControlMaxLength(this, m_link->maxLength());
    if (!shown)
        setText(QString());
    else
        setText(hasFocus() && writable ? shown->editText() : shown->displayText());
    // A text longer than the edit shows its start until the user goes into it.
    if (!hasFocus())
        setCursorPosition(0);
}

void DBEdit::updateRecord()
{
    if (!m_link->isModified())
        return;
    dataset::Field* target = field();
    if (!target)
        return;
    m_link->write(db::Value(typedValue(*target, text())));
    m_link->refresh();
}

void DBEdit::focusInEvent(QFocusEvent* event)
{
    // The edit text first, so that tabbing in selects all of it.
    if (!m_link->isModified())
        m_link->refresh();
    QLineEdit::focusInEvent(event);
    // The focus put here by the program (a check that found the field empty or wrong, a refused
    // value) selects the text too, so that what the user types next replaces it.
    if (event->reason() == Qt::OtherFocusReason)
        selectAll();
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!m_link->isModified())
        m_link->refresh();
}

DBPickEdit::DBPickEdit(QWidget* parent) : DBEdit(parent) { setReadOnly(true); }

void DBPickEdit::mouseReleaseEvent(QMouseEvent* event)
{
    DBEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && field())
        emit pickRequested();
}

} // namespace ui
