#include "platform/ui/dbmemo.h"

#include "platform/dataset/field.h"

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
    m_refreshing = true;
    setPlainText(shown ? shown->asString() : QString());
    m_refreshing = false;
}

void DBMemo::typed()
{
    if (m_refreshing)
        return;
    m_link->setModified();
    const int limit = m_link->maxLength();
    const QString text = toPlainText();
    if (limit > 0 && text.size() > limit) {
        // Keeps what fits, as an edit with a maximum length would have refused the rest.
        QTextCursor cursor = textCursor();
        const int position = std::min(cursor.position(), limit);
        m_refreshing = true;
        setPlainText(text.left(limit));
        m_refreshing = false;
        cursor = textCursor();
        cursor.setPosition(position);
        setTextCursor(cursor);
    }
}

void DBMemo::updateRecord()
{
    if (!m_link->isModified() || !field())
        return;
    m_link->write(db::Value(toPlainText()));
    m_link->refresh();
}

} // namespace ui
