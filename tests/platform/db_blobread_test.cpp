/*
 * Feeds the blob segment loop with scripted answers in place of a server's, so its joining of
 * text, its end and its failure can be checked without a database. The tests list the answers in
 * the order the loop will ask for them.
 */
#include "platform/db/blobread.h"
#include "platform/db/databaseerror.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// One answer of the segment read: its code, the bytes it gives and whether it fills the status.
struct Answer {
    ISC_STATUS rc;
    const char* bytes;
    bool statusFilled;
};

// The reader keeps its own copy of the answers and a mutable index, so it serves one read. A loop
// that asks again after the last answer makes at() throw std::out_of_range.
db::detail::SegmentReader replaying(std::vector<Answer> answers)
{
    return [answers, next = size_t(0)](db::detail::Status& status, unsigned short& length, char* buffer,
                                       unsigned short) mutable {
        const Answer a = answers.at(next++);
        length = static_cast<unsigned short>(std::strlen(a.bytes));
        // The buffer's size is not looked at, so scripted texts must stay short.
        std::memcpy(buffer, a.bytes, length);
        if (a.statusFilled) {
            status.vector[0] = isc_arg_gds;
            status.vector[1] = a.rc;
            status.vector[2] = isc_arg_end;
        }
        return a.rc;
    };
}

TEST(BlobRead, SegmentsAreReadToTheEnd)
{
    EXPECT_EQ(db::detail::readSegments(replaying({{isc_segment, "Ґан", false}, {0, "ок", false},
                                                  {isc_segstr_eof, "", false}})),
              QByteArray("Ґанок"));
    EXPECT_EQ(db::detail::readSegments(replaying({{isc_segstr_eof, "", false}})), QByteArray());
}

TEST(BlobRead, AFailedReadIsADatabaseErrorNeverAShortenedText)
{
    for (const bool statusFilled : {true, false}) {
        SCOPED_TRACE(statusFilled ? "with the server's status" : "with the code alone");
        // Text has already arrived when the failure comes. With statusFilled false the status
        // vector is left alone and the returned code is the one sign of the error.
        EXPECT_THROW(db::detail::readSegments(replaying({{isc_segment, "перша частина", false},
                                                         {isc_bad_segstr_handle, "", statusFilled}})),
                     db::DatabaseError);
    }
}

} // namespace
