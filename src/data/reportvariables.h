#pragma once

#include <QString>

#include <array>

namespace data {

// One entry of the field dictionary: the column (or, for a template function, the function's
// name), its default alias in templates, a description for the user and a hint.
struct TReportVariable {
    const char* ObjField;
    const char* Alias;
    const char* Description;
    const char* Notes;
};

// Positions are counted from 1, as templates and the print query count them: 1-103 document,
// firm and own-firm columns, 104-150 line columns by kind, 151-168 the template functions.
extern const std::array<TReportVariable, 168> ReportVariables;
// The exhibition-application columns of a contract; their aliases are fixed, never in FIELDS.
extern const std::array<TReportVariable, 11> ZulReportVariables;

constexpr int LastDocumentFieldEntry = 103;
constexpr int FirstFunctionEntry = 151;
constexpr int LastFunctionEntry = 168;

inline const TReportVariable& reportVariable(int position) { return ReportVariables[position - 1]; }

// The default alias of a column (FieldName given) or the column of a default alias (FieldName
// empty), from the built-in tables only; empty when none matches.
QString FieldAliasOf(const QString& FieldName, const QString& Alias);

} // namespace data
