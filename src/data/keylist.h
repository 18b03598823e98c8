#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace data {

// The integer keys of the records a command works on, as a grid's selection gives them.
using KeyList = std::vector<int>;

// Firebird 3 takes at most 1,500 values in one IN list; a statement over more keys runs once per
// chunk of this many.
inline constexpr int KeysPerStatement = 1000;

// The keys as comma-separated texts for "IN (...)", at most `perChunk` keys each, in the order
// given; no chunk for no keys. Made of integers only, so nothing typed can reach the statement.
// One statement over a key list: head + keys + tail, run once per chunk of keys.
struct KeyStatement {
    QString head;
    QString tail = QStringLiteral(")");
    friend bool operator==(const KeyStatement&, const KeyStatement&) = default;
};

QStringList keyListChunks(const KeyList& keys, int perChunk = KeysPerStatement);

} // namespace data
