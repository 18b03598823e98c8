#pragma once

#include "printing/markers.h"

namespace printing {

// The replacements of the document's fields: entries 1-103 (and, for a word-processor
// template, the exhibition application's fixed aliases), values from the query's current row.
// A marker whose column the query lacks becomes empty; its marker is put in missingColumns.
std::vector<Replacement> fieldReplacements(const FillSource& source, bool withApplication,
                                           QStringList& missingColumns);

// The replacements of lines 1 to rows: line n from the query's row n, empty past the last line.
std::vector<Replacement> lineReplacements(const FillSource& source, int rows);

// A function use with its argument as filled and its value; the log gets the function's errors.
struct FilledFunction {
    QString marker; // the concrete marker as the filled document holds it
    QString value;
    bool failed = false;
};
FilledFunction fillFunction(const FunctionUse& use, const std::vector<Replacement>& filled,
                            const FillSource& source, QStringList& log);

// The one warning line of a fill that left something out.
QString missingDataWarning(const QStringList& markers);

} // namespace printing
