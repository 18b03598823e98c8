/*
 * Replaces line breaks and double quotes with slashes so that such values fit on one settings
 * line, and turns them back on reading.
 */
#include "platform/ini/iniconventions.h"

#include <QRegularExpression>

namespace ini {

namespace {

const QString StoredBreak = QStringLiteral("///");

} // namespace

QString encodeMultiline(const QString& text)
{
    // The pair comes first so that it counts as one break: "a\r\nb" gives "a///b", not "a//////b".
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    return QString(text).replace(lineBreak, StoredBreak);
}

QString decodeMultiline(const QString& stored)
{
    return QString(stored).replace(StoredBreak, QStringLiteral("\r\n"));
}

QString encodeMultilineList(const QStringList& lines)
{
    QString result;
    for (const QString& line : lines)
        result += encodeMultiline(line) + StoredBreak;
    return result;
}

QStringList decodeMultilineList(const QString& stored)
{
    QStringList lines = stored.split(StoredBreak);
    // "a///b///" splits into "a", "b" and an empty piece, which goes. A list of no lines is stored
    // as empty text, splits into one empty piece and so comes back empty.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

QString encodeDatePattern(const QString& pattern)
{
    return QString(pattern).replace(u'"', u'/');
}

QString decodeDatePattern(const QString& stored)
{
    return QString(stored).replace(u'/', u'"');
}

} // namespace ini
