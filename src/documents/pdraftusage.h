#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The purpose of payment of a payment order: four printed lines of limited length. The editor lets
// it be typed freely; these rules count, wrap and check it, apart from any window.
namespace documents::usage {

using LineMaxima = std::array<int, 4>;

// The lines joined into one text for rewrapping: a line break becomes one blank, none where a blank
// already stands beside it, so words never run together.
QString joinLines(const QStringList& lines);

// Every line within its maximum, line 4 with the VAT sentence (of vatLength characters) counted.
bool linesFit(const QStringList& lines, const LineMaxima& maxima, int vatLength);

struct Counters {
    bool shown = false;          // false when a maximum is 0: nothing is counted
    int left = 0;                // characters left in the whole purpose
    std::array<int, 4> lines{};  // characters left in each line (line 4 less the appended sentence)
    bool fits() const { return !shown || left >= 0; }
    bool lineOver() const;
};

// The counters of the purpose as typed. Lines that all fit are counted as they stand; otherwise as
// the rewrap will join them (each joining blank one character), so a text shown to fit is never cut.
// appendedVat: the length of the VAT sentence when it goes into the purpose, else 0.
Counters count(const QStringList& lines, const LineMaxima& maxima, int appendedVat);

// The four lines to store or show. A text over the limit (overLimit) or whose lines fit, the VAT
// sentence counted, stays as it is; else it is joined and cut into the four maxima, each piece
// trimmed. With appendVat the sentence goes to the end of line 4 when there are four lines, else
// as a further line. Padded with empty lines to at least four.
QStringList wrap(const QStringList& source, const LineMaxima& maxima, const QString& vatSentence, bool appendVat,
                 bool overLimit);

// " ПДВ=120,00" or " Без ПДВ" with the settings' prefixes.
QString vatSentence(bool withVat, const QString& vatText, const QString& presencePrefix, const QString& noVatPrefix);

// A first line, trimmed, longer than 10 characters and starting with one of the budget symbols.
bool isBudgetPurpose(const QString& firstLine, const QString& budgetSymbols);

// The lines without those that are empty once trimmed.
QStringList withoutBlankLines(const QStringList& lines);

// The text without control characters (line breaks included) at its end.
QString withoutTrailingControls(QString text);

} // namespace documents::usage
