#pragma once

#include "printing/fillsource.h"

namespace office {
class WriterDocument;
}

namespace printing {

// Fills an open word-processor template in place: the document's fields (and the exhibition
// application's), the numbered line rows the template holds, then the functions. templateText
// is the document's text as read right after opening; markers are tested against it with
// their letter case, so the office is asked only about markers the template holds.
void fillWordTemplate(office::WriterDocument& doc, const QString& templateText, const FillSource& source,
                      FillReport& report, FillProgress& progress);

// The numbered line rows a template holds (its highest line number).
int wordLineRows(const QString& templateText, const FillSource& source);

} // namespace printing
