#pragma once

#include "platform/dataset/dataset.h"

#include <memory>
#include <utility>

namespace db {
class Attachment;
class Statement;
class Transaction;
} // namespace db

namespace dataset {

// A SELECT on the database, read-only, its rows fetched in chunks as the cursor or a view needs
// them; last(), recordCount() and a locate past the fetched rows fetch the rest.
// Parameters (":NAME") keep their values over a close and reopen, and over a new SQL text for the
// names it still has. A master-detail link is a BeforeOpen handler that sets the parameters.
class QueryDataSet : public DataSet {
    Q_OBJECT
public:
    static constexpr int DefaultChunkSize = 1000;

    QueryDataSet(db::Attachment& attachment, db::Transaction& transaction, QObject* parent = nullptr);
    ~QueryDataSet() override;

    // Closes and unprepares the query.
    void setSql(const QString& sql);
    QString sql() const { return m_sql; }
    void setChunkSize(int rows);
    int chunkSize() const { return m_chunkSize; }
    db::Transaction& transaction() const { return m_transaction; }

    // Parameter names without repeats, upper case, in order of first appearance.
    QStringList paramNames() const;
    bool hasParam(const QString& name) const;
    // Throws DataSetError for a name the SQL does not have. A parameter never set is NULL.
    void setParam(const QString& name, const db::Value& value);
    db::Value param(const QString& name) const;

    // Prepares the statement and makes the fields from its columns (kept, with what was set on
    // them, while the columns stay the same).
    void prepare();
    void unprepare();
    bool isPrepared() const;
    // Close and open again, with the same parameters.
    void reopen();

    bool canFetchMore() const override;

protected:
    void doOpen() override;
    void doClose() override;
    bool fetchChunk() override;

private:
    qsizetype paramIndex(const QString& name) const;

    db::Attachment& m_attachment;
    db::Transaction& m_transaction;
    std::unique_ptr<db::Statement> m_statement;
    QString m_sql;
    std::vector<std::pair<QString, db::Value>> m_params;
    int m_chunkSize = DefaultChunkSize;
    bool m_exhausted = true;
};

} // namespace dataset
