/*
 * Runs the account dialog, the event dialog and the accounts grid of the firm card against a
 * seeded database, comparing what the user is told with what the tables hold afterwards. The
 * fixtures insert rows by SQL, open the module, move to a firm and reopen the detail query, so a
 * dialog finds its record as the current one. Answers to expected questions are queued in messages
 * before the click that raises them, because the click runs the whole save before it returns.
 * Several tests change a row by SQL between loading and saving, to play another user at work.
 */
#include "platform/os/clock.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dblookupcombobox.h"
#include "refbooks/firmaccountform.h"
#include "refbooks/firmhisform.h"
#include "refbooks/firmsform.h"
#include "refbookfixture.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The compact capital form in which the grouped input of the account check test must be stored.
// The refused variants there begin with UA22 instead of UA21, so their check digits no longer fit.
const QString Iban = QStringLiteral("UA213223130000026007233566001");

// Firm "Альфа" starts with accounts 26001 and 26002, while "Бета" has none, which lets a test
// reuse a number of the first firm under the second.
class FirmAccount : public RefbookWindows {
protected:
    FirmAccount()
    {
        exec(QStringLiteral("INSERT INTO banks (B_MFO, B_NAME) VALUES ('300465', 'Ощадбанк')"));
        exec(QStringLiteral("INSERT INTO banks (B_MFO, B_NAME) VALUES ('322313', 'Укрексімбанк')"));
        firm = addFirm(QStringLiteral("Альфа"));
        other = addFirm(QStringLiteral("Бета"));
        first = addAccount(firm, QStringLiteral("26001"));
        // GBP is outside the currencies the program knows, and the currency test depends on this
        // row holding it.
        second = addAccount(firm, QStringLiteral("26002"), QStringLiteral("GBP"));
        open();
        // With the check on, plain numbers such as 26001 would raise questions of their own. The
        // one test about the check turns it on itself.
        module->TestAccounts = false;
        standOnFirm(firm);
        // Reopened only after the move to the firm, so that the query holds that firm's accounts
        // when a dialog looks for one.
        module->ReopenDataSet(true, module->FirmBankQuery);
    }
    // Opens an existing account as an edit would. LoadAccountRecord takes no key, so the query has
    // to stand on the account first, and a row added by SQL can be located only after the query is
    // reopened.
    std::unique_ptr<TFirmAccountForm> dialogOn(int account)
    {
        auto dialog = std::make_unique<TFirmAccountForm>(*module, host);
        dialog->IsNew = 0;
        EXPECT_TRUE(module->FirmBankQuery->locate(QStringLiteral("FB_KEY_ID"), account));
        dialog->LoadAccountRecord();
        return dialog;
    }
    // Fills a new account straight into the edits. The exit handler of the code field is not
    // called, so the bank name stays the placeholder, and the currency is left at whatever the
    // dialog starts with.
    std::unique_ptr<TFirmAccountForm> newDialog(const QString& mfo, const QString& account)
    {
        auto dialog = std::make_unique<TFirmAccountForm>(*module, host);
        dialog->IsNew = 1;
        dialog->MFOEdit->setText(mfo);
        dialog->BankEdit->setText(QStringLiteral("Банк"));
        dialog->AccountEdit->setText(account);
        return dialog;
    }
    // Reads the table itself, not the query the dialog works on. A column name cannot be a bound
    // parameter, so it is put into the SQL text, while the key is bound.
    QString accountValue(int key, const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM firm_bnk WHERE FB_KEY_ID = :K").arg(QLatin1String(column)),
                      {{"K", key}})
            .toString();
    }
    // Counts the accounts of all firms, not only those of the current one.
    int accounts() { return scalar(QStringLiteral("SELECT COUNT(*) FROM firm_bnk")).toInt(); }

    int firm = 0, other = 0, first = 0, second = 0;
};

// Goes through the uniqueness rule: a number may not repeat within a firm, but an account does not
// clash with itself when only its note changes, and another firm may hold the same number.
TEST_F(FirmAccount, NoteOnlyRenumberingAndTheSameNumberForAnotherFirm)
{
    auto note = dialogOn(first);
    note->SNameAccountEdit->setText(QStringLiteral("основний"));
    note->SaveBtn->click();
    EXPECT_EQ(note->result(), ui::mrOk);
    EXPECT_EQ(accountValue(first, "FB_SNAME"), QStringLiteral("основний"));
    // The query must still stand on the edited account after the save, or the user would lose the
    // place in the list.
    EXPECT_EQ(currentKey(module->FirmBankQuery, "FB_KEY_ID"), first);

    auto renumbered = dialogOn(first);
    // 26002 already belongs to the second account of this firm, so the edit must be refused and
    // the row must keep 26001.
    renumbered->AccountEdit->setText(QStringLiteral("26002"));
    messages.answer(ui::mrOk);
    renumbered->SaveBtn->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Такий рахунок вже існує для даної фірми.\n\rЗбереження неможливе."));
    // The result is still 0, neither OK nor cancel, so the refusal leaves the dialog open for a
    // correction.
    EXPECT_EQ(renumbered->result(), 0);
    EXPECT_EQ(accountValue(first, "FB_ACCOUNT"), QStringLiteral("26001"));

    messages.answer(ui::mrOk);
    auto twice = newDialog(QStringLiteral("300465"), QStringLiteral("26002"));
    twice->SaveBtn->click();
    EXPECT_EQ(twice->result(), 0);

    // The dialog is given no firm key. It takes the firm from the record the firm list stands on,
    // so moving there is what makes the next account belong to "Бета".
    standOnFirm(other);
    module->ReopenDataSet(true, module->FirmBankQuery);
    auto elsewhere = newDialog(QStringLiteral("300465"), QStringLiteral("26002"));
    elsewhere->SaveBtn->click();
    EXPECT_EQ(elsewhere->result(), ui::mrOk);
    const int key = currentKey(module->FirmBankQuery, "FB_KEY_ID");
    EXPECT_EQ(accountValue(key, "FB_COMP_ID").toInt(), other);
    EXPECT_EQ(accountValue(key, "FB_CURRENCY"), QStringLiteral("UAH"));
    EXPECT_EQ(accountValue(key, "FB_USERNAME"), QStringLiteral("Марія"));
    // Two seeded accounts plus the one saved for "Бета". Both refused saves added nothing.
    EXPECT_EQ(accounts(), 3);
}

// Inserting by SQL goes round the dialog's uniqueness check and leaves two rows with 26002 in one
// firm. Changing only the note must still be possible and must reach just the opened row.
TEST_F(FirmAccount, AnAccountHeldTwiceFromOlderDataIsWrittenByItsKey)
{
    const int twin = addAccount(firm, QStringLiteral("26002"));
    module->ReopenDataSet(true, module->FirmBankQuery);
    auto dialog = dialogOn(twin);
    dialog->SNameAccountEdit->setText(QStringLiteral("дубль"));
    dialog->SaveBtn->click();
    EXPECT_EQ(dialog->result(), ui::mrOk);
    EXPECT_EQ(accountValue(twin, "FB_SNAME"), QStringLiteral("дубль"));
    // An update by firm and number would have changed this row too. A null and an empty QString
    // compare equal, so the check holds for either form of an absent note.
    EXPECT_EQ(accountValue(second, "FB_SNAME"), QString());
}

// The row holds GBP, the dialog shows UAH, and saving without touching anything replaces the
// stored currency. Merely opening the dialog is not expected to write.
TEST_F(FirmAccount, AnUnknownCurrencyLoadsAndSavesAsHryvnia)
{
    auto dialog = dialogOn(second);
    EXPECT_EQ(dialog->CurrCB->currentText(), QStringLiteral("UAH"));
    dialog->SaveBtn->click();
    EXPECT_EQ(accountValue(second, "FB_CURRENCY"), QStringLiteral("UAH"));
}

// In strict mode a wrong number is refused outright. Otherwise the user is asked whether to go
// back and fix it: Yes returns to the dialog unsaved, No saves the number as typed.
TEST_F(FirmAccount, TheAccountCheckInItsModesAndAnIbanInGroups)
{
    module->TestAccounts = true;
    // The typed numbers differ from row to row, because the rows share one database and a repeated
    // number would run into the uniqueness check instead of the account check.
    const struct {
        bool strict;
        const char* typed;
        int answer; // 0: no question
        const char* message;
        bool saved;
    } cases[] = {
        {true, "ua21 3223 1300 0002 6007 2335 6600 1", 0, "", true},
        {true, "UA223223130000026007233566001", ui::mrOk, "Невірний рахунок або МФО!", false},
        {false, "UA223223130000026007233566002", ui::mrYes,
         "Ви ввели невірний розрахунковий рахунок (або МФО)! Певернутись для виправлення?", false},
        {false, "UA223223130000026007233566003", ui::mrNo,
         "Ви ввели невірний розрахунковий рахунок (або МФО)! Певернутись для виправлення?", true},
    };
    for (const auto& c : cases) {
        module->TestAccountsStrict = c.strict;
        auto dialog = newDialog(QStringLiteral("322313"), QString::fromUtf8(c.typed));
        if (c.answer)
            messages.answer(c.answer);
        dialog->SaveBtn->click();
        EXPECT_EQ(dialog->result() == ui::mrOk, c.saved) << c.typed;
        if (c.answer)
            EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message)) << c.typed;
        // Without this, the next case could read the text left by the previous one.
        messages.clear();
    }
    // Input typed in groups with a small "ua" is found under the compact capital number, so it was
    // normalized before it was written.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM firm_bnk WHERE FB_ACCOUNT = :A"), {{"A", Iban}}).toInt(), 1);
    module->TestAccounts = false;
    auto unchecked = newDialog(QStringLiteral("322313"), QStringLiteral("26009"));
    unchecked->SaveBtn->click();
    EXPECT_EQ(unchecked->result(), ui::mrOk) << "checks off: no check at all";
}

// Follows the two ways to a bank, typing its code and picking it from the list. The event handlers
// are called directly, in place of real focus changes and mouse clicks.
TEST_F(FirmAccount, TheBankComesFromTheRegistryByItsCode)
{
    auto dialog = std::make_unique<TFirmAccountForm>(*module, host);
    dialog->MFOEdit->setText(QStringLiteral("322313"));
    dialog->MFOEditExit();
    EXPECT_EQ(dialog->BankEdit->text(), QStringLiteral("Укрексімбанк"));
    // The same bank picked again leaves both edits as they are.
    dialog->BankEdit->setText(QStringLiteral("АТ «Укрексімбанк»"));
    // The list is opened and closed with nothing chosen in between. The name typed by hand differs
    // from the registry's "Укрексімбанк" and must not be overwritten by it.
    dialog->DBLookupComboBoxBanksDropDown();
    dialog->DBLookupComboBoxBanksCloseUp();
    EXPECT_EQ(dialog->BankEdit->text(), QStringLiteral("АТ «Укрексімбанк»"));
    // Another bank picked fills both.
    dialog->DBLookupComboBoxBanksDropDown();
    // Rows of the list are found by bank code, so the choice does not depend on the order of the
    // banks.
    dialog->DBLookupComboBoxBanks->choose(dialog->DBLookupComboBoxBanks->rowOfKey(QStringLiteral("300465")));
    dialog->DBLookupComboBoxBanksCloseUp();
    EXPECT_EQ(dialog->MFOEdit->text(), QStringLiteral("300465"));
    EXPECT_EQ(dialog->BankEdit->text(), QStringLiteral("Ощадбанк"));

    // A code absent from the banks table is reported and the field is emptied, so the wrong code
    // cannot stay in the dialog.
    dialog->MFOEdit->setText(QStringLiteral("999999"));
    messages.answer(ui::mrOk);
    dialog->MFOEditExit();
    EXPECT_EQ(messages.last().text, QStringLiteral("МФО невірний. Не міститься в базі банків !"));
    EXPECT_TRUE(dialog->MFOEdit->text().isEmpty());
}

// The row vanishes after the dialog has loaded it. Answering Yes writes the account again from the
// values still in the dialog.
TEST_F(FirmAccount, AnAccountDeletedMeanwhileIsAskedForAndWrittenAnew)
{
    auto dialog = dialogOn(second);
    exec(QStringLiteral("DELETE FROM firm_bnk WHERE FB_KEY_ID = :K"), {{"K", second}});
    messages.answer(ui::mrYes);
    dialog->SaveBtn->click();
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Невідомий користувач стер запис")));
    EXPECT_EQ(dialog->result(), ui::mrOk);
    // Looked up by number, since a row written anew need not have the old key.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM firm_bnk WHERE FB_ACCOUNT = '26002'")).toInt(), 1);
}

// Deleting accounts asks twice here: first about payment orders that refer to them, then about the
// accounts themselves, listed by number.
TEST_F(FirmAccount, TheCardDeletesSelectedAccountsAfterNamingThePaymentOrders)
{
    // Only the first account is referred to, so the warning has to count one order although two
    // accounts are selected.
    exec(QStringLiteral("INSERT INTO pdraft (P_MY_COMP, P_COMP_ID, P_NUMBER, P_DDATE, P_TOTAL, P_ACC_ID) "
                        "VALUES (1, :F, '17', '01.12.2026', 100, :A)"),
         {{"F", firm}, {"A", first}});
    module->ReopenDataSet(true, module->PDraftQuery);
    TFirmsForm card(*module, host);
    card.IsNew = 0;
    card.LoadFirmRecord();
    auto* grid = card.AccountsDBGrid;
    // The Rows flag widens one index to the whole row, and Select without clearing lets the second
    // call add to the first.
    grid->selectionModel()->select(grid->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid->selectionModel()->select(grid->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    messages.answer(ui::mrYes).answer(ui::mrYes);
    card.DeleteAccountActionExecute();
    // Stops the test here if a question is missing, as the checks below index both messages.
    ASSERT_EQ(messages.messages().size(), 2);
    EXPECT_TRUE(messages.messages()[0].text.startsWith(
        QStringLiteral("В програмі є платіжні доручення, що посилаються на рахунки, які намагаєтесь стерти. ")));
    EXPECT_TRUE(messages.messages()[0].text.contains(QStringLiteral("1. Всього доручень: \"1\".")));
    EXPECT_EQ(messages.messages()[1].text, QStringLiteral("Стерти рахунки: 26001, 26002?"));
    EXPECT_EQ(accounts(), 0);
    EXPECT_TRUE(module->FirmBankQuery->isEmpty());
}

// Stands on a firm that has no events yet, so whatever firm_his holds in a test was put there by
// that test.
class FirmEvent : public RefbookWindows {
protected:
    FirmEvent()
    {
        firm = addFirm(QStringLiteral("Альфа"));
        open();
        standOnFirm(firm);
        module->ReopenDataSet(true, module->FirmHisQuery);
    }
    int firm = 0;
};

TEST_F(FirmEvent, ANewEventIsTodaysAndABadDateIsRefused)
{
    // The clock has to be fixed before the dialog is used, because a new event already shows
    // today's date without any load call.
    os::ScopedClock clock(QDateTime(QDate(2026, 12, 24), QTime(9, 30)));
    TFirmHisForm dialog(*module, host);
    dialog.IsNew = 1;
    EXPECT_EQ(dialog.DateEdit->text(), QStringLiteral("24.12.2026"));
    dialog.ShortEdit->setText(QStringLiteral("Дзвінок"));
    // It has the shape of a date, but February has no 31st day, so it must be refused with an
    // error and the dialog must stay open.
    dialog.DateEdit->setText(QStringLiteral("31.02.2026"));
    messages.answer(ui::mrOk);
    dialog.SaveBtn->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("'31.02.2026' не є правильною датою."));
    EXPECT_EQ(messages.last().type, ui::mtError);
    EXPECT_EQ(dialog.result(), 0);
    // The same dialog goes on after the refusal. The date typed differs from the fixed today,
    // 24.12.2026, so the stored 22.12.2026 shows that the user's date was kept.
    dialog.DateEdit->setText(QStringLiteral("22.12.2026"));
    dialog.LongMemo->setPlainText(QStringLiteral("Домовились про зустріч"));
    dialog.SaveBtn->click();
    EXPECT_EQ(dialog.result(), ui::mrOk);
    const auto row = rows(QStringLiteral("SELECT FH_DDATE, FH_SHORT, FH_LONG, FH_COMP_ID, FH_USERNAME FROM firm_his"));
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0][0].toDate(), QDate(2026, 12, 22));
    EXPECT_EQ(row[0][1].toString(), QStringLiteral("Дзвінок"));
    EXPECT_EQ(row[0][2].toString(), QStringLiteral("Домовились про зустріч"));
    EXPECT_EQ(row[0][3].toInt(), firm);
    EXPECT_EQ(row[0][4].toString(), QStringLiteral("Марія"));
    EXPECT_FALSE(module->FirmHisQuery->isEmpty());
}

// The event is inserted without FH_USERNAME, so the question has no author to name and must say
// the user is unknown.
TEST_F(FirmEvent, AnEventDeletedMeanwhileIsAskedForWithNoAuthorAndWrittenAnew)
{
    exec(QStringLiteral("INSERT INTO firm_his (FH_DDATE, FH_SHORT, FH_COMP_ID) VALUES ('01.12.2026', 'Зустріч', :F)"),
         {{"F", firm}});
    module->ReopenDataSet(true, module->FirmHisQuery);
    TFirmHisForm dialog(*module, host);
    dialog.IsNew = 0;
    dialog.LoadHisRecord();
    exec(QStringLiteral("DELETE FROM firm_his"));
    messages.answer(ui::mrYes);
    dialog.SaveBtn->click();
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Автор: Невідомий користувач стер запис, ")));
    EXPECT_EQ(dialog.result(), ui::mrOk);
    // The table was emptied after loading, so this text can only have come from the dialog.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FH_SHORT FROM firm_his WHERE FH_COMP_ID = :F"), {{"F", firm}}).toString(),
              QStringLiteral("Зустріч"));
}

// Another user rewrites the event while it is open. No must leave that user's text in place and
// the dialog open with what was typed.
TEST_F(FirmEvent, AnEventChangedMeanwhileAsksAndNoWritesNothing)
{
    exec(QStringLiteral("INSERT INTO firm_his (FH_DDATE, FH_SHORT, FH_COMP_ID, FH_USERNAME) "
                        "VALUES ('01.12.2026', 'Зустріч', :F, 'Марія')"),
         {{"F", firm}});
    module->ReopenDataSet(true, module->FirmHisQuery);
    TFirmHisForm dialog(*module, host);
    dialog.IsNew = 0;
    dialog.LoadHisRecord();
    EXPECT_EQ(dialog.ShortEdit->text(), QStringLiteral("Зустріч"));
    // The author changes together with the text. The question must name "Оксана", who is in the
    // row now, and not "Марія", who was there when the dialog loaded.
    exec(QStringLiteral("UPDATE firm_his SET FH_SHORT = 'Зустріч в офісі', FH_USERNAME = 'Оксана'"));
    dialog.ShortEdit->setText(QStringLiteral("Дзвінок"));
    messages.answer(ui::mrNo);
    dialog.SaveBtn->click();
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Автор: Оксана, ")));
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT FH_SHORT FROM firm_his")).toString(), QStringLiteral("Зустріч в офісі"));
}

} // namespace
