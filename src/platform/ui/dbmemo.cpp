/*
 * Shows a field's text in a plain text edit and writes it back through the link when an edit is
 * pending. After a write the field is read again, so the memo shows what it now holds.
 */
#include "platform/ui/dbmemo.h"

#include "platform/dataset/field.h"
#include "platform/ui/controltext.h"

namespace ui {

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    m_link = new FieldLink(*this, [this] { showField(); }, [this] { updateRecord(); });
    connect(m_link, &FieldLink::exited, this, &DBMemo::exited);
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::typed);
    m_link->refresh();
}

void DBMemo::showField()
{
    const dataset::Field* shown = field();
    setReadOnly(!m_link->canModify());
    // textChanged also fires for text set by the program; without the flag, showing a record would
    // mark it as modified.
    m_refreshing = true;
    setControlMaxLength(this, m_link->maxLength());
    setPlainText(shown ? shown->asString() : QString());
    m_refreshing = false;
}

void DBMemo::typed()
{
    if (!m_refreshing)
        m_link->setModified();
}

void DBMemo::updateRecord()
{
    if (!m_link->isModified() || !field())
        return;
    m_link->write(db::Value(toPlainText()));
    m_link->refresh();
}

} // namespace ui
