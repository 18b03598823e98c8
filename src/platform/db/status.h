#pragma once

#include <QByteArray>
#include <QString>
#include <ibase.h>

// Internal to the database layer: turning the client library's status vector into exceptions.
namespace db::detail {

struct Status {
    ISC_STATUS_ARRAY vector = {};
    ISC_STATUS* operator&() { return vector; }
    bool failed() const { return vector[0] == 1 && vector[1] != 0; }
};

// Text for the client library in Windows-1251; a character it lacks is refused with UsageError.
QByteArray encodeText(const QString& text);

// Throws DatabaseError with the server's message when the status vector holds an error.
void check(const Status& status);

} // namespace db::detail
