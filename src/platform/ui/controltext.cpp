/*
 * Reads and writes plain Qt widgets as text by trying one qobject_cast after another; the first
 * class that matches decides how the value is handled. A null or unlisted control reads as empty
 * text and ignores what is set on it. isControlEmpty() builds on controlText(), so both judge the
 * same value. Length limits go to the widget's own setting where it has one, and for a memo to a
 * helper object that the memo owns.
 */
#include "platform/ui/controltext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

namespace {

// Cuts a memo's text to its limit as it is typed or pasted, keeping the cursor where it was.
class PlainTextLimit : public QObject {
public:
    // The name by which setControlMaxLength() finds the helper again: without Q_OBJECT the class
    // cannot be told apart by its type.
    static constexpr const char* Name = "maxLengthLimit";

    // The memo is the parent as well as the target, so the helper is deleted with it and m_memo
    // stays valid.
    explicit PlainTextLimit(QPlainTextEdit& memo) : QObject(&memo), m_memo(memo)
    {
        setObjectName(Name);
        connect(&memo, &QPlainTextEdit::textChanged, this, &PlainTextLimit::apply);
    }

    void setLimit(int limit)
    {
        m_limit = limit;
        apply();
    }

private:
    void apply()
    {
        const QString text = m_memo.toPlainText();
        if (m_limit <= 0 || text.size() <= m_limit)
            return;
        // Read before setPlainText(), which puts the cursor back to the start. With a limit of 10,
        // a cursor at 12 ends at 10 and one at 3 stays at 3. setPlainText() emits textChanged and
        // so enters apply() again; that call returns at once, the text now being within the limit.
        const int position = std::min(m_memo.textCursor().position(), m_limit);
        m_memo.setPlainText(text.left(m_limit));
        QTextCursor cursor = m_memo.textCursor();
        cursor.setPosition(position);
        m_memo.setTextCursor(cursor);
    }

    QPlainTextEdit& m_memo;
    int m_limit = 0;
};

constexpr int NoLimit = 32767; // QLineEdit's own default

} // namespace

QString controlText(const QWidget* control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memo->toPlainText();
    if (auto* rich = qobject_cast<const QTextEdit*>(control))
        return rich->toPlainText();
    if (auto* check = qobject_cast<const QCheckBox*>(control))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return {};
}

void setControlText(QWidget* control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
        // Shown from its start, as a loaded record is read.
        edit->setCursorPosition(0);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->setPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        rich->setPlainText(text);
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        check->setChecked(text.trimmed() == u"1");
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A text that no item of a fixed list has gives index -1, which leaves nothing chosen;
        // isControlEmpty() then reports the combo box as empty.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    }
}

bool isControlEmpty(const QWidget* control)
{
    if (qobject_cast<const QCheckBox*>(control))
        return false;
    if (auto* combo = qobject_cast<const QComboBox*>(control); combo && !combo->isEditable() && combo->currentIndex() < 0)
        return true;
    return controlText(control).trimmed().isEmpty();
}

void setControlMaxLength(QWidget* control, int length)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setMaxLength(length > 0 ? length : NoLimit);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (QLineEdit* line = combo->lineEdit())
            line->setMaxLength(length > 0 ? length : NoLimit);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        // The name alone vouches for this cast: no other direct child of the memo may carry it. A
        // second call finds the same helper and changes its limit.
        auto* limit = static_cast<PlainTextLimit*>(
            memo->findChild<QObject*>(PlainTextLimit::Name, Qt::FindDirectChildrenOnly));
        if (!limit)
            limit = new PlainTextLimit(*memo);
        limit->setLimit(length);
    }
}

QString controlCaption(const QWidget* control)
{
    if (!control)
        return {};
    for (const QLabel* label : control->window()->findChildren<QLabel*>()) {
        if (label->buddy() != control)
            continue;
        QString caption;
        const QString text = label->text();
        // "Save && &close:" gives "Save & close:", and the ":" goes below. A lone "&" at the very
        // end is dropped.
        for (qsizetype i = 0; i < text.size(); ++i) {
            // "&&" is an ampersand; a single "&" marks the shortcut letter.
            if (text[i] == u'&' && ++i == text.size())
                break;
            caption += text[i];
        }
        caption = caption.trimmed();
        if (caption.endsWith(u':'))
            caption.chop(1);
        // Trimmed a second time for a blank before the colon: "Name :" becomes "Name " and then
        // "Name".
        return caption.trimmed();
    }
    return {};
}

} // namespace ui
