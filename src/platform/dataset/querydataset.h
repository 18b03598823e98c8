#pragma once

#include "platform/dataset/dataset.h"

#include <memory>
#include <optional>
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
    // About a screen of a journal: what is shown first comes without waiting for a whole chunk.
    static constexpr int DefaultFirstChunkSize = 50;

    QueryDataSet(db::Attachment& attachment, db::Transaction& transaction, QObject* parent = nullptr);
    ~QueryDataSet() override;

    // Closes and unprepares the query.
    void setSql(const QString& sql);
    QString sql() const { return m_sql; }
    // Every chunk, the first included; setFirstChunkSize() afterwards gives the first its own.
    void setChunkSize(int rows);
    int chunkSize() const { return m_chunkSize; }
    void setFirstChunkSize(int rows);
    int firstChunkSize() const { return m_firstChunkSize; }
    // The first chunk is then the rows shown and two more (the view full and the row below it
    // there, so it asks for no second chunk yet), at most the first chunk's size.
    void setRowsShown(int rows) override;
    int firstChunkRows() const;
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

    // Opens on a record far into the list without fetching the rows before it: tailSql gives the
    // rows from the record on, headSql those before it (fetched at once when they are asked for);
    // both give the list's columns in its order. Each takes the list's parameters it names, then
    // its own. The record is current; a reopen opens the whole list again.
    struct Split {
        QString tailSql;
        QString headSql;
        std::vector<std::pair<QString, db::Value>> tailParams;
        std::vector<std::pair<QString, db::Value>> headParams;
    };
    void openSplit(const Split& split);

    bool canFetchMore() const override;
    bool canFetchBefore() const override;

    db::Attachment& attachment() const { return m_attachment; }

protected:
    void doOpen() override;
    void doClose() override;
    bool fetchChunk() override;
    void fetchHead() override;

private:
    qsizetype paramIndex(const QString& name) const;
    // Prepared on this dataset's transaction, the list's parameters and the given ones bound, run.
    std::unique_ptr<db::Statement> runStatement(const QString& sql,
                                                const std::vector<std::pair<QString, db::Value>>& params) const;

    db::Attachment& m_attachment;
    db::Transaction& m_transaction;
    std::unique_ptr<db::Statement> m_statement;
    // The rows from a record on, while the dataset is open split; m_statement otherwise.
    std::unique_ptr<db::Statement> m_tail;
    db::Statement* m_cursor = nullptr;
    std::optional<Split> m_pendingSplit;
    std::optional<Split> m_split; // while the rows before the record are still to come
    QString m_sql;
    std::vector<std::pair<QString, db::Value>> m_params;
    int m_chunkSize = DefaultChunkSize;
    int m_firstChunkSize = DefaultFirstChunkSize;
    int m_rowsShown = 0;
    bool m_exhausted = true;
    bool m_firstChunk = false;
};

} // namespace dataset
