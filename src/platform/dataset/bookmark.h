#pragma once

#include <cstdint>

namespace dataset {

// A record of one opening of a dataset. It survives moves, inserts, deletes of other records and
// re-sorting, but not a close: after a reopen relocate by key values instead.
class Bookmark {
public:
    Bookmark() = default;
    bool isNull() const { return m_opening == 0; }
    friend bool operator==(const Bookmark&, const Bookmark&) = default;

private:
    friend class DataSet;
    Bookmark(std::uint64_t opening, std::uint64_t record) : m_opening(opening), m_record(record) {}
    std::uint64_t m_opening = 0;
    std::uint64_t m_record = 0;
};

} // namespace dataset
