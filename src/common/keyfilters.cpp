/*
 * Decides which typed characters an edit box takes. EditKeyFilter sees the key press before the
 * edit does and asks its filter function about the printable characters in it; a null answer
 * swallows the event. The two filter functions keep no state and judge from their arguments and,
 * for amounts, the locale.
 */
#include "common/keyfilters.h"

#include "platform/text/locale.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr QChar Backspace(8);

bool isDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

} // namespace

QChar AmountKeyFilter(const QString& text, QChar key)
{
    if (key == Backspace || isDigit(key))
        return key;
    const QChar separator = text::Locale::current().decimalSeparator;
    if (key == separator && !text.contains(separator))
        return key;
    return QChar(0);
}

QChar DigitKeyFilter(const QString& /*text*/, QChar key)
{
    if (key == Backspace || isDigit(key))
        return key;
    return QChar(0);
}

namespace common {

EditKeyFilter::EditKeyFilter(QLineEdit* edit, KeyFilter filter)
    : QObject(edit)
    , m_edit(edit)
    , m_filter(filter)
{
    edit->installEventFilter(this);
}

bool EditKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit || event->type() != QEvent::KeyPress)
        return false;
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // One key event can carry several characters, and a single refused one drops the whole event.
    for (const QChar ch : typed) {
        if (ch.isPrint() && m_filter(m_edit->text(), ch).isNull())
            return true;
    }
    return false;
}

} // namespace common
