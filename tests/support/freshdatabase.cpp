/*
 * Checks that a new database keeps its text and its creation settings across a reconnect.
 * expectCreatedAndReopened() creates and fills it over one attachment, then opens a second one and
 * reads the stored name and the settings as a single row through firstRow().
 */
#include "support/freshdatabase.h"

#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

namespace testing_support {

namespace {

std::vector<db::Value> firstRow(db::Attachment& attachment, const QString& sql)
{
    db::Transaction reading(attachment, db::TransactionOptions::reading());
    db::Statement select(attachment, reading);
    select.prepare(sql);
    select.execute();
    // No row gives an empty vector, which the caller's size check catches before it indexes into
    // the row.
    if (!select.fetch())
        return {};
    return select.row();
}

} // namespace

void expectCreatedAndReopened(const db::ConnectionParams& params)
{
    // Cyrillic letters and angle quotes all exist in WIN1251, so the name must come back
    // unchanged.
    const QString name = QStringLiteral("Фірма «Зоря»");
    {
        // Lives only in this inner block, so the check below runs over a new connection.
        db::Attachment attachment;
        attachment.create(params, 4096);
        db::Transaction writing(attachment, db::TransactionOptions::writing());
        db::Statement create(attachment, writing);
        create.prepare(QStringLiteral("CREATE TABLE T (NAME VARCHAR(40))"));
        create.execute();
        // The table must be committed before the insert can be prepared against it.
        writing.commit();
        db::Statement insert(attachment, writing);
        insert.prepare(QStringLiteral("INSERT INTO T (NAME) VALUES (:N)"));
        insert.setParameter(QStringLiteral("N"), name);
        insert.execute();
        writing.commit();
    }
    db::Attachment attachment;
    attachment.attach(params);
    // The join has no condition, yet yields one row: T got one insert, and MON$DATABASE and
    // RDB$DATABASE hold one row each.
    const auto row = firstRow(attachment, QStringLiteral("SELECT T.NAME, D.MON$SQL_DIALECT, D.MON$PAGE_SIZE, "
                                                         "R.RDB$CHARACTER_SET_NAME FROM T, MON$DATABASE D, "
                                                         "RDB$DATABASE R"));
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[0].toString(), name);
    EXPECT_EQ(row[1].toInt(), 1);
    EXPECT_EQ(row[2].toInt(), 4096);
    // Firebird pads this system column with blanks, hence the trimming.
    EXPECT_EQ(row[3].toString().trimmed(), QStringLiteral("WIN1251"));
}

} // namespace testing_support
