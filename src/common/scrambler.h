#pragma once

#include <QString>
#include <optional>

namespace common {

// The three integers of the scrambler. What one side scrambles only the same three read back; the
// installation settings give them.
struct ScramblerKeys {
    int startKey = 0;
    int multiplier = 0;
    int addend = 0;
};

} // namespace common

// The database login and password are kept in the settings file scrambled: the Windows-1251 bytes of
// the text, each mixed with a running 32-bit state, written as upper-case hexadecimal, two digits a byte.
// It keeps them from being read at a glance; it is no cipher.

// Throws text::ConvertError for a character Windows-1251 lacks, which the Windows build could not read.
QString EncryptText(const QString& text, const common::ScramblerKeys& keys);
// A single digit left over at the end is ignored. Throws text::ConvertError for a pair of characters
// that is not hexadecimal.
QString DecryptText(const QString& hex, const common::ScramblerKeys& keys);
// The same, but nothing for a value that is not scrambled text (edited by hand, say), so that the
// caller can fall back to its default.
std::optional<QString> TryDecryptText(const QString& hex, const common::ScramblerKeys& keys);
