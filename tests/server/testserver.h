#pragma once

#include "platform/db/attachment.h"

#include <QDir>
#include <QString>

// The server that tests/server/with_server.sh started for this run.
namespace testserver {

inline bool available() { return !qEnvironmentVariableIsEmpty("KVX_TEST_SERVER"); }

inline QString password() { return qEnvironmentVariable("KVX_TEST_SERVER_PASSWORD"); }

// A file in the folder the server may create databases in.
inline QString path(const QString& file) { return QDir(qEnvironmentVariable("KVX_TEST_SERVER_DIR")).filePath(file); }

// The file through the server, as SYSDBA.
inline db::ConnectionParams params(const QString& file, const QString& password = testserver::password())
{
    db::ConnectionParams p;
    p.database = qEnvironmentVariable("KVX_TEST_SERVER") + u':' + path(file);
    p.user = QStringLiteral("SYSDBA");
    p.password = password;
    return p;
}

} // namespace testserver

#define SKIP_WITHOUT_TEST_SERVER()                                                                                     \
    if (!testserver::available())                                                                                      \
    GTEST_SKIP() << "no test server"
