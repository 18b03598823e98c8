/*
 * Checks the table of document kinds against a real database schema and the list query
 * definitions. The kinds hold table and column names as plain text, which the compiler can't
 * verify, so the test walks through the kinds and probes each name with a query that returns no
 * rows. A renamed column thus fails here and not when a user opens a document.
 */
#include "data/dockinds.h"
#include "data/listqueries.h"
#include "support/testdatabase.h"

namespace {

class DocKinds : public testing_support::DatabaseTest {
protected:
    // Fails the test, naming the columns, when the schema lacks the table or a column.
    void expectColumns(const char* table, const QStringList& columns)
    {
        try {
            // The condition is never true, so no row is read, but the server still has to resolve
            // the table and each column.
            rows(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(columns.join(u','), QLatin1String(table)));
        } catch (const std::exception& e) {
            // ADD_FAILURE doesn't stop the test, so one run reports the bad names of the other
            // kinds too.
            ADD_FAILURE() << table << ": " << columns.join(u',').toStdString() << ": " << e.what();
        }
    }

    static bool isListQuery(const char* name) { return data::findListQueryDef(QLatin1String(name)) != nullptr; }
};

TEST_F(DocKinds, EveryTableAndColumnTheKindsNameIsInTheSchema)
{
    for (const data::DocKindInfo& kind : data::docKinds()) {
        SCOPED_TRACE(kind.word);
        expectColumns(kind.table, {QLatin1String(kind.keyColumn), QLatin1String(kind.numberColumn), QLatin1String(kind.firmColumn),
                                   QLatin1String(kind.ownFirmColumn), kind.column("DDATE"), kind.column("TOTAL"),
                                   kind.column("CHNG_DDATE"), kind.column("USERNAME")});
        EXPECT_TRUE(isListQuery(kind.journalQuery));
        // Compares addresses: the lookup must return the entry of the table itself, and two kinds
        // sharing a word would fail for one of them.
        EXPECT_EQ(data::findDocKind(QString::fromLatin1(kind.word)), &kind);
        for (const data::DocLinesInfo* lines : {&kind.lines, &kind.applicationLines}) {
            if (!lines->exists())
                continue;
            expectColumns(lines->table, {QLatin1String(lines->headerColumn),
                                         QLatin1String(lines->prefix) + QStringLiteral("SNAME")});
            EXPECT_TRUE(isListQuery(lines->query));
        }
        // Only numbered kinds have a counter and a number template among the own firm's columns.
        if (kind.isNumbered())
            expectColumns("MY_FIRM", {QLatin1String(kind.counterColumn), QLatin1String(kind.templateColumn)});
        for (const data::DocMasterLink& link : kind.masters) {
            const data::DocKindInfo& master = data::docKind(link.master);
            expectColumns(kind.table, {QLatin1String(link.linkColumn)});
            // An empty name means that the master keeps no counter for this kind.
            if (*link.subCounterColumn)
                expectColumns(master.table, {QLatin1String(link.subCounterColumn)});
        }
    }
}

} // namespace
