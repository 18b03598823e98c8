#include "platform/db/status.h"

#include "platform/db/databaseerror.h"
#include "platform/text/cp1251.h"

#include <vector>

namespace db::detail {

QByteArray encodeText(const QString& value)
{
    qsizetype bad = 0;
    auto bytes = text::encodeCp1251(value, &bad);
    if (!bytes)
        throw UsageError(text::describeUnencodable(value, bad));
    return *bytes;
}

namespace {

// The error codes of the status vector, in order; the warnings after them are not errors.
std::vector<long> errorCodes(const Status& status)
{
    std::vector<long> codes;
    const ISC_STATUS* p = status.vector;
    const ISC_STATUS* end = status.vector + ISC_STATUS_LENGTH;
    while (p < end && *p != isc_arg_end && *p != isc_arg_warning) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds && p < end)
            codes.push_back(long(*p));
        p += kind == isc_arg_cstring ? 2 : 1;
    }
    return codes;
}

} // namespace

void check(const Status& status) { check(status, QString()); }

void check(const Status& status, const QString& database)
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
    // Names and values inside the message come in the connection's character set, the file
    // name as it was sent: the path after "host:" through a server, the whole name otherwise.
    const qsizetype colon = database.indexOf(u':');
    const QString path = colon > 1 ? database.mid(colon + 1) : database;
    const QByteArray pathBytes = path.toUtf8();
    QString message;
    qsizetype at = 0;
    qsizetype found = pathBytes.isEmpty() ? -1 : text.indexOf(pathBytes);
    while (found >= 0) {
        message += text::decodeCp1251(QByteArrayView(text).sliced(at, found - at)) + path;
        at = found + pathBytes.size();
        found = text.indexOf(pathBytes, at);
    }
    message += text::decodeCp1251(QByteArrayView(text).sliced(at));
    throw DatabaseError(message, sqlCode, long(status.vector[1]), errorCodes(status));
}

} // namespace db::detail
