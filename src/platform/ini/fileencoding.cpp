/*
 * Tells UTF-8 settings text from Windows-1251 by its bytes and decodes it accordingly.
 */
#include "platform/ini/fileencoding.h"

#include "platform/text/cp1251.h"

#include <QStringDecoder>

namespace ini {

QByteArrayView byteOrderMark()
{
    return QByteArrayView("\xEF\xBB\xBF", 3);
}

FileEncoding detectEncoding(QByteArrayView bytes)
{
    if (bytes.startsWith(byteOrderMark()))
        return FileEncoding::Utf8WithBom;
    bool ascii = true;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    // Plain ASCII reads the same either way; calling it Windows-1251 lets the document keep the
    // original bytes of its lines.
    if (ascii)
        return FileEncoding::Cp1251;
    // Stateless makes a sequence cut off at the very end an error too, instead of a wait for more
    // input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    return decoder.hasError() ? FileEncoding::Cp1251 : FileEncoding::Utf8;
}

QString decodeText(QByteArrayView bytes, FileEncoding encoding)
{
    if (encoding == FileEncoding::Cp1251)
        return text::decodeCp1251(bytes);
    return QString::fromUtf8(bytes);
}

} // namespace ini
