#pragma once

#include "platform/db/value.h"

#include <QByteArrayView>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

namespace db {

// A row's values in one block of memory: a kind per column, then each value in as few bytes as
// it takes (none for NULL, four for most integers and dates), texts stored once after their
// length. Text read from the database keeps its Windows-1251 bytes (one per character) and is
// decoded when read; other text is kept as UTF-16. Lists of many thousand rows are held this
// way, so a row costs little more than its data; a value is found by walking the kinds before it.
class PackedRow {
public:
    PackedRow() = default;
    explicit PackedRow(const std::vector<Value>& values);
    PackedRow(const PackedRow& other);
    PackedRow& operator=(const PackedRow& other);
    PackedRow(PackedRow&&) noexcept = default;
    PackedRow& operator=(PackedRow&&) noexcept = default;

    int columnCount() const;
    // NULL past the columns.
    Value value(int column) const;
    std::vector<Value> values() const;
    // The bytes of the block.
    std::size_t byteSize() const;

private:
    friend class PackedRowBuilder;
    explicit PackedRow(std::unique_ptr<std::uint8_t[]> block) : m_block(std::move(block)) {}

    std::unique_ptr<std::uint8_t[]> m_block;
};

// Builds rows one value at a time, in column order; take() hands the row over and starts the next.
class PackedRowBuilder {
public:
    void addNull();
    void addInteger(std::int64_t value);
    void addDouble(double value);
    void addTimestamp(const Timestamp& value);
    void addText(QStringView text);
    void addCp1251(QByteArrayView bytes);
    void add(const Value& value);
    PackedRow take();

private:
    void append(const void* bytes, std::size_t size);

    std::vector<std::uint8_t> m_kinds;
    std::vector<std::uint8_t> m_values;
};

} // namespace db
