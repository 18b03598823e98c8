/*
 * Reads and writes a list of text lines as a file: loading detects the encoding and takes any
 * common line break, while saving produces Windows-1251 with CR LF.
 */
#include "data/exportformatfile.h"

#include "platform/ini/fileencoding.h"
#include "platform/text/cp1251.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <stdexcept>

namespace data {

namespace {

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

} // namespace

bool loadExportFormat(const QString& fileName, QStringList& lines)
{
    QFile file(fileName);
    // A missing file is a plain false with lines untouched; one that exists but cannot be opened
    // throws.
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Не вдалося прочитати файл %1: %2").arg(fileName, file.errorString()));
    QByteArray bytes = file.readAll();
    const ini::FileEncoding encoding = ini::detectEncoding(bytes);
    // Left in, the mark would become part of the first line.
    if (encoding == ini::FileEncoding::Utf8WithBom)
        bytes.remove(0, ini::byteOrderMark().size());
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList read = ini::decodeText(bytes, encoding).split(lineBreak);
    // The break after the last line starts no line of its own.
    if (!read.isEmpty() && read.back().isEmpty())
        read.removeLast();
    lines = read;
    return true;
}

void saveExportFormat(const QString& fileName, const QStringList& lines)
{
    QString text;
    // Every line gets a break, the last too, matching the one loadExportFormat drops, so a
    // trailing empty line survives saving and loading.
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    qsizetype bad = 0;
    // Encoded before the file is opened, so unencodable text throws with the old file intact.
    const std::optional<QByteArray> bytes = text::encodeCp1251(text, &bad);
    if (!bytes)
        fail(QStringLiteral("Шаблон експорту не збережено. %1").arg(text::describeUnencodable(text, bad)));
    // QSaveFile replaces the target only on commit.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit())
        fail(QStringLiteral("Не вдалося записати файл %1: %2").arg(fileName, file.errorString()));
}

} // namespace data
