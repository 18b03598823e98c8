/*
 * Encodes text for DOS code page 866 one UTF-16 unit at a time, by arithmetic for the ranges that
 * run in order and by lookup for the rest. One character without a byte fails the whole text.
 */
#include "platform/text/cp866.h"

namespace text {

namespace {

// The upper row F0..FF.
constexpr char16_t kUpperRow[16] = {u'Ё', u'ё', u'Є', u'є', u'Ї', u'ї', u'Ў', u'ў',
                                    u'°', u'∙', u'·', u'√', u'№', u'¤', u'■', u'\u00a0'};

std::optional<char> byteOf(char16_t c)
{
    if (c < 0x80)
        return char(c);
    if (c >= u'А' && c <= u'п') // А..Я, а..п: 80..AF
        return char(0x80 + (c - u'А'));
    // The lower-case letters resume at E0, after the box drawing of B0 to DF: т, two after р, is
    // E2.
    if (c >= u'р' && c <= u'я')
        return char(0xE0 + (c - u'р'));
    switch (c) {
    case u'І': return 'I';
    case u'і': return 'i';
    case u'Ґ': return char(0x83); // Г
    case u'ґ': return char(0xA3); // г
    default: break;
    }
    for (int i = 0; i < 16; ++i)
        if (kUpperRow[i] == c)
            return char(0xF0 + i);
    return std::nullopt;
}

} // namespace

// On refusal no partial bytes are returned, and badPosition, which may be null, gets the index in
// UTF-16 units. It is left untouched on success.
std::optional<QByteArray> encodeCp866(QStringView text, qsizetype* badPosition)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const std::optional<char> byte = byteOf(text[i].unicode());
        if (!byte) {
            if (badPosition)
                *badPosition = i;
            return std::nullopt;
        }
        bytes.append(*byte);
    }
    return bytes;
}

} // namespace text
