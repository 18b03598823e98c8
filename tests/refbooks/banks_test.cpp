/*
 * Checks how banks are added, edited and deleted, through the change dialog, the list form and the
 * database behind them. The dialog and the list work on one BanksQuery of the module, so its
 * current record decides which bank is loaded, and a save or a refusal may move it. Results are
 * read from the table itself, apart from that query. Message answers are queued before the click
 * that asks, because the question comes up and is answered inside the click.
 */
#include "data/datamodule_fixture.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/action.h"
#include "platform/ui/datagrid.h"
#include "refbooks/bankchangeform.h"
#include "refbooks/banksform.h"
#include "support/fakehost.h"
#include "support/modalhandler.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Three banks whose codes and names sort in the same order, so rows 0, 1 and 2 of the list are
// 300465, 305299 and 322313 either way.
class Banks : public DataModule {
protected:
    Banks()
    {
        exec(QStringLiteral("INSERT INTO banks (B_MFO, B_NAME) VALUES ('300465', 'Ощадбанк')"));
        exec(QStringLiteral("INSERT INTO banks (B_MFO, B_NAME) VALUES ('305299', 'ПриватБанк')"));
        exec(QStringLiteral("INSERT INTO banks (B_MFO, B_NAME) VALUES ('322313', 'Укрексімбанк')"));
        module = create();
    }
    // Reads the table with a statement of its own, so the outcome does not depend on what
    // BanksQuery has cached. The map orders the banks by code, which makes whole contents
    // comparable at once.
    std::map<QString, QString> stored()
    {
        std::map<QString, QString> banks;
        for (const auto& row : rows(QStringLiteral("SELECT B_MFO, B_NAME FROM banks")))
            banks[row[0].toString()] = row[1].toString();
        return banks;
    }
    QString currentCode() const { return module->BanksQuery->fieldByName(QStringLiteral("B_MFO")).asString(); }
    // A failed ASSERT leaves only this helper, not the calling test, which would go on with the
    // record that was current before.
    void standOn(const char* code) { ASSERT_TRUE(module->BanksQuery->locate(QStringLiteral("B_MFO"), QString::fromLatin1(code))); }

    // The bank dialog as its user fills it: a new one, or the current bank loaded.
    int saveBank(bool isNew, const QString& code, const QString& name)
    {
        // The dialog is never executed, just filled and clicked. Its result therefore stays 0
        // until a save succeeds, and 0 means that the save was refused and the dialog stayed open.
        TBankChangeForm dialog(*module, host);
        dialog.IsNew = isNew ? 1 : 0;
        if (!isNew)
            dialog.LoadBankRecord();
        dialog.MFOEdit->setText(code);
        dialog.BankEdit->setText(name);
        dialog.SaveBtn->click();
        return dialog.result();
    }

    std::unique_ptr<TDBDataModule> module;
    testsupport::FakeHost host;
};

TEST_F(Banks, EditsKeepOrChangeTheCodeAndNewBanksAreWrittenAndStoodOn)
{
    standOn("305299");
    EXPECT_EQ(saveBank(false, QStringLiteral("305299"), QStringLiteral("АТ КБ «ПриватБанк»")), ui::mrOk)
        << "an unchanged code finds the bank itself";
    // Here the code itself changes: the row of 300465 becomes 300400 instead of a second row
    // appearing, and the query ends on the new code.
    standOn("300465");
    EXPECT_EQ(saveBank(false, QStringLiteral("300400"), QStringLiteral("Ощадбанк")), ui::mrOk);
    EXPECT_EQ(currentCode(), QStringLiteral("300400"));
    EXPECT_EQ(saveBank(true, QStringLiteral("380805"), QStringLiteral("Райффайзен Банк")), ui::mrOk);
    EXPECT_EQ(currentCode(), QStringLiteral("380805"));
    EXPECT_EQ(stored(), (std::map<QString, QString>{{"300400", "Ощадбанк"},
                                                    {"305299", "АТ КБ «ПриватБанк»"},
                                                    {"322313", "Укрексімбанк"},
                                                    {"380805", "Райффайзен Банк"}}));
    // Neither the edits nor the new bank may ask or warn about anything.
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(Banks, ADuplicateCodeIsRefusedAndTheListMayGoToThatBank)
{
    const auto before = stored();
    // The start is a bank other than the duplicate, so that the move to 322313 can be seen.
    standOn("300465");
    messages.answer(ui::mrOk);
    EXPECT_EQ(saveBank(true, QStringLiteral("322313"), QStringLiteral("Інший")), 0);
    EXPECT_EQ(messages.last().text, QStringLiteral("Вже існує банк з таким МФО.\n\rЗбереження неможливе."));
    EXPECT_EQ(messages.last().type, ui::mtWarning);
    EXPECT_EQ(currentCode(), QStringLiteral("322313"));

    // For an existing bank the refusal is a question: No leaves the list on 300465, Yes takes it
    // to 305299. The save is refused with either answer.
    for (const int answer : {ui::mrNo, ui::mrYes}) {
        // The previous step left the query on 322313, and the edit must load 300465, so the
        // position is set again in each round.
        standOn("300465");
        messages.answer(answer);
        EXPECT_EQ(saveBank(false, QStringLiteral("305299"), QStringLiteral("Ощадбанк")), 0);
        EXPECT_EQ(messages.last().text, QStringLiteral("Вже існує банк з таким МФО. Перейти до нього?"));
        EXPECT_EQ(messages.last().buttons, ui::mbYesNo);
        EXPECT_EQ(currentCode(), answer == ui::mrYes ? QStringLiteral("305299") : QStringLiteral("300465"));
    }
    EXPECT_EQ(stored(), before);
}

TEST_F(Banks, ABankDeletedMeanwhileIsAskedForAndWrittenAnewOnYes)
{
    for (const int answer : {ui::mrNo, ui::mrYes}) {
        standOn("300465");
        TBankChangeForm dialog(*module, host);
        dialog.IsNew = 0;
        dialog.LoadBankRecord();
        // The row goes after the dialog has loaded it, as if another user had deleted it, so the
        // save finds nothing to update.
        exec(QStringLiteral("DELETE FROM banks WHERE B_MFO = '300465'"));
        dialog.BankEdit->setText(QStringLiteral("Ощадбанк України"));
        messages.answer(answer);
        dialog.SaveBtn->click();
        EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral(
            "Інформація була змінена під час редагування іншим користувачем:\n\rАвтор: Невідомий користувач стер запис, ")))
            << messages.last().text.toStdString();
        // Yes writes the bank as a new row and closes the dialog; No leaves the dialog open and
        // the table without the bank.
        EXPECT_EQ(dialog.result(), answer == ui::mrYes ? ui::mrOk : 0);
        EXPECT_EQ(stored().count(QStringLiteral("300465")), answer == ui::mrYes ? 1u : 0u);
        // After No the row is still missing and the second round needs it. After Yes the save has
        // put it back, and another insert would repeat its code.
        if (answer == ui::mrNo)
            exec(QStringLiteral("INSERT INTO banks (B_MFO, B_NAME) VALUES ('300465', 'Ощадбанк')"));
        // The query is reopened because rows were deleted and inserted by statements that went
        // past it.
        module->ReopenDataSet(true, module->BanksQuery);
    }
}

TEST_F(Banks, RequiredFieldsAndAFailedWriteKeepTheDialogOpen)
{
    const auto before = stored();
    messages.answer(ui::mrOk);
    EXPECT_EQ(saveBank(true, QStringLiteral("300001"), QString()), 0);
    EXPECT_EQ(messages.last().text, QStringLiteral("Не всі поля заповнені!"));
    // A name the database's code page cannot hold is refused, and nothing is written.
    messages.answer(ui::mrOk);
    EXPECT_EQ(saveBank(true, QStringLiteral("300001"), QStringLiteral("银行")), 0);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Помилка запису: "))) << messages.last().text.toStdString();
    // Two refused saves give exactly two messages, so neither failure is reported twice.
    EXPECT_EQ(messages.messages().size(), 2);
    EXPECT_EQ(stored(), before);
}

TEST_F(Banks, TheListDeletesTheSelectedBanksInOneStatementAndClearsTheRegistry)
{
    TBanksForm list(*module, host);
    standOn("300465");
    // Row 2 is selected before row 0, yet the question names the banks in list order. The
    // unselected middle row, 305299, must survive.
    list.DBGrid1->selectionModel()->select(list.DBGrid1->model()->index(2, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    list.DBGrid1->selectionModel()->select(list.DBGrid1->model()->index(0, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    messages.answer(ui::mrYes);
    list.DeleteBankActionExecute();
    EXPECT_EQ(messages.last().text, QStringLiteral("Стерти банк(и): Ощадбанк, Укрексімбанк?"));
    EXPECT_EQ(stored(), (std::map<QString, QString>{{"305299", "ПриватБанк"}}));

    // The handlers are called directly, so the enabled states are brought up to date by hand
    // before they are checked.
    list.UpdateActions();
    EXPECT_TRUE(list.ClearBanksAction->isEnabled());
    messages.answer(ui::mrYes);
    list.ClearBanksActionExecute();
    EXPECT_EQ(messages.last().text, QStringLiteral("Стерти всю базу банків?"));
    EXPECT_TRUE(stored().empty());
    // With the table empty there is nothing to edit, delete or clear, and adding a bank is the one
    // action left.
    list.UpdateActions();
    EXPECT_FALSE(list.ClearBanksAction->isEnabled());
    EXPECT_FALSE(list.DeleteBankAction->isEnabled());
    EXPECT_FALSE(list.EditBankAction->isEnabled());
    EXPECT_TRUE(list.NewBankAction->isEnabled());
}

TEST_F(Banks, EnterOnTheListEditsTheCurrentBank)
{
    TBanksForm list(*module, host);
    standOn("322313");
    // Has to be in place before the key signal: the dialog runs modally inside it, and this
    // handler plays the user. It checks what was loaded, changes the name, saves, and returns the
    // dialog's own result.
    testsupport::ScopedModalHandler modal([](QDialog* dialog) {
        auto* bank = qobject_cast<TBankChangeForm*>(dialog);
        EXPECT_EQ(bank->MFOEdit->text(), QStringLiteral("322313"));
        EXPECT_EQ(bank->BankEdit->text(), QStringLiteral("Укрексімбанк"));
        bank->BankEdit->setText(QStringLiteral("АТ «Укрексімбанк»"));
        bank->SaveBtn->click();
        return bank->result();
    });
    emit list.DBGrid1->enterPressed();
    // The signal returns after the dialog has closed, so the new name can be read at once. A
    // missing bank would show up here as an empty string.
    EXPECT_EQ(stored()[QStringLiteral("322313")], QStringLiteral("АТ «Укрексімбанк»"));
}

} // namespace
