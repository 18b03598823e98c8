/*
 * Replaces the markers of an open text document with values in three passes: functions, single
 * fields, then numbered goods lines. The replacements are computed before the document is touched,
 * and markers the template text lacks are skipped. Problems are gathered along the way and
 * reported as one warning at the end.
 */
#include "printing/wordfill.h"

#include "platform/office/office.h"
#include "printing/fillpasses.h"

#include <QSet>

namespace printing {

int wordLineRows(const QString& templateText, const FillSource& source) {
    return highestLineNumber(templateText, source);
}

void fillWordTemplate(office::WriterDocument& doc, const QString& templateText, const FillSource& source,
                      FillReport& report, FillProgress& progress) {
    QStringList problems;
    QStringList missing;
    const std::vector<Replacement> fields = fieldReplacements(source, true, missing);
    const int rows = wordLineRows(templateText, source);
    const std::vector<Replacement> lines = lineReplacements(source, rows);
    const std::vector<FunctionUse> functions = functionUses(templateText, source.aliases);
    // Each replacement and each function takes one step, used or not, and updating the fields
    // takes one more. With 30 fields, 40 line values and 2 functions the total is 74 and 73 steps
    // follow, so a bar that starts at 1 ends full.
    progress.start(int(fields.size() + lines.size() + functions.size()) + 2);
    doc.updateFields();
    progress.step();

    auto replaceWritten = [&](const Replacement& r) {
        progress.step();
        // The template as written decides, letter case included.
        if (!templateText.contains(r.marker))
            return;
        doc.replaceAll(r.marker, r.value.text, true);
        if (missing.contains(r.marker))
            problems << QStringLiteral("немає даних для %1").arg(r.marker);
    };
    // The functions first, by the markers as the template writes them: a value put in by the
    // fill is never taken for a function, and the arguments are filled by our own replacements.
    report.line(QStringLiteral("- Word 3: Заповнення полів-функцій"));
    std::vector<Replacement> filled = fields;
    filled.insert(filled.end(), lines.begin(), lines.end());
    QSet<QString> done;
    for (const FunctionUse& use : functions) {
        progress.step();
        const QString written = use.prefix + use.writtenArgument + use.suffix;
        // The first replacement already filled every copy of this function; a second try would
        // find none and wrongly report it as skipped.
        if (done.contains(written.toCaseFolded()))
            continue;
        done.insert(written.toCaseFolded());
        const FilledFunction f = fillFunction(use, filled, source, report.log);
        if (f.failed)
            problems << QStringLiteral("помилка функції %1").arg(f.marker);
        if (doc.replaceAll(written, f.value, true) == 0) {
            report.line(QStringLiteral("- Функцію %1 не знайдено в документі, пропущено").arg(written));
            problems << QStringLiteral("функцію %1 пропущено").arg(written);
        }
    }

    report.line(QStringLiteral("- Word 1: Заповнення полів, що не змінюються"));
    for (const Replacement& r : fields)
        replaceWritten(r);
    report.line(QStringLiteral("- Word 2: Заповнення полів з товарами"));
    for (const Replacement& r : lines)
        replaceWritten(r);
    // Lines beyond the template's rows have no marker to go to. With 10 rows and 12 lines the
    // warning names rows 11-12.
    if (source.facts.lineCount > rows)
        problems << QStringLiteral("шаблон вміщує %1 рядків товарів, рядки %2-%3 не надруковано")
                        .arg(rows)
                        .arg(rows + 1)
                        .arg(source.facts.lineCount);
    doc.updateFields();
    progress.finish();
    if (!problems.isEmpty())
        report.warn(missingDataWarning(problems));
}

} // namespace printing
