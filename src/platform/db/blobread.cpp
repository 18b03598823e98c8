#include "platform/db/blobread.h"

namespace db::detail {

QByteArray readSegments(const SegmentReader& read)
{
    QByteArray bytes;
    char segment[8192];
    for (;;) {
        Status status;
        unsigned short length = 0;
        const ISC_STATUS rc = read(status, length, segment, sizeof segment);
        if (rc == isc_segstr_eof)
            return bytes;
        if (rc != 0 && rc != isc_segment) {
            check(status);
            // An error code without a status vector: still no shortened text.
            Status unknown;
            unknown.vector[0] = isc_arg_gds;
            unknown.vector[1] = rc;
            check(unknown);
        }
        bytes.append(segment, length);
    }
}

} // namespace db::detail
