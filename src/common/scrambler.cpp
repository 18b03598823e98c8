/*
 * Scrambles text to hexadecimal and back by XORing each byte with one byte of a running state that
 * starts from the three keys. For each byte both directions take the mask first and feed the
 * scrambled byte afterwards, so their states pass through the same values; swapping those two
 * steps on one side would break the round trip. DecryptText is TryDecryptText with the empty
 * result turned into an exception.
 */
#include "common/scrambler.h"

#include "platform/text/cp1251.h"
#include "platform/text/parsetext.h"

#include <QByteArray>
#include <cstdint>

namespace {

// The running state; unsigned, so that its arithmetic wraps modulo 2^32.
class ScramblerState {
public:
    // Negative keys convert modulo 2^32, so -1 becomes 4294967295 and every int is accepted.
    explicit ScramblerState(const common::ScramblerKeys& keys)
        : m_state(std::uint32_t(keys.startKey))
        , m_multiplier(std::uint32_t(keys.multiplier))
        , m_addend(std::uint32_t(keys.addend))
    {
    }

    // Takes bits 8 to 15 of the state: 0x00031234 gives the mask 0x12.
    std::uint8_t mask() const { return std::uint8_t(m_state >> 8); }

    // Both directions feed the state with the scrambled byte, so each undoes the other.
    void feed(std::uint8_t scrambled) { m_state = (m_state + scrambled) * m_multiplier + m_addend; }

private:
    std::uint32_t m_state;
    std::uint32_t m_multiplier;
    std::uint32_t m_addend;
};

// Accepts both letter cases, although EncryptText writes upper case; -1 marks a character that is
// no digit.
int hexDigitValue(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

} // namespace

QString EncryptText(const QString& text, const common::ScramblerKeys& keys)
{
    qsizetype badPosition = 0;
    const std::optional<QByteArray> plain = text::encodeCp1251(text, &badPosition);
    if (!plain)
        throw text::ConvertError(text::describeUnencodable(text, badPosition));
    ScramblerState state(keys);
    QByteArray scrambled;
    scrambled.reserve(plain->size());
    for (const char byte : *plain) {
        const auto c = std::uint8_t(std::uint8_t(byte) ^ state.mask());
        scrambled.append(char(c));
        state.feed(c);
    }
    return QString::fromLatin1(scrambled.toHex().toUpper());
}

std::optional<QString> TryDecryptText(const QString& hex, const common::ScramblerKeys& keys)
{
    ScramblerState state(keys);
    QByteArray plain;
    plain.reserve(hex.size() / 2);
    // The bound i + 1 keeps the second digit of a pair inside the text: "4A7" gives the single
    // byte 0x4A, and an empty text gives none.
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int high = hexDigitValue(hex[i]);
        const int low = hexDigitValue(hex[i + 1]);
        // One bad digit discards the bytes already decoded, so the caller gets no partial text.
        if (high < 0 || low < 0)
            return std::nullopt;
        const auto c = std::uint8_t(high * 16 + low);
        plain.append(char(c ^ state.mask()));
        state.feed(c);
    }
    return text::decodeCp1251(plain);
}

QString DecryptText(const QString& hex, const common::ScramblerKeys& keys)
{
    if (std::optional<QString> plain = TryDecryptText(hex, keys))
        return *std::move(plain);
    // The value itself stays out of the message: it is a password, if only a scrambled one.
    throw text::ConvertError(QStringLiteral("Збережене значення не є правильним зашифрованим текстом."));
}
