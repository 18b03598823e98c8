/*
 * Saves firms through saveRecord and checks the outcome, the messages, the stored values and the
 * state of the write transaction. firm() and storedFirm() build the request, otherUserSaves()
 * plays a second workstation that commits in between, and question() composes the text expected
 * when a change is found. The fixture also wraps the message recorder, to notice a message shown
 * while a write is open. Answers have to be queued before the save, since the recorder replies
 * during it.
 */
#include "data/datamodule_fixture.h"
#include "forms/recordsave.h"
#include "platform/db/databaseerror.h"
#include "platform/text/formatdatetime.h"
#include "support/fakehost.h"

#include <chrono>
#include <thread>

namespace {

const QString QuestionHead = QStringLiteral("Інформація була змінена під час редагування іншим користувачем:\n\rАвтор: ");
const QString QuestionTail = QStringLiteral("\r\nЗберегти все одно?");

// Formats the time with the same function family the forms use, so the expected text follows the
// locale in force instead of a fixed date format.
QString question(const QString& author, const db::Value& time)
{
    return QuestionHead + author + QStringLiteral(", ") + text::dateTimeToStr(time.toTimestamp().toDateTime())
        + QuestionTail;
}

class RecordSave : public DataModule {
protected:
    RecordSave() : module(create())
    {
        host.userName = QStringLiteral("Марія");
        // The recorder answers; this notes whether a write was open while the user was asked.
        m_recorderSink = ui::setMessageSink([this](const ui::Message& m) {
            // The flag is only ever raised, so one offending message is enough to fail a later
            // check. The module is dereferenced here, so no message may arrive while a test has it
            // reset.
            writeOpenDuringAMessage |= module->UpdateTransaction.inTransaction();
            return m_recorderSink(m);
        });
    }
    // The wrapper captures this, so the recorder must be put back before the fixture's members are
    // destroyed.
    ~RecordSave() override { ui::setMessageSink(m_recorderSink); }

    int addFirm(const QString& name)
    {
        exec(QStringLiteral("INSERT INTO FIRM (F_SNAME, F_USERNAME) VALUES (:N, 'Марія')"), {{"N", name}});
        // The highest key belongs to the row just inserted as long as keys ascend and nobody else
        // inserts between the two statements.
        return scalar(QStringLiteral("SELECT MAX(F_KEY_ID) FROM FIRM")).toInt();
    }
    db::Value firmValue(int key, const QString& column)
    {
        // A column name cannot be a statement parameter, so it is put into the SQL text, while the
        // key is bound.
        return scalar(QStringLiteral("SELECT %1 FROM FIRM WHERE F_KEY_ID = :K").arg(column), {{"K", key}});
    }
    db::Value changeTime(int key) { return firmValue(key, QStringLiteral("F_CHNG_DDATE")); }

    // Another workstation saves the firm. The server's clock gives change times in milliseconds:
    // the pause keeps this change's time apart from the one before it.
    void otherUserSaves(int key, const QString& name)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        exec(QStringLiteral("UPDATE FIRM SET F_SNAME = :N, F_USERNAME = 'Оксана' WHERE F_KEY_ID = :K"),
             {{"N", name}, {"K", key}});
    }

    // Request for a new row: it sets neither a key nor a loaded change time. The name is captured
    // by value because bind runs after this method returns.
    forms::RecordSave firm(const QString& name)
    {
        forms::RecordSave r;
        r.table = QStringLiteral("FIRM");
        r.prefix = QStringLiteral("F_");
        r.columns = {QStringLiteral("F_SNAME")};
        r.bind = [name](db::Statement& s) { s.setParameter(QStringLiteral("F_SNAME"), name); };
        return r;
    }
    // Request for an existing row. loaded is the change time the window saw, and the save compares
    // it with the stored one to detect another user's change.
    forms::RecordSave storedFirm(int key, const QString& name, const db::Value& loaded)
    {
        forms::RecordSave r = firm(name);
        r.isNew = false;
        r.key = key;
        r.loadedChangeTime = loaded;
        return r;
    }

    // Held by pointer so that a test can drop the module and create it again.
    std::unique_ptr<TDBDataModule> module;
    testsupport::FakeHost host;
    bool writeOpenDuringAMessage = false;

private:
    ui::MessageSink m_recorderSink;
};

// Guards against taking the new key from the generator after the insert, where another
// workstation's insert may already have moved it on.
TEST_F(RecordSave, ANewRowGetsTheKeyOfItsOwnInsertWhateverOthersInsertMeanwhile)
{
    addFirm(QStringLiteral("Перша"));
    forms::RecordSave record = firm(QStringLiteral("Наша"));
    int linesFor = 0;
    int othersKey = 0;
    // Runs after the row has its key and before the save commits, so detail rows can refer to the
    // new firm.
    record.writeRest = [&](int key) {
        linesFor = key;
        // Another workstation inserts and commits while this save is still open.
        exec(QStringLiteral("INSERT INTO FIRM (F_SNAME) VALUES ('Чужа')"));
        othersKey = scalar(QStringLiteral("SELECT F_KEY_ID FROM FIRM WHERE F_SNAME = 'Чужа'")).toInt();
        module->MainUpdateQuery.setSql(QStringLiteral("INSERT INTO FIRM_HIS (FH_COMP_ID, FH_SHORT) VALUES (:K, 'Дзвінок')"));
        module->MainUpdateQuery.setParam(QStringLiteral("K"), key);
        module->MainUpdateQuery.execute();
    };

    const forms::SaveResult result = forms::saveRecord(*module, host, record);

    ASSERT_EQ(result.outcome, forms::SaveResult::Saved);
    EXPECT_EQ(linesFor, result.key) << "the rest of the save writes under the new key";
    EXPECT_NE(result.key, othersKey);
    // GEN_ID with a step of 0 reads the generator without advancing it. It gives the other
    // workstation's key here, so the saved key cannot have been read this way at the end.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(FIRM_KEY_GEN, 0) FROM RDB$DATABASE")).toInt(), othersKey)
        << "the generator's current value is the other workstation's row";
    EXPECT_EQ(firmValue(result.key, QStringLiteral("F_SNAME")).toString(), QStringLiteral("Наша"));
    // The bind hook sets just the name, so the user name must have come from the host through
    // saveRecord.
    EXPECT_EQ(firmValue(result.key, QStringLiteral("F_USERNAME")).toString(), QStringLiteral("Марія"));
    // A window that saves again needs this as its loaded change time. If it differed from the
    // stored one, the next save would ask about the user's own change.
    EXPECT_EQ(result.changeTime, changeTime(result.key));
    EXPECT_EQ(scalar(QStringLiteral("SELECT FH_COMP_ID FROM FIRM_HIS")).toInt(), result.key);
    EXPECT_FALSE(module->UpdateTransaction.inTransaction());
}

TEST_F(RecordSave, AStoredRowIsOverwrittenOnlyWhenUnchangedOrWhenTheUserSaysSo)
{
    // What the other workstation does to the row between loading and saving.
    enum Meddling { None, Changed, ChangedAgainDuringTheQuestion, Deleted };
    const struct {
        const char* what;
        Meddling meddling;
        std::vector<int> answers;
        forms::SaveResult::Outcome outcome;
        int questions;
    } cases[] = {
        {"unchanged", None, {}, forms::SaveResult::Saved, 0},
        {"changed, Yes", Changed, {ui::mrYes}, forms::SaveResult::Saved, 1},
        {"changed, No", Changed, {ui::mrNo}, forms::SaveResult::Cancelled, 1},
        {"changed again after Yes", ChangedAgainDuringTheQuestion, {ui::mrYes, ui::mrYes}, forms::SaveResult::Saved, 2},
        {"deleted, Yes", Deleted, {ui::mrYes}, forms::SaveResult::Saved, 1},
        {"deleted, No", Deleted, {ui::mrNo}, forms::SaveResult::Cancelled, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        for (int answer : c.answers)
            messages.answer(answer);
        // Each case gets a firm of its own, so changes made for one case cannot affect the next.
        const int key = addFirm(QStringLiteral("Стара"));
        // Must be read before the other user steps in, since it stands for what the window loaded.
        const db::Value loaded = changeTime(key);
        if (c.meddling == Changed || c.meddling == ChangedAgainDuringTheQuestion)
            otherUserSaves(key, QStringLiteral("Їхня"));
        if (c.meddling == Deleted)
            exec(QStringLiteral("DELETE FROM FIRM WHERE F_KEY_ID = :K"), {{"K", key}});
        // The time after the other user's change: the first question has to show it, and after a
        // No it must still be stored.
        const db::Value seen = changeTime(key);
        const int firms = scalar(QStringLiteral("SELECT COUNT(*) FROM FIRM")).toInt();

        forms::RecordSave record = storedFirm(key, QStringLiteral("Наша"), loaded);
        int attempts = 0;
        QStringList expectedQuestions;
        if (c.meddling == Changed || c.meddling == ChangedAgainDuringTheQuestion)
            expectedQuestions << question(QStringLiteral("Оксана"), seen);
        // Replaces the hook from storedFirm. The save calls bind once per attempt, which lets the
        // test step in at a chosen attempt.
        record.bind = [&](db::Statement& s) {
            s.setParameter(QStringLiteral("F_SNAME"), QStringLiteral("Наша"));
            // The counter is raised in every case because it stands first in the condition. With a
            // change during the question the first attempt asks and gets Yes. The second bind then
            // lets the other user commit again, so the time just agreed to is out of date and a
            // second question follows. After another Yes the third attempt writes.
            if (++attempts == 2 && c.meddling == ChangedAgainDuringTheQuestion) {
                otherUserSaves(key, QStringLiteral("Третя"));
                expectedQuestions << question(QStringLiteral("Оксана"), changeTime(key));
            }
        };

        const forms::SaveResult result = forms::saveRecord(*module, host, record);

        EXPECT_EQ(result.outcome, c.outcome);
        // An assertion that stops the test, because the deleted cases below read the last message.
        ASSERT_EQ(messages.messages().size(), c.questions);
        for (const ui::Message& m : messages.messages())
            EXPECT_EQ(m.type, ui::mtWarning);
        if (c.meddling == Deleted) {
            // Only the beginning and end are compared, since the test has no stored time to expect
            // for a row that is gone.
            EXPECT_TRUE(messages.last().text.startsWith(QuestionHead + QStringLiteral("Невідомий користувач стер запис, ")));
            EXPECT_TRUE(messages.last().text.endsWith(QuestionTail));
        } else {
            EXPECT_EQ(messages.texts(), expectedQuestions);
        }
        EXPECT_FALSE(module->UpdateTransaction.inTransaction());
        EXPECT_FALSE(writeOpenDuringAMessage) << "nothing may wait on the user's answer";

        if (c.outcome == forms::SaveResult::Saved) {
            // For a deleted row the keys must differ, for the others they must be equal; comparing
            // the two truth values covers both.
            EXPECT_EQ(result.key == key, c.meddling != Deleted) << "a deleted row is written anew";
            EXPECT_EQ(firmValue(result.key, QStringLiteral("F_SNAME")).toString(), QStringLiteral("Наша"));
            EXPECT_EQ(firmValue(result.key, QStringLiteral("F_USERNAME")).toString(), QStringLiteral("Марія"));
            EXPECT_EQ(result.changeTime, changeTime(result.key));
        } else if (c.meddling == Deleted) {
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FIRM")).toInt(), firms) << "nothing written";
        } else {
            // After a No the other user's name and change time remain, so the refused save has not
            // touched the row.
            EXPECT_EQ(firmValue(key, QStringLiteral("F_SNAME")).toString(), QStringLiteral("Їхня"));
            EXPECT_EQ(changeTime(key), seen) << "nothing written";
        }
    }
}

TEST_F(RecordSave, ANullChangeTimeMatchesOnlyANullOne)
{
    const int key = addFirm(QStringLiteral("Стара"));
    // Rows written before the triggers kept change times have none.
    module.reset();
    // The trigger stamps a change time on update, so it has to be off while the NULL is written.
    exec(QStringLiteral("ALTER TRIGGER FIRM_BU INACTIVE"));
    exec(QStringLiteral("UPDATE FIRM SET F_CHNG_DDATE = NULL"));
    exec(QStringLiteral("ALTER TRIGGER FIRM_BU ACTIVE"));
    module = create();

    // In SQL a comparison with NULL by = is not true, so an unchanged row without a time would
    // look changed unless NULL is matched separately.
    const forms::SaveResult first = forms::saveRecord(*module, host, storedFirm(key, QStringLiteral("Наша"), db::Value()));
    ASSERT_EQ(first.outcome, forms::SaveResult::Saved) << "no question: nobody changed it";
    // The trigger is active again, so this save has given the row its first change time.
    EXPECT_FALSE(first.changeTime.isNull());

    // A window that loaded it without a time while this save gave it one is asked.
    messages.answer(ui::mrNo);
    const forms::SaveResult second = forms::saveRecord(*module, host, storedFirm(key, QStringLiteral("Ще"), db::Value()));
    EXPECT_EQ(second.outcome, forms::SaveResult::Cancelled);
    // The question names the first save's user and time, although both requests come from the same
    // host.
    EXPECT_EQ(messages.texts(), QStringList{question(QStringLiteral("Марія"), first.changeTime)});
    EXPECT_EQ(firmValue(key, QStringLiteral("F_SNAME")).toString(), QStringLiteral("Наша"));
}

TEST_F(RecordSave, AFailingStatementInTheMiddleLeavesNothingAndIsShownOnce)
{
    const int key = addFirm(QStringLiteral("Стара"));
    // Occupies key 1000, so that the duplicate statement below is bound to fail.
    exec(QStringLiteral("INSERT INTO FIRM_HIS (FH_KEY_ID, FH_SHORT) VALUES (1000, 'Є')"));
    const QString duplicate = QStringLiteral("INSERT INTO FIRM_HIS (FH_KEY_ID, FH_COMP_ID) VALUES (1000, :K)");
    QString serverMessage;
    // Provokes the same key violation directly to learn the server's wording, which keeps the
    // expected message independent of the server's exact text.
    try {
        exec(QStringLiteral("INSERT INTO FIRM_HIS (FH_KEY_ID) VALUES (1000)"));
    } catch (const db::DatabaseError& e) {
        serverMessage = e.message();
    }
    ASSERT_FALSE(serverMessage.isEmpty());
    const int firmsBefore = scalar(QStringLiteral("SELECT COUNT(*) FROM FIRM")).toInt();

    // Both ways of writing the firm are tried, because an insert and an update must be undone
    // alike.
    for (bool isNew : {true, false}) {
        SCOPED_TRACE(isNew ? "new" : "stored");
        messages.clear();
        messages.answer(ui::mrOk);
        forms::RecordSave record = isNew ? firm(QStringLiteral("Наша")) : storedFirm(key, QStringLiteral("Наша"), changeTime(key));
        // The first insert succeeds and the second fails. By then the firm and one detail row have
        // been written, so the checks below show whether the rollback covers them both.
        record.writeRest = [&](int k) {
            module->MainUpdateQuery.setSql(QStringLiteral("INSERT INTO FIRM_HIS (FH_COMP_ID, FH_SHORT) VALUES (:K, 'Рядок')"));
            module->MainUpdateQuery.setParam(QStringLiteral("K"), k);
            module->MainUpdateQuery.execute();
            module->MainUpdateQuery.setSql(duplicate);
            module->MainUpdateQuery.setParam(QStringLiteral("K"), k);
            module->MainUpdateQuery.execute();
        };

        const forms::SaveResult result = forms::saveRecord(*module, host, record);

        EXPECT_EQ(result.outcome, forms::SaveResult::NotSaved);
        // Comparing the whole list also proves that the error was shown once.
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Помилка запису до бази даних. \r\n") + serverMessage});
        EXPECT_EQ(messages.last().type, ui::mtError);
        EXPECT_FALSE(writeOpenDuringAMessage) << "rolled back before it is shown";
        EXPECT_FALSE(module->UpdateTransaction.inTransaction());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FIRM")).toInt(), firmsBefore);
        EXPECT_EQ(firmValue(key, QStringLiteral("F_SNAME")).toString(), QStringLiteral("Стара"));
        // The one row is the one inserted before the loop; the detail row written by the hook is
        // gone.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FIRM_HIS")).toInt(), 1);
    }

    // The next save goes through.
    const forms::SaveResult next = forms::saveRecord(*module, host, storedFirm(key, QStringLiteral("Наша"), changeTime(key)));
    // A failed save must leave the module usable, with no leftover transaction in the way of the
    // next one.
    EXPECT_EQ(next.outcome, forms::SaveResult::Saved);
}

} // namespace
