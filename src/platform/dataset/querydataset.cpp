/*
 * Runs a SELECT and hands its rows to the base class in chunks. prepare() makes the fields from
 * the statement's columns; doOpen() then binds the parameters, executes and points m_cursor at the
 * statement that fetchChunk() reads from. A split open reads through m_tail instead, and keeps the
 * Split in m_split until fetchHead() has put the earlier rows in front.
 */
#include "platform/dataset/querydataset.h"

#include "platform/dataset/dataseterror.h"
#include "platform/db/namedparameters.h"
#include "platform/db/packedrow.h"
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
    // Text and Null columns both leave the switch by break and become String.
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
    // The old statement has to go first: with it still prepared, prepare() would return early and
    // the old SQL would run on.
    unprepare();
    m_sql = sql;
    std::vector<std::pair<QString, db::Value>> params;
    // With A = 5 and B set, a new text naming :A, :C and :A again leaves A = 5 and C NULL, and
    // drops B.
    for (const QString& name : db::parseNamedParameters(sql).markers) {
        if (name.isEmpty() || std::any_of(params.begin(), params.end(), [&](const auto& p) { return p.first == name; }))
            continue;
        const qsizetype kept = paramIndex(name);
        params.emplace_back(name, kept < 0 ? db::Value() : m_params[size_t(kept)].second);
    }
    m_params = std::move(params);
}

void QueryDataSet::setChunkSize(int rows) { m_chunkSize = m_firstChunkSize = std::max(rows, 1); }

void QueryDataSet::setFirstChunkSize(int rows) { m_firstChunkSize = std::max(rows, 1); }

void QueryDataSet::setRowsShown(int rows) { m_rowsShown = std::max(rows, 0); }

int QueryDataSet::firstChunkRows() const
{
    // With a first chunk of 50, 20 rows shown give 22 and 60 shown give 50; 0 shown means the
    // whole first chunk.
    return m_rowsShown > 0 ? std::min(m_firstChunkSize, m_rowsShown + 2) : m_firstChunkSize;
}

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
    // The stored names are upper case already, so folding the sought one makes the lookup ignore
    // case.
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
    // Held locally until the fields are set, so an exception on the way leaves the dataset
    // unprepared and the next call starts afresh.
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

void QueryDataSet::openSplit(const Split& split)
{
    close();
    m_pendingSplit = split;
    try {
        open();
    } catch (...) {
        // Otherwise a later plain open() would find the split and open on it.
        m_pendingSplit.reset();
        throw;
    }
    // Moving from an optional leaves it engaged, so it still has to be emptied after doOpen() has
    // taken its contents.
    m_pendingSplit.reset();
}

bool QueryDataSet::canFetchMore() const { return isActive() && !m_exhausted; }

bool QueryDataSet::canFetchBefore() const { return isActive() && m_split.has_value(); }

std::unique_ptr<db::Statement> QueryDataSet::runStatement(
    const QString& sql, const std::vector<std::pair<QString, db::Value>>& params) const
{
    auto statement = std::make_unique<db::Statement>(m_attachment, m_transaction);
    statement->prepare(sql);
    // The given parameters come second, so their value is the last one set for a name in both
    // lists. Names the SQL lacks are passed over, as a tail or head need not use all of the list's
    // parameters.
    for (const auto& list : {std::cref(m_params), std::cref(params)})
        for (const auto& [name, value] : list.get())
            if (statement->hasParameter(name))
                statement->setParameter(name, value);
    m_transaction.ensureStarted();
    statement->execute();
    return statement;
}

void QueryDataSet::doOpen()
{
    // Needed for a split too: the fields come from the whole list's statement, never from the
    // tail's columns.
    prepare();
    if (m_pendingSplit) {
        m_tail = runStatement(m_pendingSplit->tailSql, m_pendingSplit->tailParams);
        m_cursor = m_tail.get();
        m_split = std::move(m_pendingSplit);
    } else {
        for (const auto& [name, value] : m_params)
            m_statement->setParameter(name, value);
        m_transaction.ensureStarted();
        m_statement->execute();
        m_cursor = m_statement.get();
    }
    // doClose() leaves this true, and fetchChunk() would then return at once without a row.
    m_exhausted = false;
    m_firstChunk = true;
    fetchChunk();
}

void QueryDataSet::doClose()
{
    m_exhausted = true;
    m_split.reset();
    if (m_statement && m_statement->isOpen())
        m_statement->close();
    m_tail.reset();
    m_cursor = nullptr;
}

void QueryDataSet::fetchHead()
{
    if (!m_split)
        return;
    const Split split = std::move(*m_split);
    // Cleared before the query runs, so canFetchBefore() is already false when the rows are
    // prepended and a second call does nothing.
    m_split.reset();
    const std::unique_ptr<db::Statement> head = runStatement(split.headSql, split.headParams);
    std::vector<db::PackedRow> rows;
    db::PackedRowBuilder builder;
    while (head->fetch())
        rows.push_back(head->packedRow(builder));
    prependRows(std::move(rows));
}

bool QueryDataSet::fetchChunk()
{
    if (m_exhausted)
        return false;
    const int size = m_firstChunk ? firstChunkRows() : m_chunkSize;
    m_firstChunk = false;
    std::vector<db::PackedRow> rows;
    rows.reserve(size_t(size));
    db::PackedRowBuilder builder;
    while (int(rows.size()) < size) {
        // The end shows only when a fetch fails: a result of exactly 50 rows read by a chunk of 50
        // still counts as unfinished, and the next call adds nothing and returns false.
        if (!m_cursor->fetch()) {
            m_exhausted = true;
            break;
        }
        rows.push_back(m_cursor->packedRow(builder));
    }
    // Noted before the move below, after which the vector's size means nothing.
    const bool any = !rows.empty();
    appendRows(std::move(rows));
    return any;
}

} // namespace dataset
