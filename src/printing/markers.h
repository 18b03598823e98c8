#pragma once

#include "printing/fillsource.h"

#include <QString>

#include <vector>

// Template markers: "_" + alias + "_" for a field, "_" + alias + n + "_" for line n, and for a
// function the alias with its argument in place of "*" between the underscores.
namespace printing {

QString fieldMarker(const QString& alias);
QString lineMarker(const QString& alias, int n);

// A marker and what it becomes, in the order the passes replace them.
struct Replacement {
    QString marker;
    FillValue value;
};

// Every replacement in order, letter case ignored as the office's replace does.
QString applyReplacements(QString text, const std::vector<Replacement>& replacements);

// A function marker as the template writes it: its entry, and the argument as written (usually
// a field marker, which passes 1 and 2 have replaced by the time the function is filled).
struct FunctionUse {
    int entry = 0;
    QString functionName;
    QString prefix, suffix;
    QString writtenArgument;
};

// The function markers of a template's own text, left to right per function, each search going
// on after the previous match; data put in by the fill is never searched, so it cannot call a
// function.
std::vector<FunctionUse> functionUses(const QString& templateText, const QHash<QString, QString>& aliases);

// The highest line number of the kind's line markers in the text, 0 for none.
int highestLineNumber(const QString& text, const FillSource& source);

} // namespace printing
