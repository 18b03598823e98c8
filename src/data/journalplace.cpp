#include "data/journalplace.h"

#include "platform/dataset/querydataset.h"
#include "platform/db/statement.h"

#include <QRegularExpression>

namespace data {

namespace {

const QString PlaceValue = QStringLiteral("PLACE_VALUE");
const QString PlaceKey = QStringLiteral("PLACE_KEY");

// The list's SQL up to its ORDER BY, with a condition added to its filter.
class ListFilter {
public:
    explicit ListFilter(const ListQueryDef& spec)
    {
        const QString fixed = QString::fromLatin1(spec.fixedSql);
        m_base = fixed.left(fixed.lastIndexOf(QLatin1String("ORDER BY"), -1, Qt::CaseInsensitive)).trimmed();
        m_hasWhere = m_base.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive);
    }
    QString with(const QString& condition) const
    {
        return m_base + (m_hasWhere ? QStringLiteral(" AND (") : QStringLiteral(" WHERE (")) + condition + u')';
    }
    // The same with one column of the list's tables in place of the list's columns.
    QString selecting(const QString& column, const QString& condition) const
    {
        const QString full = with(condition);
        return QStringLiteral("SELECT ") + column + full.mid(full.indexOf(QLatin1String(" FROM "), 0, Qt::CaseInsensitive));
    }

private:
    QString m_base;
    bool m_hasWhere = false;
};

// The sort column when the list is ordered by one column and then the key; empty otherwise.
QString sortColumnOf(const QString& listSql, const ListQueryDef& spec)
{
    const QString fixed = QString::fromLatin1(spec.fixedSql);
    if (!*spec.keyColumn || !listSql.startsWith(fixed))
        return {};
    static const QRegularExpression order(QStringLiteral("^\\s*(\\w+)\\s*,\\s*(\\w+)\\s*$"));
    const QRegularExpressionMatch match = order.match(QStringView(listSql).mid(fixed.size()));
    if (!match.hasMatch() || match.captured(2).compare(QLatin1String(spec.keyColumn), Qt::CaseInsensitive) != 0)
        return {};
    return match.captured(1);
}

// The record's sort value, read with the list's own filter and parameters; nullopt when the
// record is not in the list.
std::optional<db::Value> sortValueOf(const dataset::QueryDataSet& list, const ListPlaceStatements& statements,
                                     int key)
{
    db::Statement lookup(list.attachment(), list.transaction());
    lookup.prepare(statements.lookupSql);
    for (const QString& name : list.paramNames())
        lookup.setParameter(name, list.param(name));
    lookup.setParameter(PlaceKey, key);
    lookup.execute();
    if (!lookup.fetch())
        return std::nullopt;
    db::Value value = lookup.value(statements.sortColumn);
    lookup.close();
    return value;
}

bool locateFromStart(dataset::QueryDataSet& list, const ListQueryDef& spec, int key)
{
    return list.locate(QString::fromLatin1(spec.keyColumn), db::Value(key));
}

} // namespace

std::optional<ListPlaceStatements> listPlaceStatements(const ListQueryDef& spec, const QString& listSql)
{
    const QString sortColumn = sortColumnOf(listSql, spec);
    if (sortColumn.isEmpty())
        return std::nullopt;
    const QString keyColumn = QString::fromLatin1(spec.keyColumn);
    const ListFilter filter(spec);
    const QString order = QStringLiteral(" ORDER BY %1, %2").arg(sortColumn, keyColumn);
    ListPlaceStatements statements;
    statements.sortColumn = sortColumn;
    statements.lookupSql = filter.selecting(sortColumn, keyColumn + QStringLiteral(" = :") + PlaceKey);
    // Conditions the server can start an index walk from: the record's sort value, then the key.
    // The key is compared as "key + 0", so that the server walks the sort column's index alone
    // instead of also gathering every key above (or below) the record from the primary key's.
    statements.tailSql = filter.with(QStringLiteral("%1 >= :%3 AND (%1 > :%3 OR %2 + 0 >= :%4)")
                                         .arg(sortColumn, keyColumn, PlaceValue, PlaceKey))
                         + order;
    statements.headSql = filter.with(QStringLiteral("%1 IS NULL OR (%1 <= :%3 AND (%1 < :%3 OR %2 + 0 < :%4))")
                                         .arg(sortColumn, keyColumn, PlaceValue, PlaceKey))
                         + order;
    return statements;
}

bool openListAtKey(dataset::QueryDataSet& list, const ListQueryDef& spec, int key)
{
    const std::optional<ListPlaceStatements> statements = listPlaceStatements(spec, list.sql());
    if (!statements)
        return locateFromStart(list, spec, key);
    const std::optional<db::Value> value = sortValueOf(list, *statements, key);
    if (!value)
        return false;
    if (value->isNull())
        return locateFromStart(list, spec, key);

    dataset::QueryDataSet::Split split;
    split.tailSql = statements->tailSql;
    split.headSql = statements->headSql;
    split.tailParams = {{PlaceValue, *value}, {PlaceKey, key}};
    split.headParams = split.tailParams;
    // A journal's start date is a lower bound on its sort column: the record's date is a closer one.
    if (statements->sortColumn.compare(QLatin1String(spec.dateParam), Qt::CaseInsensitive) == 0)
        split.tailParams.emplace_back(QString::fromLatin1(spec.dateParam), *value);
    list.openSplit(split);
    return true;
}

} // namespace data
