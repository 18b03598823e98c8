#pragma once

#include <QByteArray>
#include <QString>

namespace ini {

// The settings file is Windows-1251 as the Windows build wrote it; a file saved as UTF-8 by a
// text editor is read as such (and written back in Windows-1251).
enum class FileEncoding { Cp1251, Utf8, Utf8WithBom };

// UTF-8 when the text starts with a byte order mark, or when it is valid UTF-8 with at least
// one non-ASCII byte; else Windows-1251.
FileEncoding detectEncoding(QByteArrayView bytes);

QByteArrayView byteOrderMark();
QString decodeText(QByteArrayView bytes, FileEncoding encoding);

} // namespace ini
