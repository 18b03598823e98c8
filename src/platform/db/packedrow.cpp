#include "platform/db/packedrow.h"

#include "platform/text/cp1251.h"

#include <cstring>

namespace db {

namespace {

enum Kind : std::uint8_t { Null, Integer, Double, Stamp, InvalidStamp, Cp1251, Utf16 };

// The block: column count, text bytes, a kind per column, the slotArea from the next multiple of
// eight, then the texts.
constexpr std::size_t HeaderBytes = 8;

std::size_t slotsOffset(std::uint32_t count) { return (HeaderBytes + count + 7) & ~std::size_t(7); }

struct Layout {
    std::uint32_t count = 0;
    std::uint32_t textBytes = 0;
    const std::uint8_t* kinds = nullptr;
    const std::uint8_t* slotArea = nullptr;
    const std::uint8_t* texts = nullptr;

    explicit Layout(const std::uint8_t* block)
    {
        if (!block)
            return;
        std::memcpy(&count, block, 4);
        std::memcpy(&textBytes, block + 4, 4);
        kinds = block + HeaderBytes;
        slotArea = block + slotsOffset(count);
        texts = slotArea + std::size_t(count) * 8;
    }
    std::size_t total() const { return kinds ? std::size_t(texts - (kinds - HeaderBytes)) + textBytes : 0; }
    std::uint64_t slot(int column) const
    {
        std::uint64_t s;
        std::memcpy(&s, slotArea + std::size_t(column) * 8, 8);
        return s;
    }
};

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
    if (this != &other)
        *this = PackedRow(other);
    return *this;
}

int PackedRow::columnCount() const { return int(Layout(m_block.get()).count); }

std::size_t PackedRow::byteSize() const { return Layout(m_block.get()).total(); }

Value PackedRow::value(int column) const
{
    const Layout layout(m_block.get());
    if (column < 0 || std::uint32_t(column) >= layout.count)
        return {};
    const std::uint64_t slot = layout.slot(column);
    switch (layout.kinds[column]) {
    case Integer:
        return Value(std::int64_t(slot));
    case Double: {
        double d;
        std::memcpy(&d, &slot, 8);
        return Value(d);
    }
    case Stamp: {
        const auto combined = std::int64_t(slot);
        const std::int64_t day = combined / Timestamp::TicksPerDay;
        return Value(Timestamp(QDate::fromJulianDay(day), combined - day * Timestamp::TicksPerDay));
    }
    case InvalidStamp:
        return Value(Timestamp());
    case Cp1251:
        return Value(text::decodeCp1251(QByteArrayView(layout.texts + (slot >> 32), qsizetype(slot & 0xFFFFFFFF))));
    case Utf16:
        return Value(QString(reinterpret_cast<const QChar*>(layout.texts + (slot >> 32)), qsizetype(slot & 0xFFFFFFFF)));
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

void PackedRowBuilder::addSlot(std::uint8_t kind, std::uint64_t slot)
{
    m_kinds.push_back(kind);
    m_slots.push_back(slot);
}

void PackedRowBuilder::addNull() { addSlot(Null, 0); }

void PackedRowBuilder::addInteger(std::int64_t value) { addSlot(Integer, std::uint64_t(value)); }

void PackedRowBuilder::addDouble(double value)
{
    std::uint64_t slot;
    std::memcpy(&slot, &value, 8);
    addSlot(Double, slot);
}

void PackedRowBuilder::addTimestamp(const Timestamp& value)
{
    // Days and ticks in one number; the server's ticks of a day always stay below a day.
    if (!value.isValid() || value.ticksOfDay() < 0 || value.ticksOfDay() >= Timestamp::TicksPerDay) {
        addSlot(InvalidStamp, 0);
        return;
    }
    addSlot(Stamp, std::uint64_t(value.date().toJulianDay() * Timestamp::TicksPerDay + value.ticksOfDay()));
}

std::uint64_t PackedRowBuilder::textSlot(std::size_t bytes, std::uint32_t length, std::size_t alignment)
{
    std::size_t offset = m_texts.size();
    offset = (offset + alignment - 1) & ~(alignment - 1);
    m_texts.resize(offset + bytes);
    return (std::uint64_t(offset) << 32) | length;
}

void PackedRowBuilder::addText(QStringView text)
{
    const std::size_t bytes = std::size_t(text.size()) * sizeof(QChar);
    const std::uint64_t slot = textSlot(bytes, std::uint32_t(text.size()), alignof(QChar));
    if (bytes)
        std::memcpy(m_texts.data() + (slot >> 32), text.data(), bytes);
    addSlot(Utf16, slot);
}

void PackedRowBuilder::addCp1251(QByteArrayView bytes)
{
    const std::uint64_t slot = textSlot(std::size_t(bytes.size()), std::uint32_t(bytes.size()), 1);
    if (!bytes.isEmpty())
        std::memcpy(m_texts.data() + (slot >> 32), bytes.data(), std::size_t(bytes.size()));
    addSlot(Cp1251, slot);
}

void PackedRowBuilder::add(const Value& value)
{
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
    const auto count = std::uint32_t(m_kinds.size());
    const std::size_t slotArea = slotsOffset(count);
    const std::size_t texts = slotArea + std::size_t(count) * 8;
    auto block = std::make_unique_for_overwrite<std::uint8_t[]>(texts + m_texts.size());
    const auto textBytes = std::uint32_t(m_texts.size());
    std::memcpy(block.get(), &count, 4);
    std::memcpy(block.get() + 4, &textBytes, 4);
    std::memcpy(block.get() + HeaderBytes, m_kinds.data(), count);
    std::memset(block.get() + HeaderBytes + count, 0, slotArea - HeaderBytes - count);
    std::memcpy(block.get() + slotArea, m_slots.data(), std::size_t(count) * 8);
    if (!m_texts.empty())
        std::memcpy(block.get() + texts, m_texts.data(), m_texts.size());
    m_kinds.clear();
    m_slots.clear();
    m_texts.clear();
    return PackedRow(std::move(block));
}

} // namespace db
