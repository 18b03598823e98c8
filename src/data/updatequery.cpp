#include "data/updatequery.h"

#include "platform/db/attachment.h"
#include "platform/db/databaseerror.h"
#include "platform/db/transaction.h"

namespace data {

UpdateQuery::UpdateQuery(db::Attachment& attachment, db::Transaction& transaction)
    : m_statement(attachment, transaction)
{
}

void UpdateQuery::setSql(const QString& sql)
{
    if (sql != m_sql)
        m_params.clear();
    m_sql = sql;
    m_statement.close();
}

void UpdateQuery::setParam(const QString& name, const db::Value& value)
{
    for (auto& [n, v] : m_params) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    }
    m_params.emplace_back(name, value);
}

void UpdateQuery::execute()
{
    // Run outside a write, the statement would start a transaction that the next write commits
    // along with its own, whatever became of this one.
    if (!m_statement.transaction().inTransaction())
        throw db::UsageError(QStringLiteral("Запит запису виконується лише в межах запису до бази даних."));
    if (!m_statement.isPrepared() || m_preparedSql != m_sql) {
        m_preparedSql.clear();
        m_statement.prepare(m_sql);
        m_preparedSql = m_sql;
    }
    m_statement.clearParameters();
    for (const auto& [name, value] : m_params)
        m_statement.setParameter(name, value);
    m_statement.execute();
}

void UpdateQuery::close() { m_statement.close(); }

} // namespace data
