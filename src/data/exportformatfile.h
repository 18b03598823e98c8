#pragma once

#include <QString>
#include <QStringList>

namespace data {

// The text template of the bank-client export, "exp_fmt.txt" in the data folder: lines in
// Windows-1251 ending with CR LF, as the Windows build wrote them.
inline constexpr char ExportFormatFileName[] = "exp_fmt.txt";

// Replaces the lines with those of the file; a missing file leaves them as they are and gives
// false. A file saved as UTF-8 by an editor is read as such.
bool loadExportFormat(const QString& fileName, QStringList& lines);

// Writes every line followed by CR LF. Throws std::runtime_error, with the message for the
// user, when a line holds a character Windows-1251 lacks or the file cannot be written; the
// file on disk is then left as it was.
void saveExportFormat(const QString& fileName, const QStringList& lines);

} // namespace data
