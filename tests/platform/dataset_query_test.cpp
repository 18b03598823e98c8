/*
 * Tests a dataset filled by an SQL query: fetching in chunks, fields built from the result's
 * columns, searching, handlers, parameters and bookmarks. A test puts rows into the database,
 * gives the dataset its SQL, opens it and then checks where each move leaves the cursor and how
 * much was fetched. Much of it concerns what outlives an opening: fields, their formats and
 * parameter values do, bookmarks do not. The handler tests rely on the order of events, in which a
 * move of the cursor runs the after-scroll handler and an opening first runs the before-open
 * handler.
 */
#include "platform/dataset/dataseterror.h"
#include "platform/db/databaseerror.h"
#include "platform/dataset/querydataset.h"
#include "platform/dataset/scopedsuspension.h"
#include "support/testdatabase.h"

#include <QStringList>
#include <ctime>
#include <iterator>

using dataset::DataSetError;
using dataset::FieldType;
using dataset::QueryDataSet;
using dataset::ScopedAfterScrollSuspension;
using db::Value;

namespace {

class QueryDataSetTest : public testing_support::DatabaseTest {
protected:
    // Firms 1..count named "Фірма N", in one transaction.
    void insertFirms(int count)
    {
        // The commit comes before the return, so that the query, which reads through another
        // transaction, can find the rows.
        db::TransactionGuard guard(writing);
        db::Statement insert(attachment, writing);
        insert.prepare(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (:K, :N)"));
        for (int key = 1; key <= count; ++key) {
            insert.setParameter(QStringLiteral("K"), key);
            // The number is not padded, so by name "Фірма 10" would come before "Фірма 2"; the
            // lists over these rows are ordered by key instead.
            insert.setParameter(QStringLiteral("N"), QStringLiteral("Фірма %1").arg(key));
            insert.execute();
        }
        guard.commit();
    }

    // The name goes in as a parameter, so any letters or quotes in it need no escaping.
    void insertFirm(int key, const QString& name)
    {
        exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (:K, :N)"), {{"K", key}, {"N", name}});
    }

    // In a list of all the firms from insertFirms in key order, this is the cursor's row plus one,
    // which is how the tests tell where a move ended.
    int key(QueryDataSet& query) { return query.fieldByName(QStringLiteral("F_KEY_ID")).asInteger(); }

    QueryDataSet query{attachment, reading};
};

TEST_F(QueryDataSetTest, FetchesInChunksAndWhatNeedsEveryRowFetchesTheRest)
{
    insertFirms(1000);
    query.setSql(QStringLiteral("SELECT F_KEY_ID, F_SNAME FROM FIRM ORDER BY F_KEY_ID"));
    query.setChunkSize(200);
    query.open();
    EXPECT_EQ(query.bufferedRowCount(), 200);
    EXPECT_TRUE(query.canFetchMore());
    EXPECT_TRUE(query.bof());

    // Next past the fetched rows fetches the next chunk.
    EXPECT_EQ(query.moveBy(199), 199);
    // The cursor is on key 200, the last row of the first chunk, so this step needs the second
    // one.
    query.next();
    EXPECT_EQ(key(query), 201);
    EXPECT_EQ(query.bufferedRowCount(), 400);

    // The count fetches everything and leaves the cursor where it was.
    EXPECT_EQ(query.recordCount(), 1000);
    EXPECT_FALSE(query.canFetchMore());
    EXPECT_EQ(key(query), 201);

    query.last();
    EXPECT_EQ(key(query), 1000);
    EXPECT_TRUE(query.eof());
    // A step past the last record leaves the cursor on it and raises no error.
    query.next();
    EXPECT_EQ(key(query), 1000);

    // A whole walk sees every row once, in order.
    query.reopen();
    EXPECT_EQ(query.bufferedRowCount(), 200);
    // Counts up once a row, so after keys 1 to 1000 it stands at 1001; a skipped or repeated row
    // at a chunk's edge would break the match.
    int expected = 1;
    for (query.first(); !query.eof(); query.next())
        ASSERT_EQ(key(query), expected++);
    EXPECT_EQ(expected, 1001);

    // The list is fully fetched, reopened and fully fetched again: rows of the earlier opening
    // must not add to the count.
    query.last();
    query.reopen();
    query.last();
    EXPECT_EQ(query.recordCount(), 1000);
    // The result is the distance really moved: from row 999 to row 0 is -999, although 2000 rows
    // were asked for.
    EXPECT_EQ(query.moveBy(-2000), -999);
    EXPECT_TRUE(query.bof());
    EXPECT_EQ(key(query), 1);
}

TEST_F(QueryDataSetTest, EmptyResultIsAtBofAndEof)
{
    query.setSql(QStringLiteral("SELECT F_KEY_ID FROM FIRM"));
    query.open();
    // With no rows, both ends are true at once, the row is -1 and a field can still be read, as
    // null.
    EXPECT_TRUE(query.isEmpty());
    EXPECT_TRUE(query.bof());
    EXPECT_TRUE(query.eof());
    EXPECT_EQ(query.currentRow(), -1);
    EXPECT_TRUE(query.fieldByName(QStringLiteral("F_KEY_ID")).isNull());
    EXPECT_EQ(query.recordCount(), 0);
}

TEST_F(QueryDataSetTest, FieldsComeFromTheColumns)
{
    // TV_CHNG_DDATE is not given a value here, yet it reads as a valid time below, so the database
    // fills it in.
    exec(QStringLiteral("INSERT INTO TOVAR (TV_KEY_ID, TV_SNAME, TV_PRICE1, TV_FACTOR1) VALUES (7, 'Цвях', 1234.5678, 3)"));
    query.setSql(QStringLiteral("SELECT TV_KEY_ID, TV_SNAME AS NAME, TV_PRICE1, TV_FACTOR1, TV_CHNG_DDATE FROM TOVAR"));
    query.open();

    // Names are looked up regardless of case, and a column with an alias is known by the alias, as
    // NAME is below.
    const auto& id = query.fieldByName(QStringLiteral("tv_key_id"));
    EXPECT_EQ(id.dataType(), FieldType::Integer);
    EXPECT_TRUE(id.isRequired());
    EXPECT_EQ(id.asInteger(), 7);

    const auto& name = query.fieldByName(QStringLiteral("NAME"));
    EXPECT_EQ(name.dataType(), FieldType::String);
    // The size describes the column and not the value, which has four letters.
    EXPECT_EQ(name.size(), 100);
    EXPECT_EQ(name.asString(), QStringLiteral("Цвях"));
    EXPECT_FALSE(name.isRequired());

    const auto& price = query.fieldByName(QStringLiteral("TV_PRICE1"));
    EXPECT_EQ(price.dataType(), FieldType::Money);
    EXPECT_TRUE(price.isFloat());
    // The raw amount counts ten-thousandths: 1234.5678 becomes 12345678 with nothing rounded away.
    EXPECT_EQ(price.asMoney().raw(), 12345678);
    EXPECT_EQ(query.fieldByName(QStringLiteral("TV_CHNG_DDATE")).dataType(), FieldType::DateTime);
    EXPECT_TRUE(query.fieldByName(QStringLiteral("TV_CHNG_DDATE")).asDateTime().isValid());

    // Read-only: the writes of the program go through its own statements.
    EXPECT_THROW(query.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("x")), DataSetError);

    // The fields and what was set on them live through a reopen of the same statement.
    query.fieldByName(QStringLiteral("TV_PRICE1")).setDisplayFormat(QStringLiteral("# ##0.00"));
    query.reopen();
    EXPECT_EQ(query.fieldByName(QStringLiteral("TV_PRICE1")).displayFormat(), QStringLiteral("# ##0.00"));

    // The error is caught by hand because its message has to name the field that was missing.
    try {
        query.fieldByName(QStringLiteral("TV_NO_SUCH"));
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("TV_NO_SUCH"))) << e.what();
    }
    // findField answers an unknown name with null where fieldByName throws, so it suits a field
    // that may be absent.
    EXPECT_EQ(query.findField(QStringLiteral("TV_NO_SUCH")), nullptr);
}

TEST_F(QueryDataSetTest, LocateExactPartialAndRegardlessOfCase)
{
    insertFirm(1, QStringLiteral("Альфа"));
    insertFirm(2, QStringLiteral("альфа-банк"));
    insertFirm(3, QStringLiteral("Ґрунт"));
    insertFirm(4, QStringLiteral("ґрунтовка"));
    insertFirm(5, QStringLiteral("Їжак і Ко"));
    query.setSql(QStringLiteral("SELECT F_KEY_ID, F_SNAME FROM FIRM ORDER BY F_KEY_ID"));
    query.open();

    struct Case {
        const char* text;
        bool caseInsensitive;
        bool partial;
        int expectedKey; // 0: not found
    };
    // The names differ in case and length so that each option gives its own answer: "альфа" finds
    // nothing exactly, key 1 when case is ignored and key 2 when a beginning is enough. Ґ and Ї
    // lie outside the run of letters from А to я, so simple arithmetic on character codes would
    // not match their cases.
    const Case cases[] = {
        {"альфа-банк", false, false, 2},
        {"АЛЬФА-БАНК", false, false, 0},
        {"АЛЬФА-БАНК", true, false, 2},
        {"альфа", false, false, 0},   // exact: "Альфа" differs in case, "альфа-банк" is longer
        {"альфа", true, false, 1},
        {"альфа", false, true, 2},
        {"ґрунт", true, true, 3},
        {"Ґрунт", false, true, 3},
        {"ґрунт", false, true, 4},
        {"ЇЖАК", true, true, 5},
        {"їжак і ко", true, false, 5},
        {"Бета", true, true, 0},
    };
    for (const Case& c : cases) {
        // The search starts with the cursor on key 2. The hits on key 1 show that locate looks
        // through the whole list and not only onwards from the cursor.
        query.locate(QStringLiteral("F_KEY_ID"), Value(1)); // start elsewhere each time
        query.next();
        const bool found = query.locate(QStringLiteral("F_SNAME"), Value(QString::fromUtf8(c.text)),
                                        {c.caseInsensitive, c.partial});
        EXPECT_EQ(found, c.expectedKey != 0) << c.text;
        EXPECT_EQ(key(query), c.expectedKey ? c.expectedKey : 2) << c.text << ": not found leaves the cursor";
    }

    // Several fields, and a key given as text is read as the field's type.
    EXPECT_TRUE(query.locate(QStringLiteral("F_KEY_ID;F_SNAME"), {Value("4"), Value(QStringLiteral("ґрунтовка"))}));
    EXPECT_EQ(key(query), 4);
    // All the fields must match in one record: key 4 exists and so does "Ґрунт", but that name
    // belongs to key 3.
    EXPECT_FALSE(query.locate(QStringLiteral("F_KEY_ID;F_SNAME"), {Value(4), Value(QStringLiteral("Ґрунт"))}));
    // Text that cannot be read as a number is simply not found, while a wrong number of values is
    // an error of the caller and throws.
    EXPECT_FALSE(query.locate(QStringLiteral("F_KEY_ID"), Value("не число")));
    EXPECT_THROW(query.locate(QStringLiteral("F_KEY_ID;F_SNAME"), {Value(4)}), DataSetError);
}

TEST_F(QueryDataSetTest, LocatePastTheFetchedRowsFetchesUntilFound)
{
    insertFirms(1000);
    query.setSql(QStringLiteral("SELECT F_KEY_ID, F_SNAME FROM FIRM ORDER BY F_KEY_ID"));
    query.setChunkSize(200);
    query.open();
    // Key 950 is on row 949, in the fifth and last chunk, so the search has read all 1000 rows.
    // The failed search after it leaves the cursor where this one put it.
    ASSERT_TRUE(query.locate(QStringLiteral("F_SNAME"), Value(QStringLiteral("фірма 950")), {true, false}));
    EXPECT_EQ(key(query), 950);
    EXPECT_FALSE(query.locate(QStringLiteral("F_KEY_ID"), Value(5000)));
    EXPECT_EQ(key(query), 950);
    EXPECT_EQ(query.bufferedRowCount(), 1000);
}

TEST_F(QueryDataSetTest, AfterScrollSuspendedDuringReopenAndLocateRunsOnceAtTheEnd)
{
    insertFirms(30);
    query.setSql(QStringLiteral("SELECT F_KEY_ID FROM FIRM ORDER BY F_KEY_ID"));
    query.setChunkSize(10);
    std::vector<int> seen;
    // Records the key under the cursor at each run, or 0 when the dataset is closed or empty, so
    // the list shows both how often and in what state the handler ran.
    query.setAfterScroll([&](dataset::DataSet& d) {
        seen.push_back(d.isActive() && !d.isEmpty() ? d.fieldByName(QStringLiteral("F_KEY_ID")).asInteger() : 0);
    });

    // Opening counts as a move to the first record, hence the 1 before the two steps.
    query.open();
    query.next();
    query.next();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

    seen.clear();
    {
        ScopedAfterScrollSuspension suspended(query);
        query.close();
        query.open();
        ASSERT_TRUE(query.locate(QStringLiteral("F_KEY_ID"), Value(25)));
        {
            // The end of an inner suspension runs nothing while the outer one is in force; only
            // the outermost end calls the handler, with the cursor where it finally stands.
            ScopedAfterScrollSuspension nested(query);
            query.first();
        }
        query.locate(QStringLiteral("F_KEY_ID"), Value(25));
        EXPECT_TRUE(seen.empty());
    }
    EXPECT_EQ(seen, std::vector<int>{25});

    // Closed at the end: the handler still runs once, on the closed dataset.
    seen.clear();
    {
        ScopedAfterScrollSuspension suspended(query);
        query.close();
    }
    EXPECT_EQ(seen, std::vector<int>{0});

    // Left by an exception: the handler is back but did not run.
    query.open();
    seen.clear();
    try {
        ScopedAfterScrollSuspension suspended(query);
        query.last();
        // The suspension is ended by stack unwinding here, and the cursor is left on key 30. The
        // step back to 29 then shows that the handler works again.
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(seen.empty());
    query.prior();
    EXPECT_EQ(seen, std::vector<int>{29});

    // Next onto the end runs it, next past the end and a failed locate do not.
    query.last();
    query.prior();
    seen.clear();
    // From key 29 this lands on key 30, the first entry. The next call finds no further row, sets
    // eof and runs the handler on 30 again; the third, already at the end, adds nothing.
    query.next();
    query.next();
    EXPECT_TRUE(query.eof());
    query.next();
    query.locate(QStringLiteral("F_KEY_ID"), Value(999));
    EXPECT_EQ(seen, (std::vector<int>{30, 30}));
}

TEST_F(QueryDataSetTest, ParametersKeepTheirValuesOverReopenAndNewSql)
{
    insertFirms(20);
    // The parameter stands twice in the text but is listed once, and one value fills both places.
    // With 10 the rows are keys 11 to 15.
    query.setSql(QStringLiteral("SELECT F_KEY_ID FROM FIRM WHERE F_KEY_ID > :K AND F_KEY_ID <= :K + 5 ORDER BY F_KEY_ID"));
    EXPECT_EQ(query.paramNames(), QStringList{QStringLiteral("K")});
    // Parameter names are matched regardless of case.
    query.setParam(QStringLiteral("k"), 10);
    query.open();
    EXPECT_EQ(query.recordCount(), 5);
    EXPECT_EQ(key(query), 11);

    query.reopen();
    EXPECT_EQ(query.recordCount(), 5);
    query.close();
    query.open();
    EXPECT_EQ(key(query), 11);

    // Re-sorting the list keeps what was set for the names the new text still has.
    query.setSql(QStringLiteral("SELECT F_KEY_ID FROM FIRM WHERE F_KEY_ID > :K AND F_KEY_ID <= :K + 5 "
                                "ORDER BY F_KEY_ID DESC"));
    // New SQL closes the dataset, so it has to be opened again before it is read. In descending
    // order the first key is 15 instead of 11.
    EXPECT_FALSE(query.isActive());
    query.open();
    EXPECT_EQ(key(query), 15);
    EXPECT_EQ(query.param(QStringLiteral("K")).toInt(), 10);

    // A misspelled name is refused with its name in the message, so a value cannot go missing
    // unnoticed.
    try {
        query.setParam(QStringLiteral("NO_SUCH"), 1);
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NO_SUCH"))) << e.what();
    }

    // A parameter never set is NULL: nothing matches.
    query.setSql(QStringLiteral("SELECT F_KEY_ID FROM FIRM WHERE F_KEY_ID = :OTHER"));
    // The value set for K does not pass to OTHER, and in SQL a comparison with NULL is never true.
    query.open();
    EXPECT_TRUE(query.isEmpty());
}

TEST_F(QueryDataSetTest, DetailFollowsTheMasterThroughBeforeOpen)
{
    insertFirm(1, QStringLiteral("Перша"));
    insertFirm(2, QStringLiteral("Друга"));
    insertFirm(3, QStringLiteral("Без рахунків"));
    // The keys run against the order of the names, so the expected "А1,Б1" proves the sorting by
    // name.
    exec(QStringLiteral("INSERT INTO FIRM_BNK (FB_KEY_ID, FB_COMP_ID, FB_SNAME) VALUES (1, 1, 'Б1')"));
    exec(QStringLiteral("INSERT INTO FIRM_BNK (FB_KEY_ID, FB_COMP_ID, FB_SNAME) VALUES (2, 1, 'А1')"));
    exec(QStringLiteral("INSERT INTO FIRM_BNK (FB_KEY_ID, FB_COMP_ID, FB_SNAME) VALUES (3, 2, 'В2')"));

    QueryDataSet& firms = query;
    firms.setSql(QStringLiteral("SELECT * FROM firm ORDER BY F_KEY_ID"));
    QueryDataSet banks(attachment, reading);
    banks.setSql(QStringLiteral("SELECT * FROM firm_bnk WHERE FB_COMP_ID=:F_KEY_ID ORDER BY FB_SNAME"));
    int opened = 0;
    // Runs before each opening of banks, so the key is taken from the firm that is current at that
    // moment. The cast holds because this handler is set on banks alone.
    banks.setBeforeOpen([&](dataset::DataSet& d) {
        ++opened;
        static_cast<QueryDataSet&>(d).setParam(QStringLiteral("F_KEY_ID"), firms.fieldByName(QStringLiteral("F_KEY_ID")).value());
    });
    // This closes the chain: a move in firms reopens banks, and that opening picks up the new key.
    // Banks needs no open of its own, as reopen also works on a closed dataset.
    firms.setAfterScroll([&](dataset::DataSet&) { banks.reopen(); });

    const auto accounts = [&] {
        QStringList names;
        for (banks.first(); !banks.eof(); banks.next())
            names << banks.fieldByName(QStringLiteral("FB_SNAME")).asString();
        return names.join(u',');
    };
    firms.open();
    EXPECT_EQ(accounts(), QStringLiteral("А1,Б1"));
    firms.next();
    EXPECT_EQ(accounts(), QStringLiteral("В2"));
    firms.next();
    EXPECT_EQ(accounts(), QString());
    // One opening for each position of the master: the open and the two steps. Walking through
    // banks causes none.
    EXPECT_EQ(opened, 3);
}

TEST_F(QueryDataSetTest, BookmarksHoldWithinOneOpeningOnly)
{
    insertFirms(500);
    query.setSql(QStringLiteral("SELECT F_KEY_ID FROM FIRM ORDER BY F_KEY_ID"));
    query.setChunkSize(100);
    query.open();
    // From row 0 this goes to row 300, key 301, which is beyond the three chunks of 100 before it.
    query.moveBy(300);
    const dataset::Bookmark mark = query.getBookmark();
    EXPECT_TRUE(query.bookmarkValid(mark));
    query.first();
    query.gotoBookmark(mark);
    EXPECT_EQ(key(query), 301);

    query.reopen();
    // The query returns the same rows again, but the bookmark belongs to the opening before and is
    // refused. The failed jump leaves the cursor on the first record.
    EXPECT_FALSE(query.bookmarkValid(mark));
    EXPECT_THROW(query.gotoBookmark(mark), DataSetError);
    EXPECT_EQ(key(query), 1);
    EXPECT_FALSE(query.bookmarkValid(dataset::Bookmark()));
}

TEST_F(QueryDataSetTest, ClosedQueryRefusesMovesAndReadsNull)
{
    query.setSql(QStringLiteral("SELECT F_KEY_ID FROM FIRM"));
    // Preparing creates the fields without fetching rows, so they can be found and read as null
    // while the dataset is closed.
    query.prepare();
    ASSERT_NE(query.findField(QStringLiteral("F_KEY_ID")), nullptr);
    EXPECT_TRUE(query.fieldByName(QStringLiteral("F_KEY_ID")).isNull());
    EXPECT_THROW(query.first(), DataSetError);
    // Unlike a move, counting on a closed dataset does not throw.
    EXPECT_EQ(query.recordCount(), 0);

    QueryDataSet empty(attachment, reading);
    // A missing statement is reported by the dataset itself, a faulty one by the database, so the
    // two error types differ. Either way the dataset stays closed.
    EXPECT_THROW(empty.open(), DataSetError);
    EXPECT_FALSE(empty.isActive());

    QueryDataSet broken(attachment, reading);
    broken.setSql(QStringLiteral("SELECT NO_SUCH_COLUMN FROM FIRM"));
    EXPECT_THROW(broken.open(), db::DatabaseError);
    EXPECT_FALSE(broken.isActive());
}

} // namespace

namespace {

// Sets TZ for the life of the object, as a user in that zone runs the program.
class ScopedTimeZone {
public:
    // qgetenv returns an empty value both for a variable that is unset and for one that is empty,
    // so whether it was set is kept separately. Both are read before TZ is overwritten.
    explicit ScopedTimeZone(const char* zone) : m_saved(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // The C library may keep the zone it read earlier; this makes it read TZ again, and the
        // destructor does the same after restoring it.
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_saved;
    bool m_had;
};

} // namespace

TEST_F(QueryDataSetTest, TimestampsReadAndShowAsStoredInEveryTimeZone)
{
    // Hours that summer time skips or repeats in Kyiv (29 March, 25 October 2026) and in New York
    // (8 March, 1 November 2026): the database keeps local times, which no zone may move.
    const struct {
        const char* stored;
        QDate date;
        QTime time;
    } cases[] = {
        {"2026-03-29 03:30:15", QDate(2026, 3, 29), QTime(3, 30, 15)},
        {"2026-10-25 03:30:00", QDate(2026, 10, 25), QTime(3, 30)},
        {"2026-03-08 02:30:00", QDate(2026, 3, 8), QTime(2, 30)},
        {"2026-11-01 01:30:00", QDate(2026, 11, 1), QTime(1, 30)},
    };
    exec(QStringLiteral("CREATE TABLE EVENTS (ID INTEGER, HAPPENED DATE)"));
    // The index becomes the ID, and the query sorts by it, so the rows come in the order of the
    // cases and the two can be walked side by side.
    for (int i = 0; i < int(std::size(cases)); ++i)
        exec(QStringLiteral("INSERT INTO EVENTS (ID, HAPPENED) VALUES (%1, '%2')").arg(i).arg(QLatin1String(cases[i].stored)));
    query.setSql(QStringLiteral("SELECT ID, HAPPENED FROM EVENTS ORDER BY ID"));

    for (const char* zone : {"UTC", "Europe/Kyiv", "America/New_York"}) {
        const ScopedTimeZone timeZone(zone);
        // The query is opened anew in each zone, so the reading of the values is tested as well as
        // their display.
        query.open();
        dataset::Field& at = query.fieldByName(QStringLiteral("HAPPENED"));
        for (const auto& c : cases) {
            // Without a format the text follows a default layout, so only its parts are checked.
            // The hour is sought without a leading zero, which fits both "3:30:15" and "03:30:15".
            at.setDisplayFormat(QString());
            const QString plain = at.displayText();
            // In display formats nn stands for minutes; the Qt patterns used for the expected text
            // tell months and minutes apart by MM and mm.
            at.setDisplayFormat(QStringLiteral("dd.mm.yyyy hh:nn:ss"));
            EXPECT_EQ(at.displayText(), c.date.toString(u"dd.MM.yyyy") + u' ' + c.time.toString(u"HH:mm:ss"))
                << zone << ' ' << c.stored;
            EXPECT_TRUE(plain.contains(c.time.toString(u"H:mm:ss")) && plain.contains(c.date.toString(u"yyyy")))
                << zone << ' ' << qPrintable(plain);
            EXPECT_EQ(at.asDateTime().date(), c.date) << zone;
            EXPECT_EQ(at.asDateTime().time(), c.time) << zone;
            // A timestamp counts the time of day in tenths of a millisecond: 03:30:15 is
            // 12,615,000 ms, so 126,150,000.
            EXPECT_EQ(at.asTimestamp(), db::Timestamp(c.date, c.time.msecsSinceStartOfDay() * 10LL)) << zone;
            query.next();
        }
        query.close();
    }
}
