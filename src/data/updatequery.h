#pragma once

#include "platform/db/statement.h"

#include <QString>
#include <utility>
#include <vector>

namespace data {

// The data module's one write query: a statement text and its parameters, run in the write
// transaction. Record values always travel as parameters; the text is prepared again only when
// it changes. It runs only inside a write (ExecUpdateQuery, RunUpdate, data::UpdateScope).
class UpdateQuery {
public:
    UpdateQuery(db::Attachment& attachment, db::Transaction& transaction);

    void setSql(const QString& sql);
    QString sql() const { return m_sql; }
    // Kept until the text changes.
    void setParam(const QString& name, const db::Value& value);
    void clearParams() { m_params.clear(); }

    void execute();
    int rowsAffected() { return m_statement.rowsAffected(); }
    // The row a RETURNING clause gives back.
    db::Value value(const QString& column) const { return m_statement.value(column); }
    void close();
    void unprepare() { m_statement.unprepare(); }

private:
    db::Statement m_statement;
    QString m_sql;
    QString m_preparedSql;
    std::vector<std::pair<QString, db::Value>> m_params;
};

} // namespace data
