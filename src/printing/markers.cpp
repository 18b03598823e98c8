/*
 * Builds, finds and replaces template markers by plain text search. The closing underscore keeps
 * one marker from matching inside a longer one: "_A1_" is not found in "_A12_".
 */
#include "printing/markers.h"

#include "data/reportvariables.h"

#include <QRegularExpression>

namespace printing {

QString fieldMarker(const QString& alias) { return QLatin1Char('_') + alias + QLatin1Char('_'); }

QString lineMarker(const QString& alias, int n) {
    return QLatin1Char('_') + alias + QString::number(n) + QLatin1Char('_');
}

// Replacements run one after another over the same text, so a value put in early is searched again
// for the markers that follow. An empty marker is skipped because it would match between the
// characters.
QString applyReplacements(QString text, const std::vector<Replacement>& replacements) {
    for (const Replacement& r : replacements)
        if (!r.marker.isEmpty())
            text.replace(r.marker, r.value.text, Qt::CaseInsensitive);
    return text;
}

std::vector<FunctionUse> functionUses(const QString& templateText, const QHash<QString, QString>& aliases) {
    std::vector<FunctionUse> uses;
    for (int entry = data::FirstFunctionEntry; entry <= data::LastFunctionEntry; ++entry) {
        const QString name = QString::fromUtf8(data::reportVariable(entry).ObjField);
        const auto alias = aliases.constFind(name);
        if (alias == aliases.constEnd())
            continue;
        const QString pattern = fieldMarker(*alias);
        const int star = pattern.indexOf(QLatin1Char('*'));
        if (star < 0)
            continue;
        // The alias is cut at its first "*". An alias "F(*)" gives the prefix "_F(" and the suffix
        // ")_", so "_F(_A_)_" yields the argument "_A_". Both parts hold at least an underscore,
        // so the search moves forward with each match.
        const QString prefix = pattern.left(star);
        const QString suffix = pattern.mid(star + 1);
        qsizetype from = 0;
        while (true) {
            const qsizetype start = templateText.indexOf(prefix, from, Qt::CaseInsensitive);
            if (start < 0)
                break;
            const qsizetype argument = start + prefix.size();
            const qsizetype end = templateText.indexOf(suffix, argument, Qt::CaseInsensitive);
            // An unclosed marker ends the search for this function; the remaining functions are
            // still looked for.
            if (end < 0)
                break;
            uses.push_back({entry, name, prefix, suffix, templateText.mid(argument, end - argument)});
            from = end + suffix.size();
        }
    }
    return uses;
}

// Matches digits only, so "_Q3_" and "_Q12_" give 12 while a model marker "_QNNN_" does not count.
// The alias is escaped because it may hold characters with a meaning in a regular expression.
int highestLineNumber(const QString& text, const FillSource& source) {
    int highest = 0;
    for (int entry = source.facts.firstLineEntry; entry > 0 && entry <= source.facts.lastLineEntry; ++entry) {
        const auto alias = source.aliases.constFind(QString::fromUtf8(data::reportVariable(entry).ObjField));
        if (alias == source.aliases.constEnd() || alias->isEmpty())
            continue;
        const QRegularExpression numbered(QLatin1Char('_') + QRegularExpression::escape(*alias) + QStringLiteral("(\\d+)_"));
        for (auto it = numbered.globalMatch(text); it.hasNext();)
            highest = std::max(highest, it.next().captured(1).toInt());
    }
    return highest;
}

} // namespace printing
