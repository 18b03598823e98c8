/*
 * Cuts the text between two markers out of a page, checks that a text is a usable rate, and
 * shortens it for messages. The functions share no state, and extractKurs reports which marker is
 * missing.
 */
#include "mainwindow/kursextraction.h"

#include <QRegularExpression>

namespace mainwindow {

namespace {

constexpr double MaxRate = 1'000'000;
constexpr qsizetype QuotedRateLength = 200;

} // namespace

KursExtraction extractKurs(const QString& page, const QString& left, const QString& right)
{
    QString text = page;
    // The pair goes first, or a "\r" would stay in front of each "^p".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("^p"));
    text.replace(u'\n', QStringLiteral("^p"));
    KursExtraction extraction;
    // An empty marker counts as missing, because indexOf would find it at once.
    const qsizetype leftAt = left.isEmpty() ? -1 : text.indexOf(left);
    if (leftAt < 0)
        return extraction;
    text.remove(0, leftAt + left.size() + 1);
    const qsizetype rightAt = right.isEmpty() ? -1 : text.indexOf(right);
    if (rightAt < 0) {
        extraction.result = KursExtraction::RightMarkerMissing;
        return extraction;
    }
    extraction.result = KursExtraction::Found;
    extraction.text = text.left(rightAt);
    return extraction;
}

std::optional<double> positiveRate(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\d{1,7}([.,]\\d{1,4})?$"));
    QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    trimmed.replace(u',', u'.');
    bool ok = false;
    const double rate = trimmed.toDouble(&ok);
    if (!ok || rate <= 0 || rate > MaxRate)
        return std::nullopt;
    return rate;
}

QString quotedRateText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() <= QuotedRateLength)
        return trimmed;
    return trimmed.left(QuotedRateLength) + u'…';
}

} // namespace mainwindow
