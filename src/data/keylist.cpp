/*
 * Cuts a key list into comma-joined texts: at two keys per chunk, 7, 8, 9 gives "7,8" and "9".
 */
#include "data/keylist.h"

#include <algorithm>

namespace data {

QStringList keyListChunks(const KeyList& keys, int perChunk)
{
    // With a step of 0 the loop would never advance.
    perChunk = std::max(perChunk, 1);
    QStringList chunks;
    for (size_t start = 0; start < keys.size(); start += size_t(perChunk)) {
        const size_t end = std::min(keys.size(), start + size_t(perChunk));
        QString chunk;
        for (size_t i = start; i < end; ++i) {
            if (i > start)
                chunk += u',';
            chunk += QString::number(keys[i]);
        }
        chunks << chunk;
    }
    return chunks;
}

} // namespace data
