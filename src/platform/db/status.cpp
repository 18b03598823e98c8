#include "platform/db/status.h"

#include "platform/db/databaseerror.h"
#include "platform/text/cp1251.h"

namespace db::detail {

QByteArray encodeText(const QString& value)
{
    qsizetype bad = 0;
    auto bytes = text::encodeCp1251(value, &bad);
    if (!bytes)
        throw UsageError(text::describeUnencodable(value, bad));
    return *bytes;
}

void check(const Status& status)
{
    if (!status.failed())
        return;
    QByteArray text;
    char buffer[1024];
    const ISC_STATUS* cursor = status.vector;
    bool first = true;
    while (fb_interpret(buffer, sizeof buffer, &cursor)) {
        if (!first)
            text += '\n';
        text += buffer;
        first = false;
    }
    const int sqlCode = static_cast<int>(isc_sqlcode(status.vector));
    // Names and values inside the message come in the connection's character set.
    throw DatabaseError(text::decodeCp1251(text), sqlCode, long(status.vector[1]));
}

} // namespace db::detail
