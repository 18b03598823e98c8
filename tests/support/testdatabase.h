#pragma once

#include "platform/db/attachment.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace testing_support {

// A fresh database made from data/sql.txt, in a temporary folder of its own. The schema is
// built once per test program and copied, so every fixture starts from a new file.
class TestDatabase {
public:
    TestDatabase();
    QString folder() const { return m_dir.path(); }
    QString path() const { return m_path; }
    db::ConnectionParams params() const;

    static QString schemaScriptPath();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

using Params = std::initializer_list<std::pair<const char*, db::Value>>;

// A test with a fresh database attached, a read and a write transaction, and short helpers.
class DatabaseTest : public ::testing::Test {
protected:
    DatabaseTest();

    // Runs a statement in the write transaction and commits it.
    void exec(const QString& sql, Params params = {});
    // The first column of the first row, read in a transaction of its own.
    db::Value scalar(const QString& sql, Params params = {});
    // Every row of a query.
    std::vector<std::vector<db::Value>> rows(const QString& sql, Params params = {});

    TestDatabase database;
    db::Attachment attachment;
    db::Transaction reading{attachment, db::TransactionOptions::reading()};
    db::Transaction writing{attachment, db::TransactionOptions::writing()};
};

} // namespace testing_support
