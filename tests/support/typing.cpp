/*
 * Sends the widget a press and a release for each UTF-16 unit, carrying the character as the
 * event's text so that non-ASCII letters arrive too.
 */
#include "typing.h"

#include <QTest>

namespace testsupport {

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // Qt's codes for letters and digits equal upper-case ASCII: 'a' becomes 0x41, Qt::Key_A.
        const Qt::Key key = c.isLetterOrNumber() && c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
    }
}

} // namespace testsupport
