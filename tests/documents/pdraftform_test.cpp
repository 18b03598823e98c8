/*
 * Drives the payment-order form TPDraftForm as a user would and checks the outcome in its widgets,
 * in the captured messages and in the PDRAFT rows. Tests set a widget's text and then call the
 * matching exit or click handler themselves, since setting text moves no focus. A form is prepared
 * first (IsNew, LoadPDraft or PrepareCopy) and shown with FormShow after that. Where a dialog is
 * expected, its answer is queued before the call that raises it. The tests share the fixture's
 * fixed clock, fake host and one data module, which is built on first use and must outlive the
 * forms made on it.
 */
#include "documents/pdraftform.h"
#include "documentsfixture.h"

#include "documents/documentcommands.h"
#include "platform/os/clock.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/datagrid.h"
#include "support/modalhandler.h"
#include "support/fakehost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace {

// The payment-order editor on the test's database: firm 1 has one account, firm 2 two, and the
// bank book knows the receivers' banks.
class PaymentOrderEditor : public DocumentsTest {
protected:
    PaymentOrderEditor()
    {
        // The receiver code is what the editor looks firms up by, so both firms get distinct ones
        // here; fill() relies on 11111111 leading to firm 1.
        exec(QStringLiteral("UPDATE FIRM SET F_B_CODE = '11111111', F_LNAME = 'ТОВ Альфа' WHERE F_KEY_ID = 1"));
        exec(QStringLiteral("UPDATE FIRM SET F_B_CODE = '22222222', F_LNAME = 'ТОВ Бета' WHERE F_KEY_ID = 2"));
        // Firm 1 gets exactly one account, so its code alone settles the receiver's account. Firm
        // 2 gets two below, which leaves the account open until one is picked.
        exec(QStringLiteral("INSERT INTO FIRM_BNK (FB_KEY_ID, FB_COMP_ID, FB_ACCOUNT, FB_SNAME, FB_BANK, FB_MFO) "
                            "VALUES (11, 1, '2600111', 'основний', 'Банк А', '300001')"));
        exec(QStringLiteral("INSERT INTO FIRM_BNK (FB_KEY_ID, FB_COMP_ID, FB_ACCOUNT, FB_SNAME, FB_BANK, FB_MFO) "
                            "VALUES (21, 2, '2600221', 'перший', 'Банк Б', '300002')"));
        exec(QStringLiteral("INSERT INTO FIRM_BNK (FB_KEY_ID, FB_COMP_ID, FB_ACCOUNT, FB_SNAME, FB_BANK, FB_MFO) "
                            "VALUES (22, 2, '2600222', 'другий', 'Банк Б', '300002')"));
        exec(QStringLiteral("INSERT INTO BANKS (B_MFO, B_NAME) VALUES ('300001', 'Банк А')"));
        exec(QStringLiteral("INSERT INTO BANKS (B_MFO, B_NAME) VALUES ('300002', 'Банк Б')"));
        // The rows above took their keys by hand; the books' own inserts draw from the generators.
        exec(QStringLiteral("SET GENERATOR FIRM_KEY_GEN TO 10"));
        // 30 lies above the account keys 11, 21 and 22 used by hand, as 10 does above the firm
        // keys 1 and 2. A generated key that met one of them would break the insert in tests that
        // add a firm or an account.
        exec(QStringLiteral("SET GENERATOR FBANK_KEY_GEN TO 30"));
    }

    // Creates the module on the first call and returns the same one afterwards. A test that needs
    // a new one calls module.reset() first; references and forms made on the old module must be
    // gone by then. The two check switches are turned off again for each new module.
    TDBDataModule& dataModule()
    {
        // Creation is put off until here so that a test can insert rows or change settings before
        // the module exists.
        if (!module) {
            module = create();
            // Codes and accounts of the fixture carry no check digits.
            module->TestCodes = false;
            module->TestAccounts = false;
        }
        return *module;
    }

    // A stored order for firm 1, account 11, with marks.
    void addOrder(int key, int printed = 0, int exported = 0, const QString& ownAccount = QStringLiteral("2600100"))
    {
        // The stored receiver name deliberately differs from the one in FIRM, so a test can tell
        // whether the form shows the order's own copy or the book's. The sums agree at 20 percent:
        // 120 gross holds 120 * 20 / 120 = 20 of VAT.
        exec(QStringLiteral("INSERT INTO PDRAFT (P_KEY_ID, P_MY_COMP, P_DDATE, P_NUMBER, P_COMP_ID, P_ACC_ID, "
                            "P_TOTAL, P_VAT_VAL, P_VAT_IS, P_DATE_WRD, P_TOTAL_WRD, P_USAGE1, P_USAGEALL, "
                            "P_IS_PRINTED, P_IS_EXPORTED, P_BUDGET, P_MF_ACCOUNT, P_F_LNAME, P_F_B_CODE, "
                            "P_F_ACCOUNT, P_F_BANK, P_F_MFO) VALUES (:K, 1, '2026-12-01', :N, 1, 11, 120, 20, 1, "
                            "'01 грудня 2026 р.', 'Сто двадцять гривень 00 копійок', 'Оплата за товар згідно рахунку', "
                            "'Оплата за товар згідно рахунку', :PR, :EX, 0, :MA, 'ТОВ Альфа (як було)', '11111111', "
                            "'2600111', 'Банк А', '300001')"),
             {{"K", key}, {"N", QStringLiteral("N%1").arg(key)}, {"PR", printed}, {"EX", exported}, {"MA", ownAccount}});
    }

    // Opens a stored order for editing. LoadPDraft takes the order the query stands on, so locate
    // must come first, and IsNew is cleared before FormShow. A missing key fails the test at
    // locate, though the function still goes on to build the form.
    std::unique_ptr<TPDraftForm> editStored(int key)
    {
        TDBDataModule& m = dataModule();
        m.PDraftQuery->open();
        EXPECT_TRUE(m.PDraftQuery->locate(QStringLiteral("P_KEY_ID"), db::Value(key)));
        auto form = std::make_unique<TPDraftForm>(m, host);
        form->LoadPDraft();
        form->IsNew = false;
        form->FormShow();
        return form;
    }

    // Shows an empty new order. FormShow draws the document number, so each call uses one up even
    // if the order is never saved.
    std::unique_ptr<TPDraftForm> newOrder()
    {
        auto form = std::make_unique<TPDraftForm>(dataModule(), host);
        form->IsNew = true;
        form->FormShow();
        return form;
    }

    // Filled as a user fills it: the code of firm 1 found in the book, the amount, the purpose.
    static void fill(TPDraftForm& form, const QString& total = QStringLiteral("1200"))
    {
        // The exit handlers do the derived work: leaving the code fills in the firm, its bank and
        // its account, and leaving the total fills in the VAT and the sum in words. Without those
        // calls the fields would stay empty and SavePDraft would refuse the order. Being static,
        // the helper can also be called from a modal handler's lambda.
        form.CodeEdit->setText(QStringLiteral("11111111"));
        form.CodeEditExit();
        form.TotalEdit->setText(total);
        form.TotalEditExit();
        form.UsageMemo->setPlainText(QStringLiteral("Оплата за товар згідно рахунку №5"));
        form.UsageMemoExit();
    }

    // Reads the given columns of one order straight from the table, past the form and the module.
    // The column list is pasted into the SQL, so it must come from the test itself.
    std::vector<db::Value> stored(int key, const QString& columns)
    {
        auto found = rows(QStringLiteral("SELECT %1 FROM PDRAFT WHERE P_KEY_ID = :K").arg(columns), {{"K", key}});
        EXPECT_EQ(found.size(), 1u) << key;
        // A missing row has already failed the test above; the twenty empty values let the
        // caller's row[i] checks run on without reading out of bounds. No caller may ask for more
        // than twenty columns.
        return found.empty() ? std::vector<db::Value>(20) : found[0];
    }

    // Holds the time at 22 December 2026, 10:00, so the date a new order or a copy gets can be
    // compared with fixed text.
    os::ScopedClock clock{QDateTime(QDate(2026, 12, 22), QTime(10, 0))};
    testsupport::FakeHost host;
    // Declared after host and so destroyed before it. Forms live in the test bodies and are gone
    // before either.
    std::unique_ptr<TDBDataModule> module;
};

// Follows a new order from its first showing to the stored row. The VAT is the part contained in
// the gross total: 1200 * 20 / 120 = 200.
TEST_F(PaymentOrderEditor, ANewOrderIsSavedWithItsReceiverVatAndWordsUnderTheKeyItsInsertGot)
{
    auto form = newOrder();
    EXPECT_EQ(form->NumberEdit->text(), QStringLiteral("1")) << "drawn when shown";
    EXPECT_EQ(form->DateEdit->text(), QStringLiteral("22.12.2026"));
    EXPECT_EQ(form->DateWordsEdit->text(), QStringLiteral("22 грудня 2026 р."));
    fill(*form);
    EXPECT_EQ(form->LNameEdit->text(), QStringLiteral("ТОВ Альфа"));
    EXPECT_EQ(form->AccountEdit->text(), QStringLiteral("2600111")) << "the firm's only account";
    EXPECT_EQ(form->BankEdit->text(), QStringLiteral("Банк А"));
    EXPECT_EQ(form->VATValueEdit->text(), QStringLiteral("200,00"));
    EXPECT_EQ(form->TotalWordsEdit->text(), QStringLiteral("Одна тисяча двісті гривень 00 копійок"));
    EXPECT_EQ(form->Usage5VATEdit->text(), QStringLiteral(" ПДВ=200,00"));

    // Another workstation stores an order meanwhile, through the generator.
    exec(QStringLiteral("INSERT INTO PDRAFT (P_MY_COMP, P_NUMBER) VALUES (1, 'чужий')"));
    // The foreign row is inserted while the form is open and gets its key from the database. If
    // the form had fixed its own key when it was shown, the two could collide; finding ours at
    // theirs + 1 shows that the key is drawn at the insert.
    const int theirs = scalar(QStringLiteral("SELECT P_KEY_ID FROM PDRAFT WHERE P_NUMBER = 'чужий'")).toInt();
    form->CloseWithSaveBtnClick();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('|').toStdString();
    const int ours = scalar(QStringLiteral("SELECT P_KEY_ID FROM PDRAFT WHERE P_NUMBER = '1'")).toInt();
    EXPECT_EQ(ours, theirs + 1);
    EXPECT_EQ(form->SavedKey, ours);
    EXPECT_EQ(currentKey(dataModule().PDraftQuery, "P_KEY_ID"), ours) << "the journal stands on it";
    // The indexes below follow the order of this column list, so a column added in the middle
    // shifts every check after it.
    const std::vector<db::Value> row = stored(ours, QStringLiteral("P_COMP_ID, P_ACC_ID, P_TOTAL, P_VAT_VAL, P_VAT_IS, P_USAGE1, "
                                                         "P_USAGE2, P_USAGE5VAT, P_MY_COMP, P_USERNAME, P_MF_ACCOUNT, "
                                                         "P_MF_CURRENCY, P_F_MFO, P_IS_PRINTED"));
    EXPECT_EQ(row[0].toInt(), 1);
    EXPECT_EQ(row[1].toInt(), 11);
    EXPECT_DOUBLE_EQ(row[2].toDouble(), 1200);
    EXPECT_DOUBLE_EQ(row[3].toDouble(), 200);
    EXPECT_EQ(row[4].toInt(), 1);
    EXPECT_EQ(row[5].toString(), QStringLiteral("Оплата за товар згідно рахунку №5"));
    EXPECT_EQ(row[6].toString(), QString()) << "the VAT sentence is not added unless the box says so";
    EXPECT_EQ(row[7].toString(), QStringLiteral(" ПДВ=200,00"));
    EXPECT_EQ(row[8].toInt(), 1);
    EXPECT_EQ(row[9].toString(), QStringLiteral("tester"));
    EXPECT_EQ(row[10].toString(), QStringLiteral("2600100"));
    EXPECT_EQ(row[11].toString(), QStringLiteral("UAH"));
    EXPECT_EQ(row[12].toString(), QStringLiteral("300001"));
    EXPECT_EQ(row[13].toInt(), 0);
}

// The number is taken when the form is shown and is not given back on cancel: the first form had
// 1, so the next one shows 2 although PDRAFT is still empty.
TEST_F(PaymentOrderEditor, ANewOrderCancelledUsesUpItsNumberAndStoresNothing)
{
    auto form = newOrder();
    form->CloseWithoutSaveBtnClick();
    EXPECT_EQ(count(QStringLiteral("PDRAFT")), 0);
    EXPECT_EQ(newOrder()->NumberEdit->text(), QStringLiteral("2"));
}

// The mark columns hold counts, while the check boxes know just on and off. Saving has to combine
// the two: a stored 3 left checked stays 3, unchecking makes it 0, and checking a stored 0 makes
// it 1.
TEST_F(PaymentOrderEditor, TheMarksKeepTheirCountsClearToZeroAndAFirstCheckIsOne)
{
    struct Case {
        int stored;
        bool checked;
        int saved;
    } cases[] = {{3, true, 3}, {3, false, 0}, {0, true, 1}, {0, false, 0}};
    int key = 1;
    for (const Case& c : cases) {
        addOrder(key, c.stored, c.stored);
        // A new module each round, so its query is opened after this round's order was inserted.
        // The form of the round before ended with the loop body, hence nothing still points to the
        // old module.
        module.reset();
        auto form = editStored(key);
        EXPECT_EQ(form->PrintedCB->isChecked(), c.stored > 0);
        EXPECT_TRUE(form->PrintedCB->isEnabled());
        form->PrintedCB->setChecked(c.checked);
        form->ExportedCB->setChecked(c.checked);
        ASSERT_TRUE(form->SavePDraft()) << messages.texts().join('|').toStdString();
        const std::vector<db::Value> row = stored(key, QStringLiteral("P_IS_PRINTED, P_IS_EXPORTED"));
        EXPECT_EQ(row[0].toInt(), c.saved) << c.stored << " " << c.checked;
        EXPECT_EQ(row[1].toInt(), c.saved);
        ++key;
    }
}

// The test never sets IsNew, so PrepareCopy alone has to turn the loaded order into a new one; the
// second row and the different key prove it.
TEST_F(PaymentOrderEditor, ACopyGetsAFreshNumberTodayAndClearedDisabledMarks)
{
    addOrder(7, 2, 1);
    TDBDataModule& m = dataModule();
    // Set before the form is built, for it decides whether the box that adds the VAT sentence
    // starts checked.
    m.AddVatToUsage = true;
    m.PDraftQuery->open();
    ASSERT_TRUE(m.PDraftQuery->locate(QStringLiteral("P_KEY_ID"), db::Value(7)));
    TPDraftForm form(m, host);
    form.LoadPDraft();
    form.PrepareCopy();
    form.FormShow();
    EXPECT_EQ(form.NumberEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(form.DateEdit->text(), QStringLiteral("22.12.2026"));
    EXPECT_FALSE(form.PrintedCB->isChecked());
    EXPECT_FALSE(form.PrintedCB->isEnabled());
    EXPECT_FALSE(form.ExportedCB->isChecked());
    EXPECT_FALSE(form.ExportedCB->isEnabled());
    EXPECT_TRUE(form.UsageAddVatCB->isChecked());
    ASSERT_TRUE(form.SavePDraft());
    EXPECT_EQ(count(QStringLiteral("PDRAFT")), 2);
    EXPECT_NE(form.SavedKey, 7);
    // The copied purpose takes up one line, so the VAT sentence goes to the second, with the
    // copied order's VAT of 20.
    EXPECT_EQ(stored(form.SavedKey, QStringLiteral("P_USAGE2, P_IS_PRINTED"))[0].toString(), QStringLiteral(" ПДВ=20,00"));
}

// An order keeps the receiver as it was when written, so a later change of the firm in the book
// must not show up in it. The name is the telling field, as it is the one that differs between the
// order and the book.
TEST_F(PaymentOrderEditor, AStoredOrderLoadsItsSnapshotOverTheBooks)
{
    addOrder(5);
    auto form = editStored(5);
    EXPECT_EQ(form->LNameEdit->text(), QStringLiteral("ТОВ Альфа (як було)"));
    EXPECT_EQ(form->TotalEdit->text(), QStringLiteral("120,00"));
    EXPECT_EQ(form->VATValueEdit->text(), QStringLiteral("20,00"));
    EXPECT_TRUE(form->rbPlusVAT->isChecked());
    EXPECT_EQ(form->MyAccountsCB->currentIndex(), 0);
    // Loading writes to many widgets, and none of that may count as a change by the user;
    // otherwise closing an untouched order would ask whether to save.
    EXPECT_FALSE(form->IsModified(false));
    EXPECT_EQ(form->ReceiverFirmKey(), 1);
    EXPECT_EQ(form->ReceiverAccountKey(), 11);
}

// An order may name an own account that the firm no longer has. The form then falls back to the
// first account and tells the user, instead of keeping a number that is not in the list.
TEST_F(PaymentOrderEditor, AnOwnAccountNoLongerTheFirmsLoadsAccountOneAndSaysSo)
{
    addOrder(5, 0, 0, QStringLiteral("закритий"));
    // Queued before editStored, because the message already appears while the order is being
    // loaded and shown.
    messages.answer(ui::mrOk);
    auto form = editStored(5);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Не знайдено відповідний рахунок для Нашої фірми. Встановлено \"Рахунок 1\""));
    EXPECT_EQ(form->OwnAccount, QStringLiteral("2600100"));
}

// VAT is gross * rate / (100 + rate), rounded to cents. For example, 100,01 at 20 gives 16,668 and
// so 16,67, and 10,00 at 7 gives 0,654 and so 0,65. The last case is an exact half: 0,03 * 20 /
// 120 = 0,005, which goes to the even cent, 0,00, where rounding half up would give 0,01.
TEST_F(PaymentOrderEditor, VatFromGrossAtTheOwnFirmsRateInCentsHalfToEven)
{
    struct Case {
        int rate;
        const char* total;
        const char* vat;
    } cases[] = {{20, "1200,00", "200,00"}, {20, "100,01", "16,67"}, {7, "107,00", "7,00"},
                 {7, "10,00", "0,65"},      {0, "500,00", "0,00"},   {20, "0,03", "0,00"}};
    for (const Case& c : cases) {
        exec(QStringLiteral("UPDATE MY_FIRM SET M_VAT_VAL = :R"), {{"R", c.rate}});
        // Drops the old module so that the one for this round is created after the rate was
        // changed.
        module.reset();
        TPDraftForm form(dataModule(), host);
        EXPECT_EQ(form.VatFromGross(QString::fromUtf8(c.total)), QString::fromUtf8(c.vat)) << c.rate << " " << c.total;
    }
}

// SavePDraft gathers all faults into one message rather than stopping at the first. The first half
// spoils nearly everything and fixes the order of the lines; the second spoils one field of a
// valid order at a time.
TEST_F(PaymentOrderEditor, TheChecksCollectEveryFaultInOrderAndNothingIsWritten)
{
    TDBDataModule& m = dataModule();
    // With a minimum of 3 the one-character number 1 is too short. This gives the length message;
    // an empty number has a message of its own, tested further down.
    m.NumberMin = 3;
    auto form = newOrder();
    form->NumberEdit->setText(QStringLiteral("1"));
    form->DateEdit->setText(QStringLiteral("32.13.2026"));
    form->DateWordsEdit->clear();
    form->TotalEdit->setText(QStringLiteral("abc"));
    // Breaks two rules at once: the first line has 7 characters where 10 are required, and the
    // whole is longer than the 320 that four lines of 80 can hold. UsageMemoExit is not called, so
    // the text reaches the check without being rewrapped.
    form->UsageMemo->setPlainText(QStringLiteral("коротко\n") + QString(330, u'я'));
    messages.answer(ui::mrOk);
    EXPECT_FALSE(form->SavePDraft());
    // The empty first entry makes the joined text begin with a line break, as the form's message
    // does; the single checks below put the same break in front.
    const QStringList expected{
        "",
        "Текст в призначенні платежу перевищує максимальну довжину",
        "Довжина першого рядку в призначенні платежу повинна бути не менша 10 символів",
        "Номер документу повинен бути не менше 3 символів!",
        "Не вказана дата словами документу!",
        "Не вказана дата документу!",
        "Не вказана сума словами!",
        "Не вказана сума!",
        "Не вказаний банк!",
        "Не вказаний рахунок!",
        "Не вказаний код МФО!",
        "Не вказана назва фірми!",
        "Назва фірми повинна бути не менше 3 символів!",
        "Не вказаний код ЄДРПОУ фірми!"};
    EXPECT_EQ(messages.last().text, expected.join('\n'));
    EXPECT_EQ(count(QStringLiteral("PDRAFT")), 0);

    // Each check alone.
    struct Case {
        // Changes one field without calling its exit handler. What fill() derived from that field
        // therefore stays in place, and exactly one fault is reported: clearing the code, for
        // instance, leaves the firm's name and account.
        std::function<void(TPDraftForm&)> spoil;
        const char* text;
    } cases[] = {
        {[](TPDraftForm& f) { f.NumberEdit->clear(); }, "Не вказаний номер документу!"},
        {[](TPDraftForm& f) { f.DateEdit->setText(QStringLiteral("вчора")); }, "Не вказана дата документу!"},
        {[](TPDraftForm& f) { f.TotalEdit->setText(QStringLiteral("1,2,3")); }, "Не вказана сума!"},
        {[](TPDraftForm& f) { f.CodeEdit->clear(); }, "Не вказаний код ЄДРПОУ фірми!"},
        {[](TPDraftForm& f) { f.UsageMemo->setPlainText(QStringLiteral("мало")); },
         "Довжина першого рядку в призначенні платежу повинна бути не менша 10 символів"},
    };
    // Back to no minimum, since the numbers drawn below have a single digit and would each add a
    // second line to the message.
    m.NumberMin = 0;
    for (const Case& c : cases) {
        auto one = newOrder();
        fill(*one);
        c.spoil(*one);
        messages.answer(ui::mrOk);
        EXPECT_FALSE(one->SavePDraft()) << c.text;
        EXPECT_EQ(messages.last().text, QStringLiteral("\n") + QString::fromUtf8(c.text));
    }
    EXPECT_EQ(count(QStringLiteral("PDRAFT")), 0);
}

// Covers both ways a stored order can change under an open form: another user edits it, or deletes
// it.
TEST_F(PaymentOrderEditor, AChangeMeanwhileAsksAndADeletedOrderGoesInAnew)
{
    addOrder(5);
    auto form = editStored(5);
    form->NotesMemo->setPlainText(QStringLiteral("моє"));
    exec(QStringLiteral("UPDATE PDRAFT SET P_NOTES = 'чуже', P_USERNAME = 'Петро' WHERE P_KEY_ID = 5"));
    // Answering No must leave the other user's row untouched and the form still editing the same
    // order, so that the save can be tried again.
    messages.answer(ui::mrNo);
    EXPECT_FALSE(form->SavePDraft());
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Автор: Петро")));
    EXPECT_EQ(stored(5, QStringLiteral("P_NOTES"))[0].toString(), QStringLiteral("чуже"));
    EXPECT_FALSE(form->IsNew);

    exec(QStringLiteral("DELETE FROM PDRAFT WHERE P_KEY_ID = 5"));
    // With the row gone there is nothing to update, so after Yes the form inserts its contents as
    // a new order under a new key, still with the note typed before the first attempt.
    messages.answer(ui::mrYes);
    ASSERT_TRUE(form->SavePDraft());
    EXPECT_NE(form->SavedKey, 5);
    EXPECT_EQ(stored(form->SavedKey, QStringLiteral("P_NOTES, P_NUMBER"))[0].toString(), QStringLiteral("моє"));
}

// The keys of firm and account may be stored just when the receiver really comes from the books.
// After a hand-typed one both have to be 0, or the order would point to firm 1 while naming
// another.
TEST_F(PaymentOrderEditor, AHandTypedReceiverStoresNoKeys)
{
    auto form = newOrder();
    fill(*form);
    // Another code typed over the firm the group took: the firm unknown to the book.
    form->CodeEdit->setText(QStringLiteral("99999999"));
    form->CodeEditExit();
    EXPECT_EQ(form->LNameEdit->text(), QString()) << "emptied for a new firm";
    EXPECT_FALSE(form->AccountsLookupCB->isEnabled());
    form->LNameEdit->setText(QStringLiteral("ТОВ Нова"));
    form->MFOEdit->setText(QStringLiteral("300001"));
    form->MFOEditExit();
    EXPECT_EQ(form->BankEdit->text(), QStringLiteral("Банк А"));
    form->AccountEdit->setText(QStringLiteral("2600999"));
    ASSERT_TRUE(form->SavePDraft()) << messages.texts().join('|').toStdString();
    const std::vector<db::Value> row = stored(form->SavedKey, QStringLiteral("P_COMP_ID, P_ACC_ID, P_F_LNAME"));
    EXPECT_EQ(row[0].toInt(), 0);
    EXPECT_EQ(row[1].toInt(), 0);
    EXPECT_EQ(row[2].toString(), QStringLiteral("ТОВ Нова"));
}

// Walks one form through the receiver fields in turn; each step starts from what the step before
// left in them.
TEST_F(PaymentOrderEditor, TheReceiverFromTheBooksAndItsChecks)
{
    auto form = newOrder();
    // A firm with two accounts leaves the choice to the account list.
    form->CodeEdit->setText(QStringLiteral("22222222"));
    form->CodeEditExit();
    EXPECT_EQ(form->LNameEdit->text(), QStringLiteral("ТОВ Бета"));
    EXPECT_EQ(form->AccountEdit->text(), QString());
    EXPECT_EQ(form->AccountsLookupCB->count(), 2);
    // Picks an account by its key, 22, as a choice in the account list would; until then the
    // account field stays empty.
    form->ShowReceiverAccount(22);
    EXPECT_EQ(form->AccountEdit->text(), QStringLiteral("2600222"));
    EXPECT_EQ(form->ReceiverAccountKey(), 22);

    // An MFO not in the bank book is refused and emptied; an empty one leaves the bank alone.
    form->MFOEdit->setText(QStringLiteral("999999"));
    messages.answer(ui::mrOk);
    form->MFOEditExit();
    EXPECT_EQ(messages.last().text, QStringLiteral("МФО невірний. Не міститься в базі банків !"));
    EXPECT_EQ(form->MFOEdit->text(), QString());
    // The MFO is empty after the refusal, so leaving it again looks up nothing and must not wipe a
    // bank name typed by hand.
    form->BankEdit->setText(QStringLiteral("Свій банк"));
    form->MFOEditExit();
    EXPECT_EQ(form->BankEdit->text(), QStringLiteral("Свій банк"));

    // A wrong code: strict blocks, asking lets the user go on.
    dataModule().TestCodes = true;
    form->CodeEdit->setText(QStringLiteral("12345679"));
    messages.answer(ui::mrOk);
    form->CodeEditExit();
    EXPECT_EQ(messages.last().text, QStringLiteral("Невірний код ЄДРПОУ!"));
    // The same code again, now without strictness: the message becomes a warning with a choice,
    // and after this answer the code is treated like any other that the book does not have.
    dataModule().TestCodesStrict = false;
    messages.answer(ui::mrNo);
    form->CodeEditExit();
    EXPECT_EQ(messages.last().type, ui::mtWarning);
    EXPECT_EQ(form->LNameEdit->text(), QString()) << "an unknown code: a new firm";
}

// The budget mark is changed by itself to show that it counts as a modification. Cancel has to
// keep the change pending, since the second close asks again and its Yes is what writes P_BUDGET.
TEST_F(PaymentOrderEditor, OnlyTheBudgetMarkChangedAsksBeforeClosing)
{
    addOrder(5);
    auto form = editStored(5);
    form->BudgetPaymentCB->setChecked(true);
    messages.answer(ui::mrCancel);
    form->CloseWithoutSaveBtnClick();
    EXPECT_EQ(messages.last().text, QStringLiteral("В документ були внесені зміни !\n\rЗаписати?"));
    messages.answer(ui::mrYes);
    form->CloseWithoutSaveBtnClick();
    EXPECT_EQ(stored(5, QStringLiteral("P_BUDGET"))[0].toInt(), 1);
}

// Leaving the receiver group compares it with the books. An unknown firm leads to one question,
// and one Yes stores both the firm and the account typed with it; the exact list of texts shows
// that no second question came.
TEST_F(PaymentOrderEditor, LeavingTheReceiverOffersANewFirmOnceAndItsAccount)
{
    auto form = newOrder();
    form->CodeEdit->setText(QStringLiteral("33333333"));
    form->CodeEditExit();
    form->LNameEdit->setText(QStringLiteral("ТОВ Гама"));
    form->MFOEdit->setText(QStringLiteral("300001"));
    form->BankEdit->setText(QStringLiteral("Банк А"));
    form->AccountEdit->setText(QStringLiteral("2600333"));
    messages.answer(ui::mrYes);
    form->ReceiverGBExit();
    EXPECT_EQ(messages.texts(), QStringList{"Нова фірма. Додати в базу?"});
    const int firm = scalar(QStringLiteral("SELECT F_KEY_ID FROM FIRM WHERE F_B_CODE = '33333333'")).toInt();
    ASSERT_NE(firm, 0);
    EXPECT_EQ(count(QStringLiteral("FIRM_BNK"), QStringLiteral("FB_COMP_ID = %1 AND FB_ACCOUNT = '2600333'").arg(firm)), 1);
    EXPECT_EQ(form->ReceiverFirmKey(), firm);
    // Adding the firm must leave the host's hints directed at this editor's status bar.
    EXPECT_EQ(host.HintStatusBar(), form->PDraftStatusBar);

    // Known now: leaving again asks nothing; another account number asks for the account.
    messages.clear();
    // The form now knows the firm's key, so nothing is asked. With the account changed from
    // 2600333 to 2600334 the firm is still known, and the question is about the account alone.
    form->ReceiverGBExit();
    EXPECT_TRUE(messages.messages().empty());
    form->AccountEdit->setText(QStringLiteral("2600334"));
    messages.answer(ui::mrNo);
    form->ReceiverGBExit();
    EXPECT_EQ(messages.texts(), QStringList{"Новий рахунок для фірми. Додати в базу?"});
}

// Both orders carry different non-zero counts, so a command that touched the wrong order or the
// wrong mark would show up in one of the checks.
TEST_F(PaymentOrderEditor, ClearingTheMarksOfTheSelectedOrders)
{
    addOrder(1, 2, 3);
    addOrder(2, 4, 5);
    TDBDataModule& m = dataModule();
    m.PDraftQuery->open();
    m.PDraftQuery->locate(QStringLiteral("P_KEY_ID"), db::Value(2));
    ui::DataGrid grid;
    grid.setDataSet(m.PDraftQuery);
    // The host hands out the grid belonging to a query, and the grid tells the commands which
    // orders are selected. No row is picked explicitly here, so the current one, order 2, is what
    // they work on.
    host.grids[m.PDraftQuery] = &grid;
    ui::ActionList actions;
    for (const char* name : {"NewPDraftAction", "EditPDraftAction", "CopyPDraftAction", "NewForPDraftFirmAction",
                             "DeletePDraftAction", "MakeNonPrintedPDraftAction", "MakeNonExportedPDraftAction",
                             "EditPDraftTemplatesAction", "ArcPDraftAction", "RefreshPDraftAction"})
        actions.add(QString::fromLatin1(name))->setEnabled(true);
    documents::bindPDraftCommands(actions, host, m);
    actions.find(u"MakeNonPrintedPDraftAction")->trigger();
    EXPECT_EQ(stored(2, QStringLiteral("P_IS_PRINTED"))[0].toInt(), 0);
    EXPECT_EQ(stored(2, QStringLiteral("P_IS_EXPORTED"))[0].toInt(), 5);
    EXPECT_EQ(stored(1, QStringLiteral("P_IS_PRINTED"))[0].toInt(), 2);
    actions.find(u"MakeNonExportedPDraftAction")->trigger();
    EXPECT_EQ(stored(2, QStringLiteral("P_IS_EXPORTED"))[0].toInt(), 0);
    // Clearing the marks must not move the journal: it still stands on the order it was on before.
    EXPECT_EQ(currentKey(m.PDraftQuery, "P_KEY_ID"), 2);
}

} // namespace

namespace {

// Leaving the memo joins its lines and cuts them anew at 80 characters, even inside a word. Here
// 76 letters, a blank and the first three letters of the next word make 80, and the other 12
// characters go to the second line.
TEST_F(PaymentOrderEditor, ThePurposeMemoRewrapsOnLeavingAndRefusesAFifthLine)
{
    auto form = newOrder();
    const QString head(76, u'я');
    form->UsageMemo->setPlainText(head + QStringLiteral(" оплата\n\n  \nза товар\n"));
    form->UsageMemoExit();
    EXPECT_EQ(form->UsageMemo->toPlainText(), head + QStringLiteral(" опл\nата за товар"))
        << "blank lines gone, the break joined by one blank, cut at 80";
    EXPECT_EQ(form->Num1Lbl->text(), QStringLiteral("0"));
    // Four lines of 80 give 320 characters; with 80 and 12 used, 228 are left. The label above
    // counts the first line alone, which is full.
    EXPECT_EQ(form->UsageNumLabel->text(), QString::number(320 - 80 - 12));

    // A budget purpose clears the VAT box.
    form->UsageAddVatCB->setChecked(true);
    // The form recognises a budget payment from the shape of the purpose text, so the test sets no
    // mark itself. The VAT box is checked beforehand to show that it gets cleared.
    form->UsageMemo->setPlainText(QStringLiteral("*;101;12345678;податок"));
    form->UsageMemoExit();
    EXPECT_TRUE(form->BudgetPaymentCB->isChecked());
    EXPECT_FALSE(form->UsageAddVatCB->isChecked());
    EXPECT_EQ(form->PDraftStatusBar->currentMessage(), QStringLiteral("Програма визначила, що це БЮДЖЕТНИЙ платіж!"));

    form->UsageMemo->setPlainText(QStringLiteral("перший рядок\nдругий\nтретій"));
    // The return value says whether another line may be begun: with three lines a fourth still
    // fits, with four the form refuses and explains why.
    EXPECT_TRUE(form->UsageMemoEnter());
    form->UsageMemo->setPlainText(QStringLiteral("перший рядок\nдругий\nтретій\nчетвертий"));
    messages.answer(ui::mrOk);
    EXPECT_FALSE(form->UsageMemoEnter());
    EXPECT_EQ(messages.last().text, QStringLiteral("Призначення платежу не може включати більше чотирьох рядків!"));
}

// Goes through the journal's commands instead of building the form directly, so it also covers how
// the command prepares the dialog and what it does once the dialog closes.
TEST_F(PaymentOrderEditor, TheJournalsNewCommandSavesAndPutsTheListOnTheOrder)
{
    TDBDataModule& m = dataModule();
    m.PDraftQuery->open();
    ui::ActionList actions;
    for (const char* name : {"NewPDraftAction", "EditPDraftAction", "CopyPDraftAction", "NewForPDraftFirmAction",
                             "DeletePDraftAction", "MakeNonPrintedPDraftAction", "MakeNonExportedPDraftAction",
                             "EditPDraftTemplatesAction", "ArcPDraftAction", "RefreshPDraftAction"})
        actions.add(QString::fromLatin1(name))->setEnabled(true);
    documents::bindPDraftCommands(actions, host, m);
    {
        // Acts in place of the user while the command runs the form modally, and has to be in
        // force before the action is triggered. The block ends it, so that the second command
        // meets its own handler. The buttons are really clicked here, which tests their
        // connections too.
        testsupport::ScopedModalHandler save([](QDialog* dialog) {
            auto* form = static_cast<TPDraftForm*>(dialog);
            PaymentOrderEditor::fill(*form);
            form->CloseWithSaveBtn->click();
            return dialog->result();
        });
        actions.find(u"NewPDraftAction")->trigger();
    }
    EXPECT_EQ(host.myFirmChecks, 1);
    const int key = scalar(QStringLiteral("SELECT P_KEY_ID FROM PDRAFT")).toInt();
    EXPECT_EQ(currentKey(m.PDraftQuery, "P_KEY_ID"), key);
    // The form's status bar goes away with the form, so the host must no longer hold a pointer to
    // it.
    EXPECT_EQ(host.HintStatusBar(), nullptr);

    // New for the firms tab's firm of two accounts: the account is left to the user.
    m.FirmQuery->locate(QStringLiteral("F_KEY_ID"), db::Value(2));
    {
        testsupport::ScopedModalHandler look([](QDialog* dialog) {
            auto* form = static_cast<TPDraftForm*>(dialog);
            EXPECT_EQ(form->LNameEdit->text(), QStringLiteral("ТОВ Бета"));
            EXPECT_EQ(form->AccountsLookupCB->count(), 2);
            form->CloseWithoutSaveBtn->click();
            return dialog->result();
        });
        actions.find(u"NewForPDraftFirmAction")->trigger();
    }
    // Still the one order from the first command: the second dialog was closed without saving.
    EXPECT_EQ(count(QStringLiteral("PDRAFT")), 1);
}

// A template takes the purpose line by line and the receiver's keys from the order being edited.
// The name is asked for three times: cancelled, already taken, and free.
TEST_F(PaymentOrderEditor, SavedAsATemplateTheOrderGivesItsLinesAndTheReceiverItTook)
{
    // Closed before the row is inserted by hand, so that the list of templates is read again with
    // this name in it.
    dataModule().PDraftTemplateQuery->close();
    exec(QStringLiteral("INSERT INTO PDRAFT_T (PT_SNAME) VALUES ('Зайнята')"));
    auto form = newOrder();
    fill(*form);
    form->UsageMemo->setPlainText(QStringLiteral("Оплата за товар\nзгідно рахунку №5\nвід 01.12.2026"));
    form->UsageMemoExit();
    EXPECT_TRUE(form->SaveAsTemplateBtn->isVisibleTo(form.get()));

    messages.answer(ui::mrCancel);
    form->SaveAsTemplateBtnClick();
    // Two answers in the order they are used: the name for the input box, then OK for the message
    // that the name is taken. The row count and the status bar then show that nothing was written.
    messages.answerInput(QStringLiteral("Зайнята")).answer(ui::mrOk);
    form->SaveAsTemplateBtnClick();
    EXPECT_EQ(messages.last().text, QStringLiteral("Шаблон з такою назвою вже існує.\n\rСпробуйте ще раз і введіть іншу! "));
    EXPECT_NE(form->PDraftStatusBar->currentMessage(), QStringLiteral("ШАБЛОН ЗАПИСАНО!"));
    EXPECT_EQ(count(QStringLiteral("PDRAFT_T")), 1);

    messages.answerInput(QStringLiteral("Товар"));
    form->SaveAsTemplateBtnClick();
    EXPECT_EQ(form->PDraftStatusBar->currentMessage(), QStringLiteral("ШАБЛОН ЗАПИСАНО!"));
    EXPECT_EQ(host.HintStatusBar(), form->PDraftStatusBar) << "the editor's hints again";
    auto row = rows(QStringLiteral("SELECT PT_COMP_ID, PT_ACC_ID, PT_USAGE1, PT_USAGE2, PT_USAGE3, PT_USAGE4, PT_BUDGET "
                                   "FROM PDRAFT_T WHERE PT_SNAME = 'Товар'"));
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0][0].toInt(), 1);
    EXPECT_EQ(row[0][1].toInt(), 11);
    EXPECT_EQ(row[0][2].toString(), QStringLiteral("Оплата за товар"));
    EXPECT_EQ(row[0][3].toString(), QStringLiteral("згідно рахунку №5"));
    EXPECT_EQ(row[0][4].toString(), QStringLiteral("від 01.12.2026"));
    EXPECT_EQ(row[0][5].toString(), QString());
    EXPECT_EQ(row[0][6].toInt(), 0);
    EXPECT_GE(form->DBLookupComboBoxTemplate->findText(QStringLiteral("Товар")), 0) << "offered at once";

    // Typed over by hand, the receiver is none of the books'.
    form->CodeEdit->setText(QStringLiteral("33333333"));
    messages.answerInput(QStringLiteral("Вручну"));
    form->SaveAsTemplateBtnClick();
    row = rows(QStringLiteral("SELECT PT_COMP_ID, PT_ACC_ID FROM PDRAFT_T WHERE PT_SNAME = 'Вручну'"));
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0][0].toInt(), 0);
    EXPECT_EQ(row[0][1].toInt(), 0);
}

} // namespace
