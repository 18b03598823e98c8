#pragma once

#include <QString>
#include <QStringList>

namespace db {

// SQL with ":NAME" parameters turned into the server's "?" markers. A name may stand more than
// once; text inside quotes and comments is left alone.
struct ParsedSql {
    QString sql;
    // The name of every marker, in order of appearance, upper case.
    QStringList markers;
};

ParsedSql parseNamedParameters(const QString& sql);

} // namespace db
