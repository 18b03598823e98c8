/*
 * Exercises the goods card and the list behind it against a real table: adding, editing, copying,
 * deleting, finding and cancelling. A test inserts rows, opens the module, builds the form with
 * its record loaded and then calls the command handlers directly. What was written is read back
 * with separate SQL, so the checks do not depend on what the form believes it saved. Changes by
 * another user are imitated by running SQL on the table between the start of an edit and its save.
 * Answers to messages are queued before the command that asks.
 */
#include "refbooks/refbookfixture.h"

#include "platform/ui/action.h"
#include "platform/ui/datagrid.h"
#include "refbooks/tovarform.h"
#include "refbooks/tovarrules.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <chrono>
#include <thread>

namespace {

// Only the beginning of the question is compared; what comes after the author's name and a comma
// is left unchecked. The line feed before the carriage return is part of the expected text.
const QString ChangedQuestionHead =
    QStringLiteral("Інформація була змінена під час редагування іншим користувачем:\n\rАвтор: ");

class GoodsBook : public RefbookWindows {
protected:
    // Fills enough columns for the item to be a complete card, with 'дуб' and the same prices for
    // every item. The key is read back as the highest in the table, which works because keys grow
    // and nobody else inserts at that moment.
    int addTovar(const QString& shortName, const QString& fullName = QString())
    {
        exec(QStringLiteral("INSERT INTO tovar (TV_SNAME, TV_LNAME, TV_UNIT, TV_GRP, TV_USER1, TV_PRICE1, TV_PRICE2, "
                            "TV_FACTOR1, TV_FACTOR2) VALUES (:S, :L, 'шт', 'Меблі', 'дуб', 120.5, 1200, 1, 12)"),
             {{"S", shortName}, {"L", fullName.isEmpty() ? shortName + QStringLiteral(" великий") : fullName}});
        return scalar(QStringLiteral("SELECT MAX(TV_KEY_ID) FROM tovar")).toInt();
    }
    // A column name cannot be a bound parameter, so it is put into the statement text, while the
    // key is bound. The value comes from the table and not from the list or the card.
    QString stored(int key, const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM tovar WHERE TV_KEY_ID = :K").arg(QLatin1String(column)),
                      {{"K", key}})
            .toString();
    }
    int tovarCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM tovar")).toInt(); }
    int current() { return currentKey(module->TovarQuery, "TV_KEY_ID"); }
    void standOn(int key) { ASSERT_TRUE(module->TovarQuery->locate(QStringLiteral("TV_KEY_ID"), key)); }
    std::unique_ptr<TTovarForm> book()
    {
        auto form = std::make_unique<TTovarForm>(*module, host);
        // The form is not shown in these tests, so the card is filled by an explicit call.
        form->LoadTovarRecord();
        return form;
    }
    // Starts a new card and fills it so that it can be saved. A test then spoils or changes single
    // edits to reach the case it needs.
    void fillNew(TTovarForm& form, const QString& name)
    {
        form.NewTovarActionExecute();
        form.SNameEdit->setText(name);
        form.LNameEdit->setText(name + QStringLiteral(" новий"));
        form.UnitsEdit->setText(QStringLiteral("кг"));
        form.PriceEdits[0]->setText(QStringLiteral("7"));
        form.FactorEdits[0]->setText(QStringLiteral("1"));
    }
};

TEST(GoodsRules, PricesFactorsAndTheCopysName)
{
    struct PriceCase {
        const char* text;
        std::optional<std::int64_t> raw;
    };
    // Empty text counts as price 0, and both the comma and the point are accepted as separator:
    // "12,5" gives raw 125000 and "0.0001" gives raw 1. A lone separator or a second one is
    // refused, not read in part.
    for (const PriceCase& c : std::initializer_list<PriceCase>{
             {"", 0}, {"12,5", 125000}, {"0.0001", 1}, {",", std::nullopt}, {"1,2,3", std::nullopt}, {"abc", std::nullopt}}) {
        const auto price = refbooks::tovarPrice(QString::fromUtf8(c.text));
        EXPECT_EQ(price ? std::optional(price->raw()) : std::nullopt, c.raw) << c.text;
    }
    struct FactorCase {
        const char* text;
        std::optional<int> factor;
    };
    // Empty and 0 both become 1, so a factor entered on the card cannot lead to a division by
    // zero. A number too large for an int and a fraction are refused instead of being cut.
    for (const FactorCase& c : std::initializer_list<FactorCase>{
             {"", 1}, {"0", 1}, {"12", 12}, {"99999999999", std::nullopt}, {"1,5", std::nullopt}}) {
        EXPECT_EQ(refbooks::tovarFactor(QString::fromUtf8(c.text)), c.factor) << c.text;
    }
    EXPECT_EQ(refbooks::duplicateName(QStringLiteral("Стіл"), 100), QStringLiteral("Стіл_"));
    // The underscore is added only while the result stays within 99 letters. A name of 99 letters
    // therefore comes back unchanged, so its copy carries the same name as the original.
    EXPECT_EQ(refbooks::duplicateName(QString(99, u'я'), 100), QString(99, u'я')) << "one less than the maximum";
    EXPECT_EQ(refbooks::duplicateName(QString(100, u'я'), 100), QString(99, u'я')) << "the maximum loses a letter";
}

TEST_F(GoodsBook, EmptyFiguresAreStoredAsTheirDefaultsAndAWrongOneIsRefused)
{
    addTovar(QStringLiteral("Стіл"));
    open();
    auto form = book();
    fillNew(*form, QStringLiteral("Шафа"));
    form->FactorEdits[1]->setText(QStringLiteral("0"));
    // One wrong price is enough to refuse the whole save: nothing is inserted, and the card stays
    // open for correction.
    form->PriceEdits[2]->setText(QStringLiteral("1,2,3"));
    messages.answer(ui::mrOk);
    EXPECT_FALSE(form->SaveTovarActionExecute());
    EXPECT_EQ(messages.last().text, QStringLiteral("Помилка у виразі. Перевірте числа !"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("Помилка"));
    EXPECT_EQ(tovarCount(), 1);
    EXPECT_FALSE(form->SNameEdit->isReadOnly()) << "the card stays in edit mode";

    form->PriceEdits[2]->clear();
    // With the wrong price cleared, the same card is saved. The cleared price is stored as 0, the
    // factor typed as 0 is stored as 1, and so is the fifth factor, which the test never touched.
    ASSERT_TRUE(form->SaveTovarActionExecute());
    const int key = current();
    EXPECT_EQ(stored(key, "TV_SNAME"), QStringLiteral("Шафа"));
    EXPECT_EQ(stored(key, "TV_PRICE3"), QStringLiteral("0"));
    EXPECT_EQ(stored(key, "TV_FACTOR2"), QStringLiteral("1"));
    EXPECT_EQ(stored(key, "TV_FACTOR5"), QStringLiteral("1"));
    EXPECT_EQ(stored(key, "TV_USERNAME"), QStringLiteral("Марія"));
    EXPECT_TRUE(form->SNameEdit->isReadOnly());
    // The key of the saved item is remembered in the form and agrees with the row the list stands
    // on.
    EXPECT_EQ(form->LocateKey, key);
}

TEST_F(GoodsBook, RequiredFieldsAreWalkedUpToTheShortName)
{
    addTovar(QStringLiteral("Стіл"));
    open();
    auto form = book();
    form->NewTovarActionExecute();
    // The short and the full name are both left empty, but the user gets one message for the whole
    // card, not one for each field.
    form->UnitsEdit->setText(QStringLiteral("шт"));
    messages.answer(ui::mrOk);
    EXPECT_FALSE(form->SaveTovarActionExecute());
    EXPECT_EQ(messages.last().text, QStringLiteral("Не всі поля заповнені!"));
    EXPECT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(tovarCount(), 1);
}

TEST_F(GoodsBook, DuplicateCopiesTheItemUnderANameCutToTheColumn)
{
    struct Case {
        QString name;
        QString copy;
    };
    for (const Case& c : {Case{QStringLiteral("Стіл"), QStringLiteral("Стіл_")},
                          Case{QString(99, u'ф'), QString(99, u'ф')},
                          Case{QString(100, u'ж'), QString(99, u'ж')}}) {
        // Every round starts from an empty table, and open() is called again so that the list
        // holds only that round's item.
        exec(QStringLiteral("DELETE FROM tovar"));
        const int original = addTovar(c.name, QStringLiteral("Стіл письмовий"));
        open();
        auto form = book();
        // Copying is a single step: the new row is already stored when the call returns, and the
        // card is back in viewing mode.
        form->DuplicateTovarActionExecute();
        const int copy = current();
        EXPECT_NE(copy, original);
        EXPECT_EQ(stored(copy, "TV_SNAME"), c.copy);
        // The name is the only text that may differ. The other columns are compared with the
        // original's stored values, so a column forgotten in the copy would show up here.
        for (const char* column : {"TV_LNAME", "TV_UNIT", "TV_GRP", "TV_USER1", "TV_PRICE1", "TV_PRICE2", "TV_FACTOR2"})
            EXPECT_EQ(stored(copy, column), stored(original, column)) << column;
        EXPECT_TRUE(form->SNameEdit->isReadOnly());
    }
}

TEST_F(GoodsBook, AnItemChangedMeanwhileIsAskedForAndNoKeepsEditing)
{
    const int key = addTovar(QStringLiteral("Стіл"));
    open();
    // No comes first, so the other user's text must still be in the table after it. The second
    // round edits the same row again and overwrites it with Yes.
    for (const int answer : {ui::mrNo, ui::mrYes}) {
        auto form = book();
        form->EditTovarActionExecute();
        form->User2Edit->setText(QStringLiteral("наш"));
        // Puts at least 3 ms between the start of the edit and the other user's write, so the two
        // cannot fall within the same millisecond.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        exec(QStringLiteral("UPDATE tovar SET TV_USER2 = 'їхній', TV_USERNAME = 'Оксана' WHERE TV_KEY_ID = :K"),
             {{"K", key}});
        messages.answer(answer);
        // On No the save returns false, the table keeps the other user's value, and the card stays
        // editable with the typed text in it. On Yes the typed value replaces theirs.
        EXPECT_EQ(form->SaveTovarActionExecute(), answer == ui::mrYes);
        EXPECT_TRUE(messages.last().text.startsWith(ChangedQuestionHead + QStringLiteral("Оксана, ")))
            << messages.last().text.toStdString();
        EXPECT_EQ(stored(key, "TV_USER2"), answer == ui::mrYes ? QStringLiteral("наш") : QStringLiteral("їхній"));
        EXPECT_EQ(form->SNameEdit->isReadOnly(), answer == ui::mrYes);
        EXPECT_EQ(form->User2Edit->text(), QStringLiteral("наш"));
        // Closes the card before the next round builds another one on the same list; after No it
        // is still in edit mode.
        form->reject();
    }
}

TEST_F(GoodsBook, AnItemDeletedMeanwhileIsWrittenAnewAndTheListStandsOnIt)
{
    const int key = addTovar(QStringLiteral("Стіл"));
    addTovar(QStringLiteral("Шафа"));
    open();
    // The list is moved before the form is built, because the form loads the item the list stands
    // on at that moment.
    standOn(key);
    auto form = book();
    form->EditTovarActionExecute();
    form->User1Edit->setText(QStringLiteral("ясен"));
    // The row is gone when the save comes, so there is nothing left to update and no author to
    // read. The question then names an unknown user who erased the record.
    exec(QStringLiteral("DELETE FROM tovar WHERE TV_KEY_ID = :K"), {{"K", key}});
    messages.answer(ui::mrYes);
    ASSERT_TRUE(form->SaveTovarActionExecute());
    EXPECT_TRUE(messages.last().text.startsWith(ChangedQuestionHead + QStringLiteral("Невідомий користувач стер запис, ")))
        << messages.last().text.toStdString();
    // Yes inserts the card as a new row, which gets a higher key than the erased one. LocateKey
    // has to follow it, since the old key no longer finds anything.
    const int anew = current();
    EXPECT_GT(anew, key);
    // The short name was not edited. It has to come from the card, because the original row no
    // longer exists.
    EXPECT_EQ(stored(anew, "TV_SNAME"), QStringLiteral("Стіл"));
    EXPECT_EQ(stored(anew, "TV_USER1"), QStringLiteral("ясен"));
    EXPECT_EQ(form->LocateKey, anew);
}

TEST_F(GoodsBook, AnItemInsertedElsewhereMeanwhileDoesNotTakeOurPlace)
{
    addTovar(QStringLiteral("Стіл"));
    open();
    auto form = book();
    fillNew(*form, QStringLiteral("Ящик"));
    // The foreign row arrives after the new card was started and before it is saved. When the list
    // is read again it holds an item the card knew nothing of, and the list must still land on the
    // one just saved.
    const int theirs = addTovar(QStringLiteral("Абажур"));
    ASSERT_TRUE(form->SaveTovarActionExecute());
    EXPECT_NE(current(), theirs);
    EXPECT_EQ(stored(current(), "TV_SNAME"), QStringLiteral("Ящик"));
    EXPECT_EQ(form->SNameEdit->text(), QStringLiteral("Ящик"));
    // Closing may move the list as well, so the position is checked once more afterwards.
    form->reject();
    EXPECT_EQ(module->TovarQuery->fieldByName(QStringLiteral("TV_SNAME")).asString(), QStringLiteral("Ящик"))
        << "the list stands on the saved item once the book is closed";
}

TEST_F(GoodsBook, AFailedWriteIsShownOnceAndKeepsWhatWasTyped)
{
    addTovar(QStringLiteral("Стіл"));
    open();
    auto form = book();
    // The constraint makes the server refuse a card that passes the form's own checks, which is
    // the only way here to reach the write error.
    exec(QStringLiteral("ALTER TABLE tovar ADD CONSTRAINT tovar_test_check CHECK (TV_SNAME <> 'Стілець')"));
    fillNew(*form, QStringLiteral("Стілець"));
    messages.answer(ui::mrOk);
    EXPECT_FALSE(form->SaveTovarActionExecute());
    EXPECT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Помилка запису до бази даних. \r\n")))
        << messages.last().text.toStdString();
    EXPECT_EQ(form->SNameEdit->text(), QStringLiteral("Стілець"));
    EXPECT_EQ(form->LNameEdit->text(), QStringLiteral("Стілець новий"));
    EXPECT_FALSE(form->SNameEdit->isReadOnly());
    // The form has to remain in new mode after the failure. Otherwise the next attempt would treat
    // the card as an edit of an existing row.
    EXPECT_TRUE(form->IsNewMode);
    EXPECT_EQ(tovarCount(), 1);
}

TEST_F(GoodsBook, QuickFindTakesTheFirstTextColumnThatHasARowStartingWithTheText)
{
    // The full name of the armchair begins with the same letters as the short name of the table.
    // This tells a search by column order apart from one that takes the first matching row.
    const int armchair = addTovar(QStringLiteral("Крісло"), QStringLiteral("Стілець м'який"));
    const int table = addTovar(QStringLiteral("Стіл"), QStringLiteral("Стіл письмовий"));
    addTovar(QStringLiteral("Шафа"));
    open();
    auto form = book();
    struct Case {
        const char* text;
        int expected;
    };
    standOn(armchair);
    // The cases build on each other. "сті" finds the table by its short name, although the
    // armchair's full name matches too. "жжж" matches nothing and leaves the list there. "ДУБ"
    // matches every item whatever the case and goes to the first one in the list. "стілець" begins
    // no short name, so the full name decides.
    for (const Case& c :
         {Case{"сті", table}, Case{"жжж", table}, Case{"ДУБ", armchair}, Case{"стілець", armchair}}) {
        form->FindEdit->setText(QString::fromUtf8(c.text));
        form->FindTovar();
        EXPECT_EQ(current(), c.expected) << c.text;
        // The card has to follow the list after each search, including the one that finds nothing.
        EXPECT_EQ(form->SNameEdit->text(), stored(current(), "TV_SNAME")) << c.text;
    }
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(GoodsBook, TheOnlyItemIsKeptButTwoOfTwoMayGo)
{
    addTovar(QStringLiteral("Стіл"));
    open();
    {
        auto form = book();
        messages.answer(ui::mrOk);
        // Here the refusal comes at once as an error, with no question about deleting before it.
        form->DeleteTovarActionExecute();
        EXPECT_EQ(messages.last().text, QStringLiteral("Останній товар каталогу не може бути стертий!"));
        EXPECT_EQ(messages.last().type, ui::mtError);
        EXPECT_EQ(tovarCount(), 1);
    }
    addTovar(QStringLiteral("Шафа"));
    // The second item was inserted after the list was opened, so the list must be read again
    // before its row can be selected.
    module->ReopenDataSet(true, module->TovarQuery);
    auto form = book();
    for (int row : {0, 1})
        form->TovarDBGrid->selectionModel()->select(form->TovarDBGrid->model()->index(row, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    messages.answer(ui::mrYes);
    form->DeleteTovarActionExecute();
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Стерти Товари: Стіл, Шафа?\r\n\r\nВідновлення буде неможливе! \n\rПродовжити?"));
    // The rule protects a single remaining item, not the catalogue as such: marking both of two
    // items empties it.
    EXPECT_EQ(tovarCount(), 0);
    // The states of the actions are worked out in this call, so it is made by hand before they are
    // read. With an empty catalogue only a new item makes sense, and there is nothing to edit.
    form->UpdateActions();
    EXPECT_TRUE(form->NewTovarAction->isEnabled());
    EXPECT_FALSE(form->EditTovarAction->isEnabled());
    EXPECT_TRUE(form->SNameEdit->text().isEmpty());
}

TEST_F(GoodsBook, TheCommandsFollowViewingAndEditing)
{
    addTovar(QStringLiteral("Стіл"));
    open();
    auto form = book();
    // Returns the states in a fixed order: copy, new, edit, delete, save, cancel. The two expected
    // lists below use the same order.
    const auto enabled = [&] {
        form->UpdateActions();
        std::vector<bool> states;
        for (ui::Action* a : {form->DuplicateTovarAction, form->NewTovarAction, form->EditTovarAction,
                              form->DeleteTovarAction, form->SaveTovarAction, form->CancelTovarAction})
            states.push_back(a->isEnabled());
        return states;
    };
    const std::vector<bool> viewing = {true, true, true, true, false, false};
    const std::vector<bool> editing = {false, false, false, false, true, true};
    EXPECT_EQ(enabled(), viewing);
    EXPECT_TRUE(form->TovarDBGrid->isEnabled());
    form->EditTovarActionExecute();
    EXPECT_EQ(enabled(), editing);
    // The grid is locked during an edit, so the user cannot move the list to another item through
    // it while the card holds unsaved text. The find edit stays writable.
    EXPECT_FALSE(form->TovarDBGrid->isEnabled());
    EXPECT_FALSE(form->FindEdit->isReadOnly());
    EXPECT_TRUE(form->GroupCB->isEnabled());
    form->SNameEdit->setText(QStringLiteral("Змінене"));
    form->CancelTovarActionExecute();
    EXPECT_EQ(enabled(), viewing);
    // Cancelling drops the typed name and shows the stored one again.
    EXPECT_EQ(form->SNameEdit->text(), QStringLiteral("Стіл"));
    EXPECT_FALSE(form->GroupCB->isEnabled());
    EXPECT_EQ(form->NewTovarAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(form->DeleteTovarAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+Del")));
}

TEST_F(GoodsBook, TheBookGivesTheGoodsListItsHandlerBack)
{
    addTovar(QStringLiteral("Стіл"));
    addTovar(QStringLiteral("Шафа"));
    open();
    int scrolled = 0;
    // The counter stands for a handler that was set on the list before the book was opened. While
    // the book is open, its own handler takes that place and refreshes the card.
    module->TovarQuery->setAfterScroll([&](dataset::DataSet&) { ++scrolled; });
    {
        auto form = book();
        // Building the form may already have moved the list, so counting starts afresh here.
        scrolled = 0;
        module->TovarQuery->first();
        module->TovarQuery->next();
        EXPECT_EQ(form->SNameEdit->text(), QStringLiteral("Шафа"));
        form->reject();
    }
    // Neither the moves inside the book nor its closing may reach the outer handler. The next move
    // afterwards must reach it exactly once, which shows that it was put back.
    EXPECT_EQ(scrolled, 0);
    module->TovarQuery->first();
    EXPECT_EQ(scrolled, 1);
}

} // namespace

namespace {

TEST_F(GoodsBook, AFailedDeleteIsShownOnceAndTheListIsReadAgain)
{
    const int table = addTovar(QStringLiteral("Стіл"));
    addTovar(QStringLiteral("Шафа"));
    open();
    auto form = book();
    standOn(table);
    // The exception has to exist before the trigger that names it can be created. The trigger then
    // makes the server refuse any deletion from the table.
    exec(QStringLiteral("CREATE EXCEPTION tovar_test_keep 'Товар потрібен'"));
    exec(QStringLiteral("CREATE TRIGGER tovar_test_keep FOR tovar BEFORE DELETE AS BEGIN EXCEPTION tovar_test_keep; END"));
    // The answers are used in order: Yes to the question about deleting, then OK to the error that
    // follows.
    messages.answer(ui::mrYes).answer(ui::mrOk);
    form->DeleteTovarActionExecute();
    // Exactly two messages, the question and one error, so the failure is not reported a second
    // time. Both rows must still be in the table.
    ASSERT_EQ(messages.messages().size(), 2);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Помилка запису до бази даних. \r\n")))
        << messages.last().text.toStdString();
    EXPECT_EQ(tovarCount(), 2);
    EXPECT_EQ(current(), table) << "the list read again stands on the item";
    EXPECT_EQ(form->SNameEdit->text(), QStringLiteral("Стіл"));
}

} // namespace
