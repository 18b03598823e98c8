#pragma once

#include "platform/db/status.h"

#include <QByteArray>
#include <functional>

// Internal to the database layer: the segments of an open blob read to its end.
namespace db::detail {

// One call of the client library's segment read: fills the buffer, sets the length and returns
// 0 (a whole segment), isc_segment (part of a longer one), isc_segstr_eof (the end) or an error.
using SegmentReader = std::function<ISC_STATUS(Status& status, unsigned short& length, char* buffer,
                                               unsigned short size)>;

// Every byte up to the end. Any other answer is a database error: a blob never comes back cut short.
QByteArray readSegments(const SegmentReader& read);

} // namespace db::detail
