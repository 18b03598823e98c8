/*
 * Gives each test its own database file by copying a template, which is built from the schema
 * script when missing and then cached in the system's temporary folder. DatabaseTest attaches to
 * the copy: exec() commits its work at once, and rows() opens a new reading transaction for each
 * query, so it sees what earlier exec() calls committed. scalar() goes through rows() and keeps
 * the first value.
 */
#include "support/testdatabase.h"

#include "data/databasecreation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <unistd.h>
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

// Building the schema takes seconds, and every test runs in a process of its own: the schema
// is built once per version of the script and kept in the temporary folder for the next ones.
QString templateDatabase()
{
    static QString path;
    static std::once_flag once;
    std::call_once(once, [] {
        QFile script(TestDatabase::schemaScriptPath());
        if (!script.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "cannot read " << script.fileName().toStdString();
        const QByteArray hash = QCryptographicHash::hash(script.readAll(), QCryptographicHash::Sha1).toHex();
        // The user id keeps users of one machine apart, and the first 16 hex digits of the
        // script's hash give a changed script a new name, hence a new build.
        const QString base = QDir::temp().filePath(
            QStringLiteral("kvx-schema-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash.left(16))));
        path = base + QStringLiteral(".fdb");
        // call_once covers only the threads of this process; the lock file makes other test
        // processes wait while one builds, and they then find the finished template.
        QLockFile lock(base + QStringLiteral(".lock"));
        // Zero turns off expiry by age, so a slow build does not lose its lock to a waiting
        // process.
        lock.setStaleLockTime(0);
        lock.lock();
        if (QFile::exists(path))
            return;
        const QString building = base + QStringLiteral(".building.fdb");
        // An interrupted or failed build can leave this file behind, and creation has to start
        // from nothing.
        QFile::remove(building);
        const auto failures = data::createDatabaseFromScript(paramsFor(building), TestDatabase::schemaScriptPath());
        for (const auto& f : failures)
            ADD_FAILURE() << "schema statement failed: " << f.message.toStdString() << "\n"
                          << f.statement.toStdString();
        // The final name appears only after a build without failures, which is why its mere
        // existence is enough for the check above. After a failure this process goes on with the
        // incomplete file, and a later process builds again.
        if (failures.empty())
            QFile::rename(building, path);
        else
            path = building;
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

// Members are constructed before this body runs, so both transactions are created on an attachment
// that is not yet connected.
DatabaseTest::DatabaseTest() { attachment.attach(database.params()); }

void DatabaseTest::exec(const QString& sql, Params params)
{
    db::TransactionGuard guard(writing);
    db::Statement statement(attachment, writing);
    statement.prepare(sql);
    bind(statement, params);
    statement.execute();
    // Reached only if nothing above threw, so a failed statement is not committed.
    guard.commit();
}

db::Value DatabaseTest::scalar(const QString& sql, Params params)
{
    auto all = rows(sql, params);
    // No row, or a row without columns, yields a default-constructed value instead of a failure.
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
