#pragma once

#include "platform/db/columninfo.h"
#include "platform/db/value.h"

#include <QString>
#include <QStringList>
#include <ibase.h>
#include <memory>
#include <vector>

namespace db {

class Attachment;
class PackedRow;
class PackedRowBuilder;
class Transaction;

enum class ParameterMode {
    Named, // ":NAME" parameters are parsed and bound by name
    Raw    // the text goes to the server unchanged (scripts, trigger bodies)
};

enum class StatementKind { Select, Insert, Update, Delete, ExecProcedure, Ddl, Other };

// One prepared statement on an attachment, executed in a transaction.
// A SELECT yields rows through fetch(); a statement with RETURNING and EXECUTE PROCEDURE yield
// their one row right after execute() (and through one fetch(), so callers can treat them alike).
class Statement {
public:
    Statement(Attachment& attachment, Transaction& transaction);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void prepare(const QString& sql, ParameterMode mode = ParameterMode::Named);
    bool isPrepared() const;
    // Frees the prepared statement, e.g. before its attachment goes away.
    void unprepare() { free(); }
    QString sql() const { return m_sql; }
    StatementKind kind() const { return m_kind; }
    void setTransaction(Transaction& transaction);
    Transaction& transaction() const { return *m_transaction; }

    // Parameter names without repeats, in order of first appearance.
    QStringList parameterNames() const;
    bool hasParameter(const QString& name) const;
    // Binds every marker of that name. Text with a character Windows-1251 lacks is refused.
    void setParameter(const QString& name, const Value& value);
    void setParameter(int index, const Value& value);
    void clearParameters();

    // Runs the statement, starting the transaction when it is not running.
    void execute();
    // The next row; false once the rows are exhausted (the cursor is closed then).
    bool fetch();
    bool isOpen() const { return m_cursorOpen || m_singletonPending; }
    void close();
    // Rows inserted, updated or deleted by the last execute().
    int rowsAffected();

    int columnCount() const { return int(m_columns.size()); }
    const ColumnInfo& column(int index) const { return m_columns.at(index); }
    int columnIndex(const QString& alias) const;
    Value value(int index) const;
    Value value(const QString& alias) const;
    std::vector<Value> row() const;
    // The current row in one block, built with the caller's builder (kept between rows).
    PackedRow packedRow(PackedRowBuilder& builder) const;

private:
    struct Buffers;
    void free();
    void describe();
    void bindInputs();
    Value readColumn(int index) const;
    template <typename Reader>
    auto readColumnInto(int index, Reader& reader) const;
    QByteArray readBlob(const ISC_QUAD& id) const;
    void require(bool condition, const char* what) const;

    Attachment& m_attachment;
    Transaction* m_transaction;
    isc_stmt_handle m_handle = 0;
    QString m_sql;
    StatementKind m_kind = StatementKind::Other;
    QStringList m_markers;
    std::vector<Value> m_values; // per marker
    std::vector<ColumnInfo> m_columns;
    std::unique_ptr<Buffers> m_buffers;
    bool m_cursorOpen = false;
    bool m_singletonPending = false;
    bool m_singletonRead = false;
};

} // namespace db
