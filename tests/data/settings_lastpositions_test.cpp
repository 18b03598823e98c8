/*
 * Checks that the data module remembers the current record of each list separately for each own
 * firm. SaveLastPositions writes the current keys to the section "Last values: N", N being the key
 * of the current own firm, and RestoreLastPositions looks those keys up again, so the right own
 * firm must be current before either call. SaveState also stores the own firm's key. The first
 * fixture uses lists in memory; the second runs queries, where the drafts must be reopened for the
 * new own firm before restoring.
 */
#include "settings_fixture.h"

#include "platform/dataset/querydataset.h"
#include "support/testdatabase.h"

using namespace settings_test;

namespace {

// Lists in memory: each with the key column of its journal and the given keys.
class LastPositions : public SettingsTest {
protected:
    // Sets up lists in three states: filled, open without records (contracts) and never opened
    // (closedInvoices). Appending leaves a list on its last record, hence the calls to first(),
    // which also make own firm 1 current.
    LastPositions()
    {
        for (int key : {1, 2})
            add(myFirms, "M_KEY_ID", key);
        for (int key : {1, 2, 3, 4})
            add(firms, "F_KEY_ID", key);
        for (int key : {10, 11, 12})
            add(drafts, "P_KEY_ID", key);
        for (int key : {1, 5})
            add(letters, "ML_KEY_ID", key);
        contracts.addFieldDef("D_KEY_ID", dataset::FieldType::Integer);
        contracts.createDataSet();
        myFirms.first();
        firms.first();
        drafts.first();
        letters.first();
        module.SetLastPositionLists(&myFirms, {.FirmQuery = &firms,
                                               .PDraftQuery = &drafts,
                                               .DogQuery = &contracts,
                                               .SchetQuery = &closedInvoices,
                                               .MailOutQuery = &letters});
    }

    static void add(dataset::MemoryDataSet& list, const char* keyField, int key)
    {
        if (!list.isActive()) {
            list.addFieldDef(QString::fromLatin1(keyField), dataset::FieldType::Integer);
            list.createDataSet();
        }
        list.append();
        list.field(0).setAsInteger(key);
        list.post();
    }

    static int keyOf(const dataset::DataSet& list) { return list.field(0).asInteger(); }

    // Reads the file through a new IniFile; -1 means the key was never written, which keeps that
    // case apart from a stored 0.
    int stored(const char* section, const char* key) const
    {
        return ini::IniFile(iniPath()).readInteger(QString::fromUtf8(section), QString::fromUtf8(key), -1);
    }

    dataset::MemoryDataSet myFirms, firms, drafts, contracts, closedInvoices, letters;
    // Declared after the lists so that it is destroyed before them: it was given pointers to them.
    TDBDataModule module{mainForm};
};

TEST_F(LastPositions, EachOwnFirmKeepsItsOwnPositions)
{
    firms.locate("F_KEY_ID", 3);
    drafts.locate("P_KEY_ID", 12);
    module.SaveLastPositions();

    myFirms.locate("M_KEY_ID", 2);
    firms.locate("F_KEY_ID", 4);
    drafts.locate("P_KEY_ID", 11);
    letters.locate("ML_KEY_ID", 5);
    module.SaveLastPositions();

    EXPECT_EQ(stored("Last values: 1", "Last Company"), 3);
    EXPECT_EQ(stored("Last values: 1", "Last PDraft"), 12);
    EXPECT_EQ(stored("Last values: 2", "Last Company"), 4);
    EXPECT_EQ(stored("Last values: 2", "Last Mail Out"), 5);
    // An open list without records writes 0; a closed one writes nothing.
    EXPECT_EQ(stored("Last values: 2", "Last Dogovor"), 0);
    EXPECT_EQ(stored("Last values: 2", "Last Schet"), -1);

    myFirms.locate("M_KEY_ID", 1);
    firms.first();
    drafts.first();
    module.RestoreLastPositions();
    EXPECT_EQ(keyOf(firms), 3);
    EXPECT_EQ(keyOf(drafts), 12);
    EXPECT_EQ(keyOf(letters), 1); // stored 1 for this own firm

    myFirms.locate("M_KEY_ID", 2);
    module.RestoreLastPositions();
    EXPECT_EQ(keyOf(firms), 4);
    EXPECT_EQ(keyOf(drafts), 11);
    EXPECT_EQ(keyOf(letters), 5);
}

TEST_F(LastPositions, WithoutStoredKeysTheListGoesToKeyOneWhenItHasIt)
{
    firms.last();
    drafts.locate("P_KEY_ID", 11);
    int moves = 0;
    // Counts scroll events, since a search for a key that is not there must not disturb what hangs
    // on the current draft.
    drafts.setAfterScroll([&](dataset::DataSet&) { ++moves; });

    // With no file the key sought is 1. Firms go from 4 to 1; drafts hold 10 to 12 and stay.
    module.RestoreLastPositions();

    EXPECT_EQ(keyOf(firms), 1);
    EXPECT_EQ(keyOf(drafts), 11); // no draft 1: it stays
    EXPECT_EQ(moves, 0);
    EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST_F(LastPositions, AStoredKeyThatIsGoneLeavesTheList)
{
    mainForm.Ini().writeInteger("Last values: 1", "Last Company", 99);
    // Own firm 1 is current, so the section written above is the one consulted. Staying on firm 2
    // shows that a stored key without a record does not fall back to key 1, unlike a key never
    // stored.
    firms.locate("F_KEY_ID", 2);
    module.RestoreLastPositions();
    EXPECT_EQ(keyOf(firms), 2);
}

TEST_F(LastPositions, SaveStateWritesTheOwnFirmAndItsPositions)
{
    myFirms.locate("M_KEY_ID", 2);
    firms.locate("F_KEY_ID", 4);
    module.SaveState();
    EXPECT_EQ(stored("Last values", "Last OUR COMPANY"), 2);
    EXPECT_EQ(stored("Last values: 2", "Last Company"), 4);
}

TEST_F(LastPositions, AnEmptyOwnFirmListSavesUnderTheBareSection)
{
    // No current own firm means no number: its key is saved as 0 and the section name ends at the
    // colon, while the other lists are saved as usual.
    myFirms.emptyDataSet();
    firms.locate("F_KEY_ID", 2);
    module.SaveState();
    EXPECT_EQ(stored("Last values", "Last OUR COMPANY"), 0);
    EXPECT_EQ(stored("Last values:", "Last Company"), 2);
    EXPECT_EQ(stored("Last values:", "Last PDraft"), 10);
}

// The same over the database's own lists: the own firm's documents follow the own firm.
class LastPositionsOnDatabase : public testing_support::DatabaseTest {
protected:
    // Replaces the own firms in the database with two known ones; drafts 1 and 2 belong to own
    // firm 1, drafts 3 and 4 to own firm 2.
    LastPositionsOnDatabase() : mainForm(dir.path())
    {
        exec(QStringLiteral("DELETE FROM MY_FIRM"));
        for (int own : {1, 2})
            exec(QStringLiteral("INSERT INTO MY_FIRM (M_KEY_ID, M_SNAME) VALUES (:K, 'own')"), {{"K", own}});
        for (int firm : {1, 2, 3})
            exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (:K, 'firm')"), {{"K", firm}});
        for (int draft : {1, 2, 3, 4})
            exec(QStringLiteral("INSERT INTO PDRAFT (P_KEY_ID, P_MY_COMP) VALUES (:K, :M)"),
                 {{"K", draft}, {"M", draft <= 2 ? 1 : 2}});
        myFirms.setSql(QStringLiteral("SELECT * FROM MY_FIRM ORDER BY M_KEY_ID"));
        firms.setSql(QStringLiteral("SELECT * FROM FIRM ORDER BY F_KEY_ID"));
        drafts.setSql(QStringLiteral("SELECT * FROM PDRAFT WHERE P_MY_COMP = :M_KEY_ID ORDER BY P_KEY_ID"));
        module.SetLastPositionLists(&myFirms, {.FirmQuery = &firms, .PDraftQuery = &drafts});
        myFirms.open();
        firms.open();
        showDraftsOfCurrentOwnFirm();
    }

    // The query takes its own firm when it is opened, so a move in myFirms shows no other drafts
    // until this is called.
    void showDraftsOfCurrentOwnFirm()
    {
        drafts.close();
        drafts.setParam("M_KEY_ID", myFirms.fieldByName("M_KEY_ID").value());
        drafts.open();
    }

    QTemporaryDir dir;
    text::ScopedLocale locale{text::Locale::ukrainian()};
    FakeMainForm mainForm;
    dataset::QueryDataSet myFirms{attachment, reading};
    dataset::QueryDataSet firms{attachment, reading};
    dataset::QueryDataSet drafts{attachment, reading};
    TDBDataModule module{mainForm};
};

TEST_F(LastPositionsOnDatabase, SwitchingOwnFirmsAndBack)
{
    firms.locate("F_KEY_ID", 3);
    drafts.locate("P_KEY_ID", 2);
    module.SaveLastPositions();

    myFirms.locate("M_KEY_ID", 2);
    showDraftsOfCurrentOwnFirm();
    drafts.locate("P_KEY_ID", 4);
    module.SaveLastPositions();

    myFirms.locate("M_KEY_ID", 1);
    showDraftsOfCurrentOwnFirm();
    // Firms go back to record 1, so the 3 below must come from the file. Draft 4 was saved under
    // own firm 2 and is not among the drafts of own firm 1, where the stored key is 2.
    firms.first();
    module.RestoreLastPositions();

    EXPECT_EQ(firms.fieldByName("F_KEY_ID").asInteger(), 3);
    EXPECT_EQ(drafts.fieldByName("P_KEY_ID").asInteger(), 2);
    EXPECT_EQ(mainForm.Ini().readInteger("Last values: 2", "Last PDraft", -1), 4);
}

} // namespace
