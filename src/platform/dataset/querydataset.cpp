#include "platform/dataset/querydataset.h"

#include "platform/dataset/dataseterror.h"
#include "platform/db/namedparameters.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace dataset {

namespace {

FieldType fieldTypeOf(const db::ColumnInfo& column)
{
    switch (column.type) {
    case db::ColumnType::Integer:
    case db::ColumnType::Boolean:
        return FieldType::Integer;
    case db::ColumnType::Double:
        // NUMERIC and DECIMAL keep their scale even where dialect 1 stores them as doubles.
        return column.scale < 0 ? FieldType::Money : FieldType::Float;
    case db::ColumnType::Timestamp:
        return FieldType::DateTime;
    case db::ColumnType::Blob:
        return FieldType::Memo;
    case db::ColumnType::Text:
    case db::ColumnType::Null:
        break;
    }
    return FieldType::String;
}

std::vector<FieldDef> fieldDefsOf(const db::Statement& statement)
{
    std::vector<FieldDef> defs;
    for (int i = 0; i < statement.columnCount(); ++i) {
        const db::ColumnInfo& column = statement.column(i);
        FieldDef def;
        def.name = column.alias.isEmpty() ? column.name : column.alias;
        def.type = fieldTypeOf(column);
        def.size = def.type == FieldType::String ? column.charLength : 0;
        def.required = !column.nullable;
        defs.push_back(def);
    }
    return defs;
}

} // namespace

QueryDataSet::QueryDataSet(db::Attachment& attachment, db::Transaction& transaction, QObject* parent)
    : DataSet(parent), m_attachment(attachment), m_transaction(transaction)
{
}

QueryDataSet::~QueryDataSet() = default;

void QueryDataSet::setSql(const QString& sql)
{
    unprepare();
    m_sql = sql;
    std::vector<std::pair<QString, db::Value>> params;
    for (const QString& name : db::parseNamedParameters(sql).markers) {
        if (name.isEmpty() || std::any_of(params.begin(), params.end(), [&](const auto& p) { return p.first == name; }))
            continue;
        const qsizetype kept = paramIndex(name);
        params.emplace_back(name, kept < 0 ? db::Value() : m_params[size_t(kept)].second);
    }
    m_params = std::move(params);
}

void QueryDataSet::setChunkSize(int rows) { m_chunkSize = std::max(rows, 1); }

QStringList QueryDataSet::paramNames() const
{
    QStringList names;
    for (const auto& [name, value] : m_params)
        names << name;
    return names;
}

bool QueryDataSet::hasParam(const QString& name) const { return paramIndex(name) >= 0; }

void QueryDataSet::setParam(const QString& name, const db::Value& value)
{
    const qsizetype i = paramIndex(name);
    if (i < 0)
        throw DataSetError(QStringLiteral("Параметр %1 не знайдений у запиті%2.").arg(name, describedName()));
    m_params[size_t(i)].second = value;
}

db::Value QueryDataSet::param(const QString& name) const
{
    const qsizetype i = paramIndex(name);
    return i < 0 ? db::Value() : m_params[size_t(i)].second;
}

qsizetype QueryDataSet::paramIndex(const QString& name) const
{
    const QString upper = name.toUpper();
    for (size_t i = 0; i < m_params.size(); ++i)
        if (m_params[i].first == upper)
            return qsizetype(i);
    return -1;
}

void QueryDataSet::prepare()
{
    if (isPrepared())
        return;
    if (m_sql.trimmed().isEmpty())
        throw DataSetError(QStringLiteral("Запит%1 не має тексту SQL.").arg(describedName()));
    auto statement = std::make_unique<db::Statement>(m_attachment, m_transaction);
    statement->prepare(m_sql);
    setFieldDefs(fieldDefsOf(*statement));
    m_statement = std::move(statement);
}

void QueryDataSet::unprepare()
{
    close();
    m_statement.reset();
}

bool QueryDataSet::isPrepared() const { return m_statement && m_statement->isPrepared(); }

void QueryDataSet::reopen()
{
    close();
    open();
}

bool QueryDataSet::canFetchMore() const { return isActive() && !m_exhausted; }

void QueryDataSet::doOpen()
{
    prepare();
    for (const auto& [name, value] : m_params)
        m_statement->setParameter(name, value);
    m_transaction.ensureStarted();
    m_statement->execute();
    m_exhausted = false;
    fetchChunk();
}

void QueryDataSet::doClose()
{
    m_exhausted = true;
    if (m_statement && m_statement->isOpen())
        m_statement->close();
}

bool QueryDataSet::fetchChunk()
{
    if (m_exhausted)
        return false;
    std::vector<std::vector<db::Value>> rows;
    rows.reserve(size_t(m_chunkSize));
    while (int(rows.size()) < m_chunkSize) {
        if (!m_statement->fetch()) {
            m_exhausted = true;
            break;
        }
        rows.push_back(m_statement->row());
    }
    const bool any = !rows.empty();
    appendRows(std::move(rows));
    return any;
}

} // namespace dataset
