/*
 * Checks that a journal list can open on a remembered record without reading the rows before it,
 * and still scroll both ways as if it had been read from the start. The fixture commits firms and
 * invoices; each test reads a list from the start for a reference order, then places another
 * dataset on a key and compares keys, row numbers and edges with that order. One test goes through
 * the ini file and restoreJournalPositions, the other calls openListAtKey directly. Both open the
 * list with its parameters before placing it.
 */
#include "data/journalplace.h"
#include "data/lastpositions.h"
#include "platform/dataset/querydataset.h"
#include "platform/ini/inifile.h"
#include "support/testdatabase.h"

#include <QDate>
#include <algorithm>

using dataset::QueryDataSet;

namespace {

constexpr int Firms = 1200;
constexpr int Invoices = 1500;
const QDate StartDate(2026, 1, 1);

// Firms whose names sort otherwise than their keys, several of a name; invoices of two own
// firms, several a day, some before the journal's start date.
class JournalPlace : public testing_support::DatabaseTest {
protected:
    JournalPlace()
    {
        // The lists read through another transaction, which cannot see these rows until the commit
        // below.
        db::TransactionGuard guard(writing);
        db::Statement firm(attachment, writing);
        firm.prepare(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (:K, :N)"));
        for (int key = 1; key <= Firms; ++key) {
            firm.setParameter(QStringLiteral("K"), key);
            // 7 and 400 share no divisor, so the keys spread over 400 names, three firms each:
            // keys 1, 401 and 801 are all number 007. The zero padding makes text order follow the
            // number.
            firm.setParameter(QStringLiteral("N"), QStringLiteral("Фірма %1").arg(key * 7 % 400, 3, 10, QChar(u'0')));
            firm.execute();
        }
        db::Statement invoice(attachment, writing);
        // :K stands twice in the statement, so one setParameter gives both the key and the number.
        invoice.prepare(QStringLiteral("INSERT INTO SCHET (S_KEY_ID, S_MY_COMP, S_DDATE, S_COMP_ID, S_NUMBER) "
                                       "VALUES (:K, :M, :D, :F, :K)"));
        for (int key = 1; key <= Invoices; ++key) {
            invoice.setParameter(QStringLiteral("K"), key);
            invoice.setParameter(QStringLiteral("M"), key % 5 == 0 ? 2 : 1);
            // Offsets run from -20 to 279 days, five invoices a day: key 1 gives 13 - 20 = -7, a
            // week before the start, and key 2 gives 6. With the own firm above, 1120 invoices of
            // firm 1 fall on or after the start date.
            invoice.setParameter(QStringLiteral("D"), StartDate.addDays(key * 13 % 300 - 20));
            invoice.setParameter(QStringLiteral("F"), 1 + key % Firms);
            invoice.execute();
        }
        guard.commit();
    }

    // The name must be one findListQueryDef knows, since its result is dereferenced unchecked. A
    // list with an M_KEY_ID parameter is limited to own firm 1 and the start date.
    void openList(QueryDataSet& list, const char* name)
    {
        const data::ListQueryDef& spec = *data::findListQueryDef(QString::fromLatin1(name));
        list.setObjectName(QString::fromLatin1(name));
        list.setSql(data::startSql(spec));
        if (list.hasParam(QStringLiteral("M_KEY_ID"))) {
            list.setParam(QStringLiteral("M_KEY_ID"), 1);
            list.setParam(QString::fromLatin1(spec.dateParam), StartDate);
        }
        list.open();
    }

    // Every key of the list in its order, read from the start.
    std::vector<int> keysInOrder(const char* name, const QString& keyField)
    {
        QueryDataSet list(attachment, reading);
        openList(list, name);
        std::vector<int> keys;
        for (list.first(); !list.eof(); list.next())
            keys.push_back(list.fieldByName(keyField).asInteger());
        return keys;
    }

    static int keyOf(const QueryDataSet& list, const QString& keyField)
    {
        return list.fieldByName(keyField).asInteger();
    }
};

TEST_F(JournalPlace, RestoredListsOpenOnTheRecordWithoutTheRowsBeforeItAndScrollBothWays)
{
    const struct {
        const char* list;
        const char* setting;
        QString keyField;
    } journals[] = {
        {"FirmQuery", "Last Company", QStringLiteral("F_KEY_ID")},
        {"SchetQuery", "Last Schet", QStringLiteral("S_KEY_ID")},
    };
    QTemporaryDir folder;
    ini::IniFile ini(folder.filePath(QStringLiteral("kvx_pro.ini")));
    for (const auto& journal : journals) {
        const std::vector<int> order = keysInOrder(journal.list, journal.keyField);
        ASSERT_GT(order.size(), 600u) << journal.list;
        // Four fifths down the list, index 960 of 1200 rows, so both neighbours exist and many
        // rows lie before the record.
        const size_t place = order.size() * 4 / 5;
        ini.writeInteger(QStringLiteral("Last values: 1"), QString::fromLatin1(journal.setting), order[place]);

        QueryDataSet list(attachment, reading);
        openList(list, journal.list);
        // The conditional yields the member itself, so the assignment sets the one pointer that
        // belongs to this journal.
        data::JournalLists lists;
        (journal.keyField.startsWith(u'F') ? lists.FirmQuery : lists.SchetQuery) = &list;
        data::restoreJournalPositions(ini, QStringLiteral("Last values: 1"), data::journalPositions(lists));

        ASSERT_EQ(keyOf(list, journal.keyField), order[place]) << journal.list;
        // Reading from the start would have buffered every row up to the record.
        EXPECT_LE(list.bufferedRowCount(), QueryDataSet::DefaultFirstChunkSize) << journal.list;
        EXPECT_FALSE(list.bof());

        // Back: the rows before come, the cursor keeps its record and moves to the one before.
        list.prior();
        EXPECT_EQ(keyOf(list, journal.keyField), order[place - 1]) << journal.list;
        // The row number counts from the start of the whole list, not from the record it was
        // opened on.
        EXPECT_EQ(list.currentRow(), int(place - 1));
        list.next();
        list.next();
        EXPECT_EQ(keyOf(list, journal.keyField), order[place + 1]) << journal.list;

        // Every record once, in the list's order.
        std::vector<int> walked;
        for (list.first(); !list.eof(); list.next())
            walked.push_back(keyOf(list, journal.keyField));
        EXPECT_EQ(walked, order) << journal.list;
        list.reopen();
        EXPECT_EQ(keyOf(list, journal.keyField), order.front()) << journal.list;
    }
}

TEST_F(JournalPlace, EdgesOfTheListAndKeysNotInIt)
{
    const std::vector<int> order = keysInOrder("SchetQuery", QStringLiteral("S_KEY_ID"));
    QueryDataSet list(attachment, reading);
    openList(list, "SchetQuery");
    const data::ListQueryDef& spec = *data::findListQueryDef(QStringLiteral("SchetQuery"));

    // The first record: nothing before it, bof once the cursor tries to go back.
    ASSERT_TRUE(data::openListAtKey(list, spec, order.front()));
    list.prior();
    EXPECT_TRUE(list.bof());
    EXPECT_EQ(keyOf(list, QStringLiteral("S_KEY_ID")), order.front());

    // The last record: nothing after it.
    ASSERT_TRUE(data::openListAtKey(list, spec, order.back()));
    list.next();
    EXPECT_TRUE(list.eof());
    // The rows before the record count too, although the list was opened on its last one.
    EXPECT_EQ(list.recordCount(), int(order.size()));
    EXPECT_EQ(keyOf(list, QStringLiteral("S_KEY_ID")), order.back());

    // Another own firm's invoice, one before the start date, one that does not exist: the list stays.
    const int before = list.currentRow();
    // 5 divides by five and so belongs to own firm 2; 1 is dated seven days before the start.
    for (const int key : {5, 1, 999999}) {
        ASSERT_EQ(std::find(order.begin(), order.end(), key), order.end()) << key;
        EXPECT_FALSE(data::openListAtKey(list, spec, key)) << key;
        EXPECT_EQ(list.currentRow(), before) << key;
    }
}

} // namespace
