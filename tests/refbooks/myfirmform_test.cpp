/*
 * Drives the own-firm window through its actions, buttons and focus changes, and checks the
 * messages, the fields and the rows left in the database. A typical path is to seed rows, open the
 * book, start New or Edit, change the controls, then save or cancel. The answer to a message is
 * queued before the step that raises it, because the step asks and goes on within the same call.
 * Tests that look at focus show the window first, and those that open the book twice drop the
 * window before the module it was built on.
 */
#include "myfirmform_fixture.h"
#include "data/defaulttemplates.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/datagrid.h"
#include "refbooks/myfirmrules.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Expected both for a missing name and for a bank account with its MFO or bank left out.
const QString NotFilled = QStringLiteral("Не всі поля заповнені!");

// Reads what the user would see, in the order given. Whatever is not a combo box is read as a line
// edit, so only these two kinds may be passed.
QStringList texts(std::initializer_list<QWidget*> controls)
{
    QStringList list;
    for (QWidget* c : controls)
        list << (qobject_cast<QComboBox*>(c) ? qobject_cast<QComboBox*>(c)->currentText()
                                             : qobject_cast<QLineEdit*>(c)->text());
    return list;
}

// Beta first gets values that differ from the defaults (7, 5, USD, /x/, /y/), so a card that took
// anything over from the current firm would fail on the second pass. Alpha does the same for the
// counters: its stored 7, 5 and 6 must show as 1.
TEST_F(OwnFirmBook, NewFillsTheDefaultsWhateverFirmIsCurrent)
{
    exec(QStringLiteral("UPDATE MY_FIRM SET M_VAT_VAL = 7, M_NR_VAL = 5, M_TPL_DIR = '/x/', M_DOC_DIR = '/y/', "
                         "M_1CURRENCY = 'USD', M_NF_DOG = '_год_-_номер_' WHERE M_KEY_ID = :K"),
         {{"K", beta}});
    openBook();
    // QApplication::focusWidget() is null unless a window of the application is active, so the
    // focus check below depends on this.
    showActive();
    for (int firm : {alpha, beta}) {
        standOnOwnFirm(firm);
        book->NewMyFirmActionExecute();
        EXPECT_EQ(texts({book->VatRateCB, book->VATEdit, book->NREdit, book->CurrCB[0], book->CurrCB[2]}),
                  (QStringList{"+", "20", "0", "UAH", "UAH"}));
        EXPECT_EQ(texts({book->LastPDraftEdit, book->LastSchetEdit, book->LastActEdit, book->NumPDraftCB, book->NumDogCB}),
                  (QStringList{"1", "1", "1", "_номер_", "_номер_"}));
        EXPECT_EQ(book->DocsDirEdit->text(), dataDir() + QStringLiteral("Docs/"));
        EXPECT_EQ(book->TemplatesDirEdit->text(), dataDir() + QStringLiteral("10/"));
        EXPECT_TRUE(book->SNameEdit->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), book->VATEdit);
        // The list is disabled while the card is edited, so a click cannot move to another firm
        // under the typed values.
        EXPECT_FALSE(book->MyFirmDBGrid->isEnabled());
        // Ends the editing before the next pass moves to another firm, and brings the fields back
        // to read-only.
        book->CancelMyFirmActionExecute();
        EXPECT_TRUE(book->SNameEdit->isReadOnly());
    }
    book->hide();
}

// The stored 7 is neither of the possible results, so it shows that browsing leaves the stored
// value alone and that only Edit applies the rate: "+" turns 7 into 20, while "01", "02" and "-"
// turn it into 0.
TEST_F(OwnFirmBook, TheVatRateDecidesTheVatOnEdit)
{
    const struct {
        const char* rate;
        const char* vat;
    } cases[] = {{"+", "20"}, {"01", "0"}, {"02", "0"}, {"-", "0"}};
    // Inserted before the book opens, so that locate finds these firms in the loaded list.
    for (const auto& c : cases)
        exec(QStringLiteral("INSERT INTO MY_FIRM (M_SNAME, M_VAT_RATE, M_VAT_VAL) VALUES (:S, :R, 7)"),
             {{"S", QStringLiteral("Ставка ") + QString::fromLatin1(c.rate)}, {"R", QString::fromLatin1(c.rate)}});
    openBook();
    for (const auto& c : cases) {
        const int firm = scalar(QStringLiteral("SELECT M_KEY_ID FROM MY_FIRM WHERE M_SNAME = :S"),
                                {{"S", QStringLiteral("Ставка ") + QString::fromLatin1(c.rate)}})
                             .toInt();
        standOnOwnFirm(firm);
        // Before Edit the card shows the value as stored, even where it does not fit the rate.
        EXPECT_EQ(book->VATEdit->text(), QStringLiteral("7")) << c.rate;
        book->EditMyFirmActionExecute();
        EXPECT_EQ(book->VATEdit->text(), QString::fromLatin1(c.vat)) << c.rate;
        book->CancelMyFirmActionExecute();
    }
}

// The book opens on Альфа with a VAT of 20 and the template directory 10/. Changing the VAT to 0
// and leaving the group raises the question, and OK turns the directory into 00/.
TEST_F(OwnFirmBook, LeavingTheTaxesGroupOffersTheTemplateSetOfTheNewTaxType)
{
    openBook();
    showActive();
    book->EditMyFirmActionExecute();
    book->TemplatesDirEdit->setText(dataDir() + QStringLiteral("10/"));
    // Focus goes into the group before the text changes, since the question belongs to leaving it,
    // not to typing.
    book->VATEdit->setFocus();
    book->VATEdit->setText(QStringLiteral("0"));
    // Queued right before the focus change, which is the step that asks.
    messages.answer(ui::IDOK);
    book->SNameEdit->setFocus();
    EXPECT_EQ(messages.last().text, QStringLiteral("Ви змінили тип підприємства по податкам, \n\rтому потрібно "
                                                   "відповідно змінити систему шаблонів. \n\rЗробити це автоматично ?"));
    EXPECT_EQ(book->TemplatesDirEdit->text(), dataDir() + QStringLiteral("00/"));

    // Back in and out without a change between zero and non-zero: no question.
    book->NREdit->setFocus();
    // The advertising tax was 0 and an empty field counts as 0 too, so the tax type is the same
    // and the message count stays at 1.
    book->NREdit->setText(QStringLiteral(""));
    book->SNameEdit->setFocus();
    EXPECT_EQ(messages.messages().size(), 1);
    book->hide();
}

// Both results equal a 0 followed by the account from its sixth character on: 2600123 leaves 23
// and gives 023, 26001234567 leaves 234567 and gives 0234567. Six characters are too few and give
// no value, as does an empty account; callers must handle nullopt.
TEST(OwnFirmRules, InnerAccountFromTheAccount)
{
    EXPECT_EQ(refbooks::innerAccountFor(QStringLiteral("2600123")), QStringLiteral("023"));
    EXPECT_EQ(refbooks::innerAccountFor(QStringLiteral("26001234567")), QStringLiteral("0234567"));
    EXPECT_EQ(refbooks::innerAccountFor(QStringLiteral("260012")), std::nullopt);
    EXPECT_EQ(refbooks::innerAccountFor(QString()), std::nullopt);
}

// The three cases are an empty inner account that gets filled, an account too short to derive one
// from, and an inner account of 777 that must not be overwritten.
TEST_F(OwnFirmBook, LeavingAnAccountFillsOnlyAnEmptyInnerAccount)
{
    openBook();
    showActive();
    book->EditMyFirmActionExecute();
    const struct {
        const char* account;
        const char* innerBefore;
        const char* innerAfter;
    } cases[] = {{"2600123", "", "023"}, {"260012", "", ""}, {"2600123", "777", "777"}};
    for (const auto& c : cases) {
        book->AccountEdit[0]->setFocus();
        // Both texts are set while the account field has the focus, so that leaving it for the
        // bank field below sees the finished values.
        book->AccountEdit[0]->setText(QString::fromLatin1(c.account));
        book->InnerAccountEdit[0]->setText(QString::fromLatin1(c.innerBefore));
        book->BankEdit[0]->setFocus();
        EXPECT_EQ(book->InnerAccountEdit[0]->text(), QString::fromLatin1(c.innerAfter)) << c.account;
    }
    book->hide();
}

// Each case leaves more than one thing to complain about or a single gap, and the focus tells
// which check came first: the short name before the code, the MFO before the bank, and account 1
// before a complete account 2.
TEST_F(OwnFirmBook, ValidationOrderAndFocus)
{
    openBook();
    showActive();
    const struct {
        std::function<void(TMyFirmForm&)> change;
        QString message;
        int accountPage;  // the focused account field's page; -1: the short name
        int accountField; // 0 MFO, 1 bank, 2 account
    } cases[] = {
        {[](TMyFirmForm& b) { b.SNameEdit->clear(); b.CodeEdit->clear(); }, NotFilled, -1, 0},
        {[](TMyFirmForm& b) { b.AccountEdit[2]->setText("2600555"); }, NotFilled, 2, 0},
        {[](TMyFirmForm& b) { b.AccountEdit[1]->setText("2600555"); b.MFOEdit[1]->setText("300465"); }, NotFilled, 1, 1},
        {[](TMyFirmForm& b) { b.AccountEdit[0]->clear(); b.AccountEdit[1]->setText("2600555");
                              b.BankEdit[1]->setText("Б"); b.MFOEdit[1]->setText("300465"); },
         QStringLiteral("Спочатку заповніть \"Рахунок 1\""), 0, 2},
    };
    // The cases share one window and rely on the card returning to its stored values in between.
    // Otherwise the name cleared in the first case would still take the focus in the second.
    for (const auto& c : cases) {
        book->EditMyFirmActionExecute();
        c.change(*book);
        messages.answer(ui::mrOk);
        // A refused save returns false and leaves the card open, so the user can correct the field
        // and save again.
        EXPECT_FALSE(book->SaveMyFirmActionExecute());
        EXPECT_EQ(messages.last().text, c.message);
        QWidget* expected = book->SNameEdit;
        if (c.accountPage >= 0) {
            // The window keeps an array of fields per kind with one entry per account page, so the
            // kind is picked first and the page second: field 1, page 1 is the bank of account 2.
            QLineEdit* const* fields[] = {book->MFOEdit, book->BankEdit, book->AccountEdit};
            expected = fields[c.accountField][c.accountPage];
        }
        EXPECT_EQ(QApplication::focusWidget(), expected) << c.message.toStdString();
        EXPECT_FALSE(book->SNameEdit->isReadOnly()) << "the card stays in editing";
        book->CancelMyFirmActionExecute();
    }
    // None of the refused saves may have reached the database, not even the one with the name
    // cleared.
    EXPECT_EQ(ownFirmValue(alpha, "M_SNAME"), QStringLiteral("Альфа"));
    book->hide();
}

// Covers two failures at different depths: text that is no number is refused with the focus on its
// field, while an error raised by the database comes back as a message with the server's text in
// it. Both keep what was typed.
TEST_F(OwnFirmBook, ANumberThatIsNoneAndAFailingWriteKeepTheCard)
{
    openBook();
    showActive();
    book->EditMyFirmActionExecute();
    book->VATEdit->setText(QStringLiteral("abc"));
    messages.answer(ui::mrOk);
    EXPECT_FALSE(book->SaveMyFirmActionExecute());
    EXPECT_EQ(messages.last().text, QStringLiteral("Невірне число в полі \"ПДВ\"!"));
    EXPECT_EQ(QApplication::focusWidget(), book->VATEdit);

    // The exception has to exist before the trigger that raises it is created. From here on every
    // UPDATE of MY_FIRM fails, while reading still works.
    exec(QStringLiteral("CREATE EXCEPTION OWN_FIRM_LOCKED 'Фірму заблоковано'"));
    exec(QStringLiteral("CREATE TRIGGER MY_FIRM_LOCK FOR MY_FIRM BEFORE UPDATE AS BEGIN "
                         "EXCEPTION OWN_FIRM_LOCKED; END"));
    book->VATEdit->setText(QStringLiteral("20"));
    book->SNameEdit->setText(QStringLiteral("Альфа нова"));
    // Drops the message about the number, so that the count below covers the second save alone.
    messages.clear();
    messages.answer(ui::mrOk);
    EXPECT_FALSE(book->SaveMyFirmActionExecute());
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Помилка запису до бази даних. \r\n")));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Фірму заблоковано")));
    EXPECT_EQ(book->SNameEdit->text(), QStringLiteral("Альфа нова"));
    EXPECT_FALSE(book->SNameEdit->isReadOnly());
    // Alpha had no templates, so a successful save would have added them. None may remain, which
    // ties the templates and the firm's update to one transaction.
    EXPECT_EQ(templateCount(alpha), 0) << "the defaults went with the rolled-back update";
    book->hide();
}

// A foreign row takes the next key while the card is open. A key guessed when New was pressed
// would then belong to that firm, and the templates would land there instead of under the new one.
TEST_F(OwnFirmBook, ANewFirmGetsTheTwelveTemplatesUnderTheKeyItsInsertReturned)
{
    openBook();
    book->NewMyFirmActionExecute();
    book->SNameEdit->setText(QStringLiteral("Гамма"));
    book->LNameEdit->setText(QStringLiteral("ТОВ «Гамма»"));
    book->CodeEdit->setText(QStringLiteral("87654321"));
    book->AccountEdit[0]->setText(QStringLiteral("26009999"));
    book->BankEdit[0]->setText(QStringLiteral("Ощадбанк"));
    book->MFOEdit[0]->setText(QStringLiteral("300465"));
    book->NREdit->clear();
    // Another workstation adds an own firm while the card is being typed.
    exec(QStringLiteral("INSERT INTO MY_FIRM (M_SNAME) VALUES ('Чужа')"));
    // Read before the save, while the foreign firm still has the highest key.
    const int other = scalar(QStringLiteral("SELECT MAX(M_KEY_ID) FROM MY_FIRM")).toInt();
    ASSERT_TRUE(book->SaveMyFirmActionExecute());
    const int gamma = scalar(QStringLiteral("SELECT M_KEY_ID FROM MY_FIRM WHERE M_SNAME = 'Гамма'")).toInt();
    EXPECT_GT(gamma, other);
    // After the save the list stands on the new firm, not on the one that was current when New was
    // pressed.
    EXPECT_EQ(currentOwnFirm(), gamma);
    EXPECT_EQ(templateCount(gamma), 12);
    EXPECT_EQ(templateCount(other), 0);
    EXPECT_EQ(ownFirmValue(gamma, "M_NR_VAL").toDouble(), 0.0) << "an empty advertising tax is 0";
    EXPECT_EQ(ownFirmValue(gamma, "M_TPL_DIR"), dataDir() + QStringLiteral("10/"));
    // The name comes from the host, which the base fixture sets to this user.
    EXPECT_EQ(ownFirmValue(gamma, "M_USERNAME"), QStringLiteral("Марія"));
    EXPECT_EQ(ownFirmValue(gamma, "M_ST_SCHET"), QStringLiteral("1"));
    EXPECT_TRUE(book->SNameEdit->isReadOnly());
    // The template list is reloaded as well, so it shows the new firm's rows without reopening the
    // book.
    EXPECT_EQ(module->FilesPrQuery->recordCount(), 12);
}

// The source has a name of 100 letters and one template of its own. The copy keeps 99 letters,
// which still makes the two names differ, and gets that one template rather than the twelve
// defaults.
TEST_F(OwnFirmBook, DuplicateCopiesTheTemplatesAndCutsAFullLengthName)
{
    const QString full(100, QChar(u'Ж'));
    exec(QStringLiteral("UPDATE MY_FIRM SET M_SNAME = :S WHERE M_KEY_ID = :K"), {{"S", full}, {"K", alpha}});
    exec(QStringLiteral("INSERT INTO FILES_PR (FILE_MY_COMP, FILE_KIND, FILE_NAME, FILE_FILENAME) "
                         "VALUES (:K, 'Рахунок', 'Мій рахунок', 'my.xls')"),
         {{"K", alpha}});
    openBook();
    // Renamed to Ж, alpha now sorts after Бета and is no longer the firm the list opens on, so it
    // has to be located.
    standOnOwnFirm(alpha);
    book->DuplicateMyFirmActionExecute();
    const int copy = currentOwnFirm();
    ASSERT_NE(copy, alpha);
    EXPECT_EQ(ownFirmValue(copy, "M_SNAME"), full.left(99));
    EXPECT_EQ(ownFirmValue(copy, "M_CODE"), QStringLiteral("12345678"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT FILE_FILENAME FROM FILES_PR WHERE FILE_MY_COMP = :F"), {{"F", copy}})
                  .toString(),
              QStringLiteral("my.xls"));
    EXPECT_EQ(templateCount(copy), 1);
    // The mark is cleared again at the end; left set, it would make the next save look like part
    // of a duplication.
    EXPECT_FALSE(book->IsDuplicating);
}

// Nothing is typed between Edit and save, so the missing templates alone are enough to have the
// twelve defaults written. Alpha, which has none either, is not touched because it was not saved.
TEST_F(OwnFirmBook, AStoredFirmWithoutTemplatesGetsTheDefaultsWithItsUpdate)
{
    openBook();
    standOnOwnFirm(beta);
    book->EditMyFirmActionExecute();
    ASSERT_TRUE(book->SaveMyFirmActionExecute());
    EXPECT_EQ(templateCount(beta), 12);
    EXPECT_EQ(templateCount(alpha), 0);
}

// Edit loads the invoice counter as 5 and the contract counter as 3. The user types 40 for
// contracts while another user moves invoices to 9. After the confirmed save the row must hold 9
// and 40: a counter left alone on the card is not written back, or the number 9 would be given out
// a second time.
TEST_F(OwnFirmBook, AChangeMeanwhileIsAskedAndACounterDrawnMeanwhileSurvives)
{
    openBook();
    standOnOwnFirm(alpha);
    book->EditMyFirmActionExecute();
    book->BDirEdit->setText(QStringLiteral("Іваненко"));
    book->LastDogEdit->setText(QStringLiteral("40"));
    // Another workstation draws an invoice number meanwhile.
    exec(QStringLiteral("UPDATE MY_FIRM SET M_ST_SCHET = 9, M_USERNAME = 'Петро' WHERE M_KEY_ID = :K"), {{"K", alpha}});
    // No means neither overwriting nor losing the input: the save returns false, the row stays as
    // the other user left it, and the card remains in editing.
    messages.answer(ui::mrNo);
    EXPECT_FALSE(book->SaveMyFirmActionExecute());
    EXPECT_TRUE(messages.last().text.startsWith(
        QStringLiteral("Інформація була змінена під час редагування іншим користувачем:\n\rАвтор: Петро, ")));
    EXPECT_FALSE(book->SNameEdit->isReadOnly());
    EXPECT_EQ(ownFirmValue(alpha, "M_DIR"), QString());

    // The row still differs from what Edit loaded, so the second save asks again and needs its own
    // answer.
    messages.answer(ui::mrYes);
    ASSERT_TRUE(book->SaveMyFirmActionExecute());
    EXPECT_EQ(ownFirmValue(alpha, "M_DIR"), QStringLiteral("Іваненко"));
    EXPECT_EQ(ownFirmValue(alpha, "M_ST_SCHET"), QStringLiteral("9")) << "the number drawn meanwhile stays";
    EXPECT_EQ(ownFirmValue(alpha, "M_ST_DOG"), QStringLiteral("40")) << "the counter the user changed is written";
    // The card is loaded again after the save, so it shows the other user's 9 instead of the 5 it
    // was opened with.
    EXPECT_EQ(book->LastSchetEdit->text(), QStringLiteral("9"));
}

// Each case turns on one pair of checks and leaves the other off, so the message and the focus can
// only come from the check under test.
TEST_F(OwnFirmBook, StrictChecksRefuseTheSaveAndFocusTheField)
{
    openBook();
    showActive();
    const struct {
        bool codes, accounts;
        std::function<void(TMyFirmForm&)> change;
        QString message;
        bool onCode; // else on account 1
    } cases[] = {
        {true, false, [](TMyFirmForm& b) { b.CodeEdit->setText("1234567A"); }, QStringLiteral("Невірний код ЄДРПОУ!"), true},
        {false, true, [](TMyFirmForm& b) { b.AccountEdit[0]->setText("UA000000000000000000000000000"); },
         QStringLiteral("Невірний рахунок або МФО!"), false},
    };
    for (const auto& c : cases) {
        // openBook switched these flags off, so each case sets all four anew; they are set before
        // the save that reads them.
        module->TestCodes = module->TestCodesStrict = c.codes;
        module->TestAccounts = module->TestAccountsStrict = c.accounts;
        book->EditMyFirmActionExecute();
        c.change(*book);
        messages.answer(ui::mrOk);
        EXPECT_FALSE(book->SaveMyFirmActionExecute());
        EXPECT_EQ(messages.last().text, c.message);
        EXPECT_EQ(QApplication::focusWidget(), c.onCode ? book->CodeEdit : book->AccountEdit[0]);
        book->CancelMyFirmActionExecute();
    }
    book->hide();
}

// Adds helpers for rows that belong to an own firm and for selecting several firms in the grid.
class OwnFirmDelete : public OwnFirmBook {
protected:
    void document(const char* table, const char* prefix, int key, int ownFirm)
    {
        // The prefix builds both column names: PDRAFT with P_ gives P_KEY_ID and P_MY_COMP. The
        // caller picks the key, so a line in another table can refer to the row.
        exec(QStringLiteral("INSERT INTO %1 (%2KEY_ID, %2MY_COMP) VALUES (:K, :F)")
                 .arg(QLatin1String(table), QLatin1String(prefix)),
             {{"K", key}, {"F", ownFirm}});
    }
    int rowsOf(const char* table, const char* column, int ownFirm)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :F").arg(QLatin1String(table), QLatin1String(column)),
                      {{"F", ownFirm}})
            .toInt();
    }
    void selectRows(std::initializer_list<int> rows)
    {
        // Select without Clear adds to what is selected already, and Rows extends one cell to its
        // whole row. The row numbers follow the order of the list, which is by name.
        auto* selection = book->MyFirmDBGrid->selectionModel();
        for (int row : rows)
            selection->select(book->MyFirmDBGrid->model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// Two ways to end up with no firm at all: selecting both of two, and deleting the only one left.
// Both are refused with the same message, and the count at the end shows that the last firm is
// still there.
TEST_F(OwnFirmDelete, TheLastFirmAndASelectionOfAllAreRefused)
{
    openBook();
    selectRows({0, 1});
    messages.answer(ui::mrOk);
    book->DeleteMyFirmActionExecute();
    EXPECT_EQ(messages.last().text, QStringLiteral("Остання \"Наша фірма\" не може бути стерта!"));
    // The window goes first because it was built on the module. A new pair then loads the list
    // with the one firm that remains.
    book.reset();
    exec(QStringLiteral("DELETE FROM MY_FIRM WHERE M_KEY_ID = :K"), {{"K", beta}});
    module.reset();
    openBook();
    messages.answer(ui::mrOk);
    book->DeleteMyFirmActionExecute();
    EXPECT_EQ(messages.last().text, QStringLiteral("Остання \"Наша фірма\" не може бути стерта!"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MY_FIRM")).toInt(), 1);
}

// Each of the three firms gets one row in nine document tables, an invoice line and a template.
// Deleting two firms must remove their rows and leave exactly those of the third, so a delete
// without the firm's condition would fail as well as one that skips a table.
TEST_F(OwnFirmDelete, TwoOfThreeGoWithTheirDocumentsTemplatesAndArchive)
{
    const int gamma = addOwnFirmCard(QStringLiteral("Гамма"), QStringLiteral("+"), 20);
    int key = 100;
    for (int firm : {alpha, beta, gamma}) {
        for (const auto& [table, prefix] : std::vector<std::pair<const char*, const char*>>{
                 {"PDRAFT", "P_"}, {"DOG", "D_"}, {"SCHET", "S_"}, {"RASHOD", "R_"}, {"NALOG", "N_"},
                 {"VYPISKA", "V_"}, {"NALOGIN", "NIN_"}, {"MAIL_OUT", "ML_"}, {"ARC_PDT", "A_"}})
            document(table, prefix, ++key, firm);
        // The line belongs to the firm's invoice. SCHET is third of the nine tables, so for the
        // first firm the keys run from 101 to 109 and the invoice has 109 - 6 = 103. Changing the
        // order or number of the tables changes this offset.
        exec(QStringLiteral("INSERT INTO SCHET_T (ST_SCHET) VALUES (:K)"), {{"K", key - 6}});
        exec(QStringLiteral("INSERT INTO FILES_PR (FILE_MY_COMP, FILE_NAME) VALUES (:F, 'Ш')"), {{"F", firm}});
    }
    openBook();
    standOnOwnFirm(alpha);
    selectRows({0, 1}); // Альфа, Бета by name
    messages.answer(ui::mrYes);
    book->DeleteMyFirmActionExecute();
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Стерти Наші фірми: Альфа, Бета?\r\n\r\nНаші фірми будуть "
                                                               "стерті разом з усіма дорученнями!")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MY_FIRM")).toInt(), 1);
    // The current firm was among the deleted ones, so the list must move on to the survivor.
    EXPECT_EQ(currentOwnFirm(), gamma);
    for (const auto& [table, column] : std::vector<std::pair<const char*, const char*>>{
             {"PDRAFT", "P_MY_COMP"}, {"DOG", "D_MY_COMP"}, {"SCHET", "S_MY_COMP"}, {"MAIL_OUT", "ML_MY_COMP"},
             {"ARC_PDT", "A_MY_COMP"}, {"FILES_PR", "FILE_MY_COMP"}}) {
        EXPECT_EQ(rowsOf(table, column, alpha), 0) << table;
        EXPECT_EQ(rowsOf(table, column, beta), 0) << table;
        EXPECT_EQ(rowsOf(table, column, gamma), 1) << table;
    }
    // The lines carry no own firm, only their invoice; the one left is that of the surviving
    // firm's invoice.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SCHET_T")).toInt(), 1);
}

// The count of contracts shows whether the journal was read again. They are written after it was
// opened, so it still shows 0 when the firm stayed the same, and 1 when the firm changed: the
// journal holds the current own firm's contracts, not both.
TEST_F(OwnFirmBook, ClosingReopensTheJournalsOnlyWhenTheOwnFirmChanged)
{
    const int client = addFirm(QStringLiteral("Клієнт"));
    for (int scroll : {0, 1}) {
        openBook();
        // Picks whichever firm is not current, so the move below is a real change.
        const int other = currentOwnFirm() == alpha ? beta : alpha;
        // A contract of each own firm written after the journals were opened.
        for (int firm : {alpha, beta})
            exec(QStringLiteral("INSERT INTO DOG (D_MY_COMP, D_COMP_ID, D_NUMBER, D_DDATE) "
                                "VALUES (:F, :C, 'N', CURRENT_TIMESTAMP)"),
                 {{"F", firm}, {"C", client}});
        if (scroll)
            standOnOwnFirm(other);
        // The card is not being edited here, so closing raises no question.
        book->btnSaveAndClose->click();
        EXPECT_EQ(TDBDataModule::CountRecords(module->DogQuery), scroll ? 1 : 0) << scroll;
        // The module's own handler is back: scrolling no longer reloads the card.
        book->SNameEdit->setText(QStringLiteral("залишилось"));
        // Has to move to a different row, or there would be no scroll to react to. The sum of both
        // keys less one gives the other: with keys 2 and 3 and other = 3 it is 2.
        standOnOwnFirm(scroll ? alpha + beta - other : other);
        EXPECT_EQ(book->SNameEdit->text(), QStringLiteral("залишилось"));
        // Without this the next pass would open its journal with these contracts already in it,
        // and its counts would be off.
        exec(QStringLiteral("DELETE FROM DOG"));
        book.reset();
        module.reset();
    }
}

// The shortcuts are routed through the action list without showing the window. IsNew tells the two
// ways of opening the card apart: 0 after Ctrl+O, 1 after Ctrl+N.
TEST_F(OwnFirmBook, SharedShortcutsActOnTheOwnFirmList)
{
    openBook();
    // No leaves the firms in place for the steps that follow.
    messages.answer(ui::mrNo);
    EXPECT_TRUE(book->ActionList1->routeShortcut(QKeySequence(QStringLiteral("Ctrl+Del"))));
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Стерти Наші фірми: ")));
    EXPECT_TRUE(book->ActionList1->routeShortcut(QKeySequence(QStringLiteral("Ctrl+O"))));
    EXPECT_EQ(book->IsNew, 0);
    EXPECT_FALSE(book->SNameEdit->isReadOnly());
    book->CancelMyFirmActionExecute();
    EXPECT_TRUE(book->ActionList1->routeShortcut(QKeySequence(QStringLiteral("Ctrl+N"))));
    EXPECT_EQ(book->IsNew, 1);
    EXPECT_TRUE(book->SNameEdit->text().isEmpty());
}

// Cancel keeps the window open, No closes it without writing, and Yes writes and closes. The case
// with Yes stands last because it changes the stored name that the other two expect to find.
TEST_F(OwnFirmBook, ClosingWhileEditingAsksWhetherToSave)
{
    const struct {
        int answer;
        bool closed;
        const char* stored;
    } cases[] = {{ui::mrCancel, false, "Альфа"}, {ui::mrNo, true, "Альфа"}, {ui::mrYes, true, "Альфа змінена"}};
    for (const auto& c : cases) {
        openBook();
        standOnOwnFirm(alpha);
        book->EditMyFirmActionExecute();
        book->SNameEdit->setText(QStringLiteral("Альфа змінена"));
        messages.answer(c.answer);
        book->btnSaveAndClose->click();
        EXPECT_EQ(messages.last().text, QStringLiteral("В документ були внесені зміни !\n\rЗаписати?"));
        // Compares two truth values: the result is mrOk exactly in the cases where the window was
        // to close.
        EXPECT_EQ(book->result() == ui::mrOk, c.closed) << c.answer;
        EXPECT_EQ(ownFirmValue(alpha, "M_SNAME"), QString::fromUtf8(c.stored));
        book.reset();
        module.reset();
    }
    openBook();
    // Edit alone, with nothing typed, does not count as a change, so no answer is queued here.
    book->EditMyFirmActionExecute();
    book->btnSaveAndClose->click();
    EXPECT_EQ(book->result(), ui::mrOk) << "nothing changed: closed without a question";
}

} // namespace
