/*
 * Turns the print query into the marker and value lists a template fill applies, and evaluates
 * single function markers with them. Fields are read from the row the query stands on, while the
 * line pass walks the rows and then returns to the first. The order of a list matters, since
 * applyReplacements works through it in sequence.
 */
#include "printing/fillpasses.h"

#include "data/reportvariables.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

namespace printing {

std::vector<Replacement> fieldReplacements(const FillSource& source, bool withApplication,
                                           QStringList& missingColumns) {
    std::vector<Replacement> out;
    auto add = [&](const char* column, const QString& alias) {
        if (alias.isEmpty())
            return;
        const QString marker = fieldMarker(alias);
        dataset::Field* field = source.query ? source.query->findField(QString::fromUtf8(column)) : nullptr;
        // A null query counts as lacking the column. A column that exists in an empty query also
        // gives an empty value but is not reported as missing.
        if (!field || source.query->isEmpty()) {
            if (!field)
                missingColumns.append(marker);
            out.push_back({marker, {}});
            return;
        }
        out.push_back({marker, fillValue(*field)});
    };
    for (int entry = 1; entry <= data::LastDocumentFieldEntry; ++entry) {
        const char* column = data::reportVariable(entry).ObjField;
        add(column, source.aliases.value(QString::fromUtf8(column)));
    }
    if (withApplication)
        for (const data::TReportVariable& v : data::ZulReportVariables)
            add(v.ObjField, QString::fromUtf8(v.Alias));
    return out;
}

// Moves the query's current row, and needs a query whenever lineCount is above 0.
std::vector<Replacement> lineReplacements(const FillSource& source, int rows) {
    std::vector<Replacement> out;
    dataset::DataSet* query = source.query;
    for (int n = 1; n <= rows; ++n) {
        const bool hasLine = n <= source.facts.lineCount;
        if (hasLine)
            query->setCurrentRow(n - 1);
        // A firstLineEntry of 0 means no line columns, and the loop then does nothing.
        for (int entry = source.facts.firstLineEntry; entry > 0 && entry <= source.facts.lastLineEntry; ++entry) {
            const QString column = QString::fromUtf8(data::reportVariable(entry).ObjField);
            const QString alias = source.aliases.value(column);
            if (alias.isEmpty())
                continue;
            FillValue value;
            if (hasLine)
                if (dataset::Field* field = query->findField(column))
                    value = fillValue(*field);
            out.push_back({lineMarker(alias, n), value});
        }
    }
    // Later readers of the current row would otherwise find the last line's data.
    if (query && query->isActive() && !query->isEmpty())
        query->first();
    return out;
}

// Fills the argument first, so the function receives the value and not the marker. Failure is
// judged by the log growing: a single line added during the call sets failed. Without a
// callFunction the value is empty and failed stays false.
FilledFunction fillFunction(const FunctionUse& use, const std::vector<Replacement>& filled, const FillSource& source,
                            QStringList& log) {
    FilledFunction out;
    const QString argument = applyReplacements(use.writtenArgument, filled);
    out.marker = use.prefix + argument + use.suffix;
    const int before = log.size();
    out.value = source.callFunction ? source.callFunction(&log, argument, use.functionName) : QString();
    out.failed = log.size() > before;
    return out;
}

QString missingDataWarning(const QStringList& markers) {
    return QStringLiteral("Попередження: ") + markers.join(QStringLiteral("; "));
}

} // namespace printing
