/*
 * Tests the shape of an address by position first, then the characters of its two parts.
 */
#include "common/emailcheck.h"

#include <algorithm>

bool IsEmailPartValid(const QString& Part)
{
    return std::all_of(Part.begin(), Part.end(), [](QChar ch) {
        return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ||
               ch == u'-' || ch == u'.' || ch == u'_';
    });
}

bool IsValidEmail(const QString& Address)
{
    const QString first = Address.section(u';', 0, 0);
    const qsizetype at = first.indexOf(u'@');
    // Covers both a missing "@" (-1) and an empty local part (0).
    if (at <= 0)
        return false;
    const QString local = first.left(at);
    const QString domain = first.mid(at + 1);
    if (domain.size() < 5)
        return false;
    const qsizetype dot = domain.indexOf(u'.');
    // "ab.ua" passes with its dot at 2, as 5 - 3 is 2; "abc.u" fails with its dot at 3.
    if (dot < 0 || dot > domain.size() - 3)
        return false;
    // A second "@" stays in the domain and fails there.
    return IsEmailPartValid(local) && IsEmailPartValid(domain);
}
