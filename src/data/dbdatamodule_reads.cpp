/*
 * Answers small questions about whole tables, the distinct values of a column or the count of its
 * rows, by walking a SELECT row by row through one shared helper. The two group lists are kept in
 * the module after their first request, while counts are read afresh on every call.
 */
#include "data/dbdatamodule.h"

#include "platform/db/statement.h"

namespace {

// The module's reads run on the read transaction with a statement of their own, so they never
// disturb a write being prepared on the write query.
template <class Handle>
void eachRow(TDBDataModule& module, const QString& sql, Handle handle)
{
    module.MainTransaction.ensureStarted();
    db::Statement select(module.MainDatabase, module.MainTransaction);
    select.prepare(sql, db::ParameterMode::Raw);
    select.execute();
    while (select.fetch())
        handle(select);
}

} // namespace

// Both names are spliced into the SQL as they stand, so they must be plain identifiers.
QString TDBDataModule::DistinctValues(const QString& table, const QString& column)
{
    QString text;
    eachRow(*this, QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(column, table), [&text](db::Statement& row) {
        const QString value = row.value(0).toString();
        // Empty values ahead of the first real one are dropped, so the text never starts with a
        // line break: "", "A", "B" gives "A\r\nB".
        if (text.isEmpty() && value.isEmpty())
            return;
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += value;
    });
    return text;
}

const QString& TDBDataModule::FirmGroups()
{
    // An empty result is remembered too, so a table without groups is not queried again. Groups
    // added later do not show until the member is reset.
    if (!m_firmGroups)
        m_firmGroups = DistinctValues(QStringLiteral("FIRM"), QStringLiteral("F_GRP"));
    return *m_firmGroups;
}

const QString& TDBDataModule::TovarGroups()
{
    if (!m_tovarGroups)
        m_tovarGroups = DistinctValues(QStringLiteral("TOVAR"), QStringLiteral("TV_GRP"));
    return *m_tovarGroups;
}

int TDBDataModule::CountRows(const QString& table, const QString& column)
{
    int count = 0;
    // COUNT over a column leaves out its NULLs: five rows with two NULLs give 3. Name a column
    // that is never NULL to count all rows.
    eachRow(*this, QStringLiteral("SELECT COUNT(%1) AS CNT_TOT FROM %2").arg(column, table),
            [&count](db::Statement& row) { count = row.value(0).toInt(); });
    return count;
}
