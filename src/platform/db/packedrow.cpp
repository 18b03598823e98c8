/*
 * Packs a row of values into one block of bytes and unpacks single columns from it on request.
 * PackedRowBuilder gathers kinds and value bytes in two separate lists as the columns are added in
 * order, and take() joins them behind the column count. Reading goes the other way: the kinds say
 * how far to step to reach a value. A row of 7, NULL and a two-byte Windows-1251 text takes 2 + 3
 * + 4 + 0 + 3 = 12 bytes.
 */
#include "platform/db/packedrow.h"

#include "platform/text/cp1251.h"

#include <cstdint>
#include <cstring>

namespace db {

namespace {

// The block: the column count (two bytes), a kind per column, then the values one after the
// other in as few bytes as each takes: none for NULL, four for an integer or a date that fit,
// a length (one byte when the text is shorter than 256, else four) before a text.
enum Kind : std::uint8_t {
    Null,
    Int32,
    Int64,
    Double,
    Day,        // a timestamp at midnight: the Julian day in four bytes
    Stamp,      // days and ticks in eight
    InvalidStamp,
    ShortCp1251,
    Cp1251,
    Utf16
};

constexpr std::size_t HeaderBytes = 2;

// Values follow each other without padding, so a number may start at any address; memcpy reads it
// where a pointer cast would need alignment.
template <typename T>
T readAt(const std::uint8_t* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// The bytes of a value of the kind at the place.
std::size_t sizeOf(std::uint8_t kind, const std::uint8_t* at)
{
    // These sizes must match what the builder appends for each kind. A kind missing here would
    // count as zero bytes, and every column after it would be read from the wrong place.
    switch (kind) {
    case Int32:
    case Day:
        return 4;
    case Int64:
    case Double:
    case Stamp:
        return 8;
    case ShortCp1251:
        return 1 + std::size_t(*at);
    case Cp1251:
        return 4 + std::size_t(readAt<std::uint32_t>(at));
    case Utf16:
        // The stored length counts UTF-16 units, not bytes.
        return 4 + std::size_t(readAt<std::uint32_t>(at)) * sizeof(QChar);
    default:
        // Null and InvalidStamp end here: the kind alone says everything.
        return 0;
    }
}

// A row without a block counts as zero columns, so value() returns an empty value for any index.
std::uint16_t countOf(const std::uint8_t* block) { return block ? readAt<std::uint16_t>(block) : 0; }

} // namespace

PackedRow::PackedRow(const std::vector<Value>& values)
{
    PackedRowBuilder builder;
    for (const Value& value : values)
        builder.add(value);
    *this = builder.take();
}

PackedRow::PackedRow(const PackedRow& other)
{
    if (const std::size_t bytes = other.byteSize()) {
        m_block = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
        std::memcpy(m_block.get(), other.m_block.get(), bytes);
    }
}

PackedRow& PackedRow::operator=(const PackedRow& other)
{
    // The copy is complete before it replaces the old block, so a failed allocation leaves this
    // row as it was.
    if (this != &other)
        *this = PackedRow(other);
    return *this;
}

int PackedRow::columnCount() const { return countOf(m_block.get()); }

std::size_t PackedRow::byteSize() const
{
    const std::uint8_t* block = m_block.get();
    const std::uint16_t count = countOf(block);
    if (!block)
        return 0;
    // The block does not store its own length; it is found by stepping over every value. A block
    // of zero columns still has its two header bytes, while a row without a block has none.
    const std::uint8_t* at = block + HeaderBytes + count;
    for (std::uint16_t i = 0; i < count; ++i)
        at += sizeOf(block[HeaderBytes + i], at);
    return std::size_t(at - block);
}

Value PackedRow::value(int column) const
{
    const std::uint8_t* block = m_block.get();
    const std::uint16_t count = countOf(block);
    if (column < 0 || column >= count)
        return {};
    const std::uint8_t* kinds = block + HeaderBytes;
    const std::uint8_t* at = kinds + count;
    // No offsets are kept, so the values before the column are stepped over one by one, and later
    // columns take longer to reach.
    for (int i = 0; i < column; ++i)
        at += sizeOf(kinds[i], at);
    switch (kinds[column]) {
    case Int32:
        // Widened back to 64 bits, so the reader cannot tell which of the two integer kinds was
        // stored.
        return Value(std::int64_t(readAt<std::int32_t>(at)));
    case Int64:
        return Value(readAt<std::int64_t>(at));
    case Double:
        return Value(readAt<double>(at));
    case Day:
        return Value(Timestamp(QDate::fromJulianDay(readAt<std::int32_t>(at))));
    case Stamp: {
        const auto combined = readAt<std::int64_t>(at);
        // Undoes the builder's day * TicksPerDay + ticks: the quotient is the Julian day, the
        // remainder the ticks within it.
        const std::int64_t day = combined / Timestamp::TicksPerDay;
        return Value(Timestamp(QDate::fromJulianDay(day), combined - day * Timestamp::TicksPerDay));
    }
    case InvalidStamp:
        return Value(Timestamp());
    case ShortCp1251:
        return Value(text::decodeCp1251(QByteArrayView(at + 1, *at)));
    case Cp1251:
        return Value(text::decodeCp1251(QByteArrayView(at + 4, qsizetype(readAt<std::uint32_t>(at)))));
    case Utf16: {
        QString text(qsizetype(readAt<std::uint32_t>(at)), Qt::Uninitialized);
        std::memcpy(text.data(), at + 4, std::size_t(text.size()) * sizeof(QChar));
        return Value(text);
    }
    default:
        return {};
    }
}

std::vector<Value> PackedRow::values() const
{
    std::vector<Value> result;
    const int count = columnCount();
    result.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        result.push_back(value(i));
    return result;
}

void PackedRowBuilder::append(const void* bytes, std::size_t size)
{
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    m_values.insert(m_values.end(), first, first + size);
}

void PackedRowBuilder::addNull() { m_kinds.push_back(Null); }

void PackedRowBuilder::addInteger(std::int64_t value)
{
    // 2147483647 still goes in four bytes; 2147483648 takes eight.
    if (value >= INT32_MIN && value <= INT32_MAX) {
        const auto small = std::int32_t(value);
        m_kinds.push_back(Int32);
        append(&small, sizeof small);
    } else {
        m_kinds.push_back(Int64);
        append(&value, sizeof value);
    }
}

void PackedRowBuilder::addDouble(double value)
{
    m_kinds.push_back(Double);
    append(&value, sizeof value);
}

void PackedRowBuilder::addTimestamp(const Timestamp& value)
{
    // Days and ticks in one number; the server's ticks of a day always stay below a day.
    if (!value.isValid() || value.ticksOfDay() < 0 || value.ticksOfDay() >= Timestamp::TicksPerDay) {
        // A kind of its own keeps an invalid timestamp apart from NULL: it is read back as a
        // default Timestamp.
        m_kinds.push_back(InvalidStamp);
        return;
    }
    const std::int64_t day = value.date().toJulianDay();
    // Midnight of 1 January 2000 is stored as the day number 2451545 in four bytes; any other time
    // of that day takes the eight-byte form.
    if (value.ticksOfDay() == 0 && day >= INT32_MIN && day <= INT32_MAX) {
        const auto small = std::int32_t(day);
        m_kinds.push_back(Day);
        append(&small, sizeof small);
        return;
    }
    const std::int64_t combined = day * Timestamp::TicksPerDay + value.ticksOfDay();
    m_kinds.push_back(Stamp);
    append(&combined, sizeof combined);
}

void PackedRowBuilder::addText(QStringView text)
{
    const auto length = std::uint32_t(text.size());
    m_kinds.push_back(Utf16);
    append(&length, sizeof length);
    append(text.data(), std::size_t(length) * sizeof(QChar));
}

void PackedRowBuilder::addCp1251(QByteArrayView bytes)
{
    // The bytes are stored as they come and decoded only when value() reads them. A text of 255
    // bytes has a one-byte length before it, one of 256 bytes a four-byte length.
    if (bytes.size() < 256) {
        const auto length = std::uint8_t(bytes.size());
        m_kinds.push_back(ShortCp1251);
        append(&length, 1);
    } else {
        const auto length = std::uint32_t(bytes.size());
        m_kinds.push_back(Cp1251);
        append(&length, sizeof length);
    }
    append(bytes.data(), std::size_t(bytes.size()));
}

void PackedRowBuilder::add(const Value& value)
{
    // Text added through here is stored as UTF-16; only addCp1251 produces the one-byte kinds. A
    // value that passes none of the tests is stored as NULL.
    if (value.isInteger())
        addInteger(value.toInt64());
    else if (value.isDouble())
        addDouble(value.toDouble());
    else if (value.isTimestamp())
        addTimestamp(value.toTimestamp());
    else if (value.isText())
        addText(value.toString());
    else
        addNull();
}

PackedRow PackedRowBuilder::take()
{
    const auto count = std::uint16_t(m_kinds.size());
    // The block is left uninitialised because the copies below fill all of it.
    auto block = std::make_unique_for_overwrite<std::uint8_t[]>(HeaderBytes + count + m_values.size());
    std::memcpy(block.get(), &count, HeaderBytes);
    std::memcpy(block.get() + HeaderBytes, m_kinds.data(), count);
    if (!m_values.empty())
        std::memcpy(block.get() + HeaderBytes + count, m_values.data(), m_values.size());
    // Emptied for the next row; clear() keeps the vectors' capacity, so a builder used again
    // seldom has to allocate for them.
    m_kinds.clear();
    m_values.clear();
    return PackedRow(std::move(block));
}

} // namespace db
