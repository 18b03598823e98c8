/*
 * Covers what a caller can hook into a record save: the refusal check, the question for a deleted
 * row, and the change time that tells two windows apart. The fixture stores one firm and remembers
 * its key and change time, as a window would on loading it. stored() turns these into a save
 * request, which a test may extend with its own hooks before passing it to saveRecord.
 */
#include "data/datamodule_fixture.h"
#include "forms/recordsave.h"
#include "support/fakehost.h"

namespace {

class RecordSaveHooks : public DataModule {
protected:
    RecordSaveHooks()
    {
        exec(QStringLiteral("INSERT INTO FIRM (F_SNAME) VALUES ('Стара')"));
        key = scalar(QStringLiteral("SELECT MAX(F_KEY_ID) FROM FIRM")).toInt();
        // Read once and never refreshed, so saves made later in a test still carry the time at
        // which the row was loaded.
        loaded = scalar(QStringLiteral("SELECT F_CHNG_DDATE FROM FIRM WHERE F_KEY_ID = :K"), {{"K", key}});
    }
    forms::RecordSave stored(const QString& name)
    {
        forms::RecordSave r;
        r.table = QStringLiteral("FIRM");
        r.prefix = QStringLiteral("F_");
        r.columns = {QStringLiteral("F_SNAME")};
        r.isNew = false;
        r.key = key;
        r.loadedChangeTime = loaded;
        // The name is captured by value because bind runs after this method has returned and its
        // argument may be gone.
        r.bind = [name](db::Statement& s) { s.setParameter(QStringLiteral("F_SNAME"), name); };
        return r;
    }
    QString name() { return scalar(QStringLiteral("SELECT F_SNAME FROM FIRM WHERE F_KEY_ID = :K"), {{"K", key}}).toString(); }

    int key = 0;
    db::Value loaded;
    testsupport::FakeHost host;
};

TEST_F(RecordSaveHooks, OfTwoWorkstationsThatLoadedTheSameRowOnlyTheFirstSavesUnasked)
{
    auto first = create();
    auto second = create();
    // This save gives the row a new change time. The second request still carries the old one, so
    // it must ask before overwriting.
    EXPECT_TRUE(forms::saveRecord(*first, host, stored(QStringLiteral("Перша"))).saved());
    messages.answer(ui::mrNo);
    EXPECT_EQ(forms::saveRecord(*second, host, stored(QStringLiteral("Друга"))).outcome, forms::SaveResult::Cancelled);
    EXPECT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(name(), QStringLiteral("Перша"));
}

TEST_F(RecordSaveHooks, ARefusalIsReadInTheSavesTransactionAndShownAfterIt)
{
    auto module = create();
    forms::RecordSave record = stored(QStringLiteral("Нова"));
    bool inWrite = false;
    // A non-empty text refuses the save and becomes the message; an empty one lets it go on. The
    // argument tells whether a row is about to be inserted.
    record.refusal = [&](bool inserting) {
        EXPECT_FALSE(inserting);
        inWrite = module->UpdateTransaction.inTransaction();
        return QStringLiteral("Вже існує фірма з такою назвою.");
    };
    messages.answer(ui::mrOk);
    EXPECT_EQ(forms::saveRecord(*module, host, record).outcome, forms::SaveResult::Refused);
    EXPECT_TRUE(inWrite);
    EXPECT_EQ(messages.last().text, QStringLiteral("Вже існує фірма з такою назвою."));
    EXPECT_EQ(messages.last().type, ui::mtWarning);
    // The transaction is over and the old name is still stored, so a refusal leaves nothing
    // behind.
    EXPECT_FALSE(module->UpdateTransaction.inTransaction());
    EXPECT_EQ(name(), QStringLiteral("Стара"));
}

TEST_F(RecordSaveHooks, ARowDeletedMeanwhileGetsItsOwnQuestionAndOnYesANewKey)
{
    auto module = create();
    exec(QStringLiteral("DELETE FROM FIRM WHERE F_KEY_ID = :K"), {{"K", key}});
    forms::RecordSave record = stored(QStringLiteral("Знову"));
    record.deletedQuestion = QStringLiteral("Записати її знову?");
    bool insertingAgain = false;
    record.refusal = [&](bool inserting) {
        // Overwritten on each call, so it ends up with the value given to the last attempt.
        insertingAgain = inserting;
        return QString();
    };
    messages.answer(ui::mrYes);
    const forms::SaveResult result = forms::saveRecord(*module, host, record);
    ASSERT_TRUE(result.saved());
    // The record's own question stands in for the general one about a change by another user.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Записати її знову?")});
    EXPECT_EQ(messages.last().type, ui::mtConfirmation);
    EXPECT_TRUE(insertingAgain) << "the second attempt is an insert, and the refusal knows it";
    // The row is inserted again under a new key, so the caller must take the key from the result
    // and drop the one it loaded.
    EXPECT_NE(result.key, key);
}

} // namespace
