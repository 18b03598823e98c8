#pragma once

#include "printing/fillsource.h"

namespace office {
class CalcDocument;
}

namespace printing {

// Fills the first sheet of an open spreadsheet template in place. The rows of lines 2 onward are
// made from each model row (the one holding the first line column's marker with "NNN"): with no
// line or one the model row goes, with more its copies take lines 2 to the last but one and the
// model row the last. Then fields, lines and functions are filled in one read and one write of
// the sheet. A cell that held one marker alone gets a number or a date when the value is one.
void fillExcelTemplate(office::CalcDocument& doc, const FillSource& source, FillReport& report,
                       FillProgress& progress);

} // namespace printing
