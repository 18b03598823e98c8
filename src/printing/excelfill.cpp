/*
 * Fills a spreadsheet template through whole-sheet reads and one block write. Rows for the goods
 * lines are made in the sheet first, and the sheet is read again if it had model rows, because
 * their indexes have shifted. The NNN markers of those rows are then numbered in memory, the field
 * and line replacements are built once, and the cells are filled with functions ahead of plain
 * markers. Gaps found on the way gather in one list that ends as a single warning in the report.
 */
#include "printing/excelfill.h"

#include "data/reportvariables.h"
#include "platform/office/office.h"
#include "platform/text/locale.h"
#include "platform/text/parsetext.h"
#include "printing/fillpasses.h"

#include <algorithm>

namespace printing {

namespace {

bool rowHolds(const QVector<office::Cell>& row, const QString& text) {
    return std::any_of(row.begin(), row.end(), [&](const office::Cell& c) {
        return c.kind == office::Cell::Text && c.text.contains(text, Qt::CaseInsensitive);
    });
}

// The model rows, top to bottom.
QList<int> modelRows(const office::CellBlock& block, const QString& modelMarker) {
    // Indexes come out ascending, which the row making and the numbering in fillExcelTemplate both
    // rely on.
    QList<int> rows;
    for (int r = 0; r < block.size(); ++r)
        if (rowHolds(block[r], modelMarker))
            rows << r;
    return rows;
}

// Chooses the cell type from what the template wrote, not from how the filled text looks: "_A_"
// alone, with or without spaces around it, becomes a number or date cell if its value carries one,
// while "No. _A_" stays text. A lone function marker becomes a number when its result parses with
// the locale's decimal separator.
office::Cell typedCell(const QString& written, const QString& filled, const std::vector<Replacement>& replacements,
                       const std::vector<FunctionUse>& uses) {
    const QString alone = written.trimmed();
    for (const Replacement& r : replacements) {
        if (alone.compare(r.marker, Qt::CaseInsensitive) != 0)
            continue;
        if (r.value.number)
            return office::Cell::ofNumber(*r.value.number);
        if (r.value.date)
            return office::Cell::ofDate(*r.value.date);
        break;
    }
    if (uses.size() == 1 && alone.compare(uses[0].prefix + uses[0].writtenArgument + uses[0].suffix,
                                          Qt::CaseInsensitive) == 0) {
        if (auto number = text::tryStrToFloat(filled, text::Locale::current().decimalSeparator))
            return office::Cell::ofNumber(*number);
    }
    return office::Cell::ofText(filled);
}

} // namespace

void fillExcelTemplate(office::CalcDocument& doc, const FillSource& source, FillReport& report, FillProgress& progress) {
    const int lineCount = source.facts.lineCount;
    progress.start(lineCount + 6);
    QStringList problems;

    office::CellBlock block = doc.read(doc.usedRange());
    progress.step();
    report.line(QStringLiteral("- Excel 1: Заповнення полів, що не змінюються"));

    // The rows of lines come first, so no value is ever numbered or copied.
    report.line(QStringLiteral("- Excel 21: Створення рядків для товарів"));
    const QString firstLineAlias = source.facts.firstLineEntry > 0
                                       ? source.aliases.value(QString::fromUtf8(
                                             data::reportVariable(source.facts.firstLineEntry).ObjField))
                                       : QString();
    // With an empty alias the marker would shrink to "_NNN_", so no model row is looked for.
    const QList<int> models = firstLineAlias.isEmpty()
                                  ? QList<int>()
                                  : modelRows(block, QLatin1Char('_') + firstLineAlias + QStringLiteral("NNN_"));
    // Bottom up, because deleting or inserting rows shifts those below and would spoil the indexes
    // still to be handled.
    for (int i = int(models.size()) - 1; i >= 0; --i) {
        if (lineCount <= 1)
            doc.deleteRow(models[i]);
        else if (lineCount > 2)
            doc.insertRowCopies(models[i], lineCount - 2);
    }
    const int grown = lineCount <= 1 ? -1 : lineCount - 2;
    if (!models.isEmpty())
        block = doc.read(doc.usedRange());
    for (int i = 0; i < models.size() && lineCount >= 2; ++i) {
        const int first = models[i] + i * grown;
        for (int n = 2; n <= lineCount; ++n)
            for (office::Cell& c : block[first + n - 2])
                if (c.kind == office::Cell::Text)
                    c.text.replace(QStringLiteral("NNN"), QString::number(n), Qt::CaseInsensitive);
    }
    progress.step();

    // Every marker in memory, then one write of the rows that changed.
    report.line(QStringLiteral("- Excel 22: Заповнення полів з товарами"));
    report.line(QStringLiteral("- Excel 3: Заповнення полів-функцій"));
    // Gathered after the numbering, so highestLineNumber also sees the markers of the rows just
    // made.
    QString sheetText;
    for (const auto& row : block)
        for (const office::Cell& c : row)
            if (c.kind == office::Cell::Text)
                sheetText += c.text + QLatin1Char('\n');
    QStringList missing;
    std::vector<Replacement> replacements = fieldReplacements(source, false, missing);
    const int rows = std::max(lineCount, highestLineNumber(sheetText, source));
    const std::vector<Replacement> lines = lineReplacements(source, rows);
    replacements.insert(replacements.end(), lines.begin(), lines.end());
    if (models.isEmpty() && highestLineNumber(sheetText, source) < lineCount)
        problems << QStringLiteral("шаблон вміщує %1 рядків товарів, рядки %2-%3 не надруковано")
                        .arg(highestLineNumber(sheetText, source))
                        .arg(highestLineNumber(sheetText, source) + 1)
                        .arg(lineCount);
    // A column the query lacks is worth a warning only if this sheet uses its marker.
    for (const QString& marker : missing)
        if (sheetText.contains(marker, Qt::CaseInsensitive))
            problems << QStringLiteral("немає даних для %1").arg(marker);
    progress.step();

    // Bounds of the changed cells; -1 means nothing has changed yet.
    int top = -1, bottom = -1, left = -1, right = -1;
    for (int r = 0; r < block.size(); ++r) {
        for (int col = 0; col < block[r].size(); ++col) {
            office::Cell& cell = block[r][col];
            if (cell.kind != office::Cell::Text || !cell.text.contains(QLatin1Char('_')))
                continue;
            const QString written = cell.text;
            const std::vector<FunctionUse> uses = functionUses(written, source.aliases);
            // Functions first, by their markers as written, so no value is taken for one.
            QString filled = written;
            for (const FunctionUse& use : uses) {
                const QString marker = use.prefix + use.writtenArgument + use.suffix;
                const FilledFunction f = fillFunction(use, replacements, source, report.log);
                if (f.failed)
                    problems << QStringLiteral("помилка функції %1").arg(f.marker);
                // The cell still holds the argument as written, so the search uses that form;
                // f.marker has the argument filled in and serves the message.
                filled.replace(marker, f.value, Qt::CaseInsensitive);
            }
            filled = applyReplacements(filled, replacements);
            if (filled == written)
                continue;
            cell = typedCell(written, filled, replacements, uses);
            top = top < 0 ? r : std::min(top, r);
            bottom = std::max(bottom, r);
            left = left < 0 ? col : std::min(left, col);
            right = std::max(right, col);
        }
        progress.step();
    }
    if (top >= 0) {
        // Unchanged cells inside the bounds are written back as they were read, and short rows are
        // padded with empty cells so that the block stays rectangular.
        office::CellBlock changed;
        for (int r = top; r <= bottom; ++r) {
            QVector<office::Cell> row;
            for (int col = left; col <= right; ++col)
                row.append(col < block[r].size() ? block[r][col] : office::Cell{});
            changed.append(row);
        }
        doc.write(top, left, changed);
    }
    progress.finish();
    if (!problems.isEmpty())
        report.warn(missingDataWarning(problems));
}

} // namespace printing
