#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The database and the settings file speak Windows-1251.
namespace text {

QString decodeCp1251(QByteArrayView bytes);
// Refuses text with a character Windows-1251 has no byte for, and tells where it stands.
std::optional<QByteArray> encodeCp1251(QStringView text, qsizetype* badPosition = nullptr);
// For texts that are never stored (log lines, messages): such characters become '?'.
QByteArray encodeCp1251Lossy(QStringView text);
// The user's message for a character that cannot be stored.
QString describeUnencodable(QStringView text, qsizetype position);

} // namespace text
