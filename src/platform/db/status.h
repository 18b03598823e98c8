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
// The same for an attach or a create: the file name inside the message comes back in UTF-8, as
// it was sent, and the rest in the connection's character set.
void check(const Status& status, const QString& database);

} // namespace db::detail
