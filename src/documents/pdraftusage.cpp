#include "documents/pdraftusage.h"

#include <algorithm>
#include <numeric>

namespace documents::usage {

namespace {

int total(const LineMaxima& maxima) { return std::accumulate(maxima.begin(), maxima.end(), 0); }

bool counted(const LineMaxima& maxima)
{
    return std::all_of(maxima.begin(), maxima.end(), [](int maximum) { return maximum > 0; });
}

} // namespace

QString joinLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        if (!text.isEmpty() && !line.isEmpty() && !text.back().isSpace() && !line.front().isSpace())
            text += u' ';
        text += line;
    }
    return text;
}

bool linesFit(const QStringList& lines, const LineMaxima& maxima, int vatLength)
{
    // The maxima hold four entries, so this test also keeps maxima[n] below within the array.
    if (lines.size() > 4)
        return false;
    // A fourth line of 30 characters with a sentence of 12 needs a maximum of 42; with fewer than
    // four lines vatLength plays no part.
    for (int n = 0; n < lines.size(); ++n)
        if (lines[n].size() + (n == 3 ? vatLength : 0) > maxima[n])
            return false;
    return true;
}

bool Counters::lineOver() const
{
    return shown && std::any_of(lines.begin(), lines.end(), [](int left) { return left < 0; });
}

Counters count(const QStringList& lines, const LineMaxima& maxima, int appendedVat)
{
    Counters counters;
    if (!counted(maxima))
        return counters;
    counters.shown = true;
    const int length = linesFit(lines, maxima, appendedVat)
                           ? std::accumulate(lines.begin(), lines.end(), 0,
                                             [](int sum, const QString& line) { return sum + int(line.size()); })
                           : int(joinLines(lines).size());
    counters.left = total(maxima) - length - appendedVat;
    // With maxima of 35, lines of 20 and 10 and a sentence of 12, left is 140 - 30 - 12 = 98 and
    // the lines have 15, 25, 35 and 23 left.
    for (int n = 0; n < 4; ++n)
        counters.lines[n] = maxima[n] - (n < lines.size() ? int(lines[n].size()) : 0) - (n == 3 ? appendedVat : 0);
    return counters;
}

QStringList wrap(const QStringList& source, const LineMaxima& maxima, const QString& vatSentence, bool appendVat,
                 bool overLimit)
{
    QStringList dest;
    if (overLimit || linesFit(source, maxima, int(vatSentence.size()))) {
        dest = source;
    } else {
        const QString text = joinLines(source);
        qsizetype at = 0;
        // With maxima of 10, a text of 25 gives pieces of 10, 10 and 5 before trimming. The
        // position moves by the full maximum, whatever trimming removes.
        for (int n = 0; n < 4 && at < text.size(); ++n) {
            dest << text.mid(at, maxima[n]).trimmed();
            at += maxima[n];
        }
    }
    if (appendVat) {
        if (dest.size() == 4)
            dest[3] += vatSentence;
        else
            dest << vatSentence;
    }
    while (dest.size() < 4)
        dest << QString();
    return dest;
}

QString vatSentence(bool withVat, const QString& vatText, const QString& presencePrefix, const QString& noVatPrefix)
{
    return withVat ? u' ' + presencePrefix + vatText : u' ' + noVatPrefix;
}

bool isBudgetPurpose(const QString& firstLine, const QString& budgetSymbols)
{
    const QString line = firstLine.trimmed();
    // The length test comes first, so front() is not reached on an empty line.
    return line.size() > 10 && budgetSymbols.contains(line.front());
}

QStringList withoutBlankLines(const QStringList& lines)
{
    QStringList kept;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            kept << line;
    return kept;
}

QString withoutTrailingControls(QString text)
{
    // Codes below 32 go, a blank (32) stops the loop: "abc", a blank and a line break keep the
    // blank.
    while (!text.isEmpty() && text.back().unicode() < 32)
        text.chop(1);
    return text;
}

} // namespace documents::usage
