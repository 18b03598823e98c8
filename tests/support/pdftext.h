#pragma once

#include <QString>

namespace testsupport {

// The text of a PDF file as pdftotext reads it (-layout keeps the places of the words); each
// page ends with a form feed.
QString pdfText(const QString& pdf, bool layout = false);

} // namespace testsupport
