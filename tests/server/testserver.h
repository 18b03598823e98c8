#pragma once

#include "platform/db/attachment.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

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

// A statement run and committed in a write transaction of its own, exactly as written.
inline void exec(db::Attachment& attachment, const QString& sql)
{
    db::Transaction writing(attachment, db::TransactionOptions::writing());
    db::Statement statement(attachment, writing);
    statement.prepare(sql, db::ParameterMode::Raw);
    statement.execute();
    writing.commit();
}

// The integer of the first row's first column, read in a transaction of its own; -1 for no row.
inline int scalar(db::Attachment& attachment, const QString& sql)
{
    db::Transaction reading(attachment, db::TransactionOptions::reading());
    db::Statement select(attachment, reading);
    select.prepare(sql);
    select.execute();
    return select.fetch() ? select.value(0).toInt() : -1;
}

} // namespace testserver

#define SKIP_WITHOUT_TEST_SERVER()                                                                                     \
    if (!testserver::available())                                                                                      \
    GTEST_SKIP() << "no test server"
