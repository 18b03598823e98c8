#include "support/testdatabase.h"

#include "data/databasecreation.h"

#include <QFile>
#include <mutex>

namespace testing_support {

namespace {

db::ConnectionParams paramsFor(const QString& path)
{
    db::ConnectionParams p;
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    return p;
}

QString templateDatabase()
{
    static QTemporaryDir dir;
    static QString path;
    static std::once_flag once;
    std::call_once(once, [] {
        path = dir.filePath(QStringLiteral("template.fdb"));
        const auto failures = data::createDatabaseFromScript(paramsFor(path), TestDatabase::schemaScriptPath());
        for (const auto& f : failures)
            ADD_FAILURE() << "schema statement failed: " << f.message.toStdString() << "\n"
                          << f.statement.toStdString();
    });
    return path;
}

void bind(db::Statement& statement, Params params)
{
    for (const auto& [name, value] : params)
        statement.setParameter(QString::fromUtf8(name), value);
}

} // namespace

TestDatabase::TestDatabase()
{
    m_path = m_dir.filePath(QStringLiteral("test.fdb"));
    if (!QFile::copy(templateDatabase(), m_path))
        ADD_FAILURE() << "cannot copy the template database";
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

db::ConnectionParams TestDatabase::params() const { return paramsFor(m_path); }

QString TestDatabase::schemaScriptPath() { return QStringLiteral(KVX_SOURCE_DIR "/data/sql.txt"); }

DatabaseTest::DatabaseTest() { attachment.attach(database.params()); }

void DatabaseTest::exec(const QString& sql, Params params)
{
    db::TransactionGuard guard(writing);
    db::Statement statement(attachment, writing);
    statement.prepare(sql);
    bind(statement, params);
    statement.execute();
    guard.commit();
}

db::Value DatabaseTest::scalar(const QString& sql, Params params)
{
    auto all = rows(sql, params);
    return all.empty() || all.front().empty() ? db::Value() : all.front().front();
}

std::vector<std::vector<db::Value>> DatabaseTest::rows(const QString& sql, Params params)
{
    db::Transaction transaction(attachment, db::TransactionOptions::reading());
    db::Statement statement(attachment, transaction);
    statement.prepare(sql);
    bind(statement, params);
    statement.execute();
    std::vector<std::vector<db::Value>> result;
    while (statement.fetch())
        result.push_back(statement.row());
    return result;
}

} // namespace testing_support
