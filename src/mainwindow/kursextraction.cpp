#include "mainwindow/kursextraction.h"

#include <QRegularExpression>

namespace mainwindow {

KursExtraction extractKurs(const QString& page, const QString& left, const QString& right)
{
    QString text = page;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("^p"));
    text.replace(u'\n', QStringLiteral("^p"));
    KursExtraction extraction;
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
    static const QRegularExpression number(QStringLiteral("^\\d+([.,]\\d+)?$"));
    QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    trimmed.replace(u',', u'.');
    bool ok = false;
    const double rate = trimmed.toDouble(&ok);
    if (!ok || rate <= 0)
        return std::nullopt;
    return rate;
}

} // namespace mainwindow
