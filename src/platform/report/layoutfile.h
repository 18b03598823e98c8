#pragma once

#include "platform/report/layout.h"

#include <QString>

namespace report {

// Layouts are kept in an XML file of our own (root element "kvx-report"), whatever the file's
// name ends with. A file that is not one of ours, or that does not read as one, is a ReportError
// naming the file.
void saveLayout(const Layout& layout, const QString& path);
Layout loadLayout(const QString& path);

// The same, to and from text.
QByteArray layoutToXml(const Layout& layout);
Layout layoutFromXml(const QByteArray& xml, const QString& fileName);

} // namespace report
