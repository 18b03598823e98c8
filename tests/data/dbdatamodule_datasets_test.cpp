/*
 * Checks the data module's routines for its open lists: reopening on a given key, counting the
 * records and finding a bank by its MFO. Each test inserts its rows before create, then looks at
 * the current record to see whether a routine moved the cursor. After-scroll handlers that count
 * their runs show how often a move was announced.
 */
#include "datamodule_fixture.h"
#include "platform/dataset/querydataset.h"

namespace {

class DataSetRoutines : public DataModule {
protected:
    static QString current(dataset::DataSet* dataSet, const char* field)
    {
        return dataSet->fieldByName(QString::fromLatin1(field)).asString();
    }
};

TEST_F(DataSetRoutines, ReopeningRunsTheAfterScrollHandlerOnceOnTheRecordLocated)
{
    addOwnFirm(20, QStringLiteral("Бета"));
    addOwnFirm(30, QStringLiteral("Альфа"));
    auto module = create();
    int runs = 0;
    // The own-firm change must follow the list once, not at every record it passes.
    module->MyFirmQuery->setAfterScroll([&](dataset::DataSet&) {
        ++runs;
        // The handler set here calls the module's own, so the firm panel checked below still
        // follows the list.
        module->MyFirmQueryAfterScroll();
    });
    // Starts on a record that none of the cases expects, so staying put cannot pass for a
    // successful locate.
    ASSERT_TRUE(module->MyFirmQuery->locate(QStringLiteral("M_KEY_ID"), db::Value(20)));

    // The order matters: key 0 expects the firm that the case before it, key 30, left current.
    const struct {
        int key;
        const char* expected;
        const char* why;
    } cases[] = {
        {1, "COMPANY", "the key given"},
        {30, "Альфа", "the key given"},
        {0, "Альфа", "0 keeps the current record"},
        {99, "COMPANY", "a key that is gone leaves the first record (by name) current"},
    };
    for (const auto& c : cases) {
        runs = 0;
        module->ReopenAndLocate(QStringLiteral("M_KEY_ID"), c.key, module->MyFirmQuery);
        EXPECT_EQ(runs, 1) << c.why;
        EXPECT_EQ(current(module->MyFirmQuery, "M_SNAME"), QString::fromUtf8(c.expected)) << c.why;
        EXPECT_EQ(mainForm.ownFirmPanel, QStringLiteral("Фірма: ") + QString::fromUtf8(c.expected)) << c.why;
    }

    for (const bool active : {true, false}) {
        runs = 0;
        module->ReopenDataSet(active, module->MyFirmQuery);
        EXPECT_EQ(module->MyFirmQuery->isActive(), active);
        // Closing the list runs the handler once as well, not only reopening it.
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(DataSetRoutines, CountingTheRecordsLeavesTheCursorWhereItWas)
{
    for (int key = 1; key <= 5; ++key)
        exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (:K, :N)"),
             {{"K", key}, {"N", QStringLiteral("Фірма %1").arg(key)}});
    auto module = create();
    dataset::QueryDataSet* firms = module->FirmQuery;
    // With chunks of two, the five records span three chunks while the cursor stands on the second
    // record, so the count has to reach past the first chunk.
    firms->setChunkSize(2);
    firms->reopen();
    firms->next();
    int moves = 0;
    // Set after the cursor is in place, so only moves made by the counting would be noticed.
    firms->setAfterScroll([&](dataset::DataSet&) { ++moves; });

    EXPECT_EQ(TDBDataModule::CountRecords(firms), 5);
    EXPECT_EQ(current(firms, "F_KEY_ID"), QStringLiteral("2"));
    EXPECT_EQ(moves, 0);
    // The count must not leave the controls disabled, or views bound to the list would stop
    // following it.
    EXPECT_FALSE(firms->controlsDisabled());

    firms->close();
    // A closed list counts as 0 and raises no error.
    EXPECT_EQ(TDBDataModule::CountRecords(firms), 0);
}

TEST_F(DataSetRoutines, ABankIsReadOnlyWhenItsMfoWasFound)
{
    exec(QStringLiteral("INSERT INTO BANKS (B_MFO, B_NAME) VALUES ('300335', 'Перший')"));
    exec(QStringLiteral("INSERT INTO BANKS (B_MFO, B_NAME) VALUES ('305299', 'Другий')"));
    auto module = create();
    using Lookup = TDBDataModule::BankLookup;
    module->BanksQuery->first();

    EXPECT_EQ(module->LocateBankByMFO(QStringLiteral("305299")), Lookup::Found);
    EXPECT_EQ(current(module->BanksQuery, "B_NAME"), QStringLiteral("Другий"));
    // An empty MFO has a result of its own, so a caller can tell it from one that is not in the
    // list.
    EXPECT_EQ(module->LocateBankByMFO(QString()), Lookup::NoMfo);
    EXPECT_EQ(module->LocateBankByMFO(QStringLiteral("30529")), Lookup::NotFound) << "exact, not a prefix";
    EXPECT_EQ(current(module->BanksQuery, "B_NAME"), QStringLiteral("Другий")) << "the list did not move";
}

} // namespace
