/*
 * Copies the SQL piece by piece in one pass, replacing each named parameter with a question mark
 * and noting its name. For example, "a = :id OR b = ':x'" becomes "a = ? OR b = ':x'" with the
 * single marker ID.
 */
#include "platform/db/namedparameters.h"

namespace db {

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Index just past a quoted literal or identifier starting at i; a doubled quote stays inside.
qsizetype skipQuoted(const QString& s, qsizetype i)
{
    const QChar quote = s[i];
    for (++i; i < s.size(); ++i) {
        if (s[i] == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote)
                ++i;
            else
                return i + 1;
        }
    }
    // An unclosed quote takes the rest of the text, so nothing after it becomes a parameter.
    return s.size();
}

} // namespace

ParsedSql parseNamedParameters(const QString& sql)
{
    ParsedSql result;
    result.sql.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        qsizetype next = i + 1;
        if (c == u'\'' || c == u'"') {
            next = skipQuoted(sql, i);
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            // The line break is left for the next pass, which copies it like any other character.
            next = sql.indexOf(u'\n', i);
            next = next < 0 ? sql.size() : next;
        } else if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            next = sql.indexOf(QStringLiteral("*/"), i + 2);
            next = next < 0 ? sql.size() : next + 2;
        } else if (c == u':' && i + 1 < sql.size() && isNameStart(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < sql.size() && isNameChar(sql[end]))
                ++end;
            // A repeated name is added again, keeping one entry per question mark.
            result.markers << sql.mid(i + 1, end - i - 1).toUpper();
            result.sql += u'?';
            i = end;
            continue;
        }
        result.sql += QStringView(sql).mid(i, next - i);
        i = next;
    }
    return result;
}

} // namespace db
