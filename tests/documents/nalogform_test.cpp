/*
 * Tests the tax invoice editor down to the NALOG and NALOG_T rows it writes: the VAT payer mark,
 * rate codes, totals, validation, corrections, journal commands and typing in the grid. Rows are
 * seeded by SQL, and a form is opened as stored, new or a correction, starting from the journal's
 * position where one is loaded. Most tests then write to the header or line data sets and call the
 * exit handlers by hand, which bring the mark and totals up to date. A correction keeps the old
 * price and quantity in its lines, with the changes in separate columns from which its sums are
 * made.
 */
#include "documents/nalogform.h"
#include "documentsfixture.h"

#include "documents/documentcommands.h"
#include "documents/vatpayer.h"
#include "platform/dataset/memorydataset.h"
#include "platform/os/clock.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcombobox.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblookupcombobox.h"
#include "refbooks/firmsform.h"
#include "support/fakehost.h"
#include "support/modalhandler.h"

#include <QApplication>
#include <QGroupBox>
#include <QDialog>
#include <QTest>
#include <QGuiApplication>
#include <QPalette>
#include <QLabel>
#include <QPushButton>
#include <optional>

namespace {

using types::Money;

// The text must be a valid number, as the parsed result is used without a check.
Money m(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

// Turns a stored number into an amount, so that sums are compared as money and not as binary
// fractions.
Money money(const db::Value& value) { return Money::fromDouble(value.toDouble()); }

// The tax invoice editor on the test's database, its main window faked.
class TaxInvoiceEditor : public DocumentsTest {
protected:
    // Made on first use, so invoices, firms and templates that a test seeds beforehand are there
    // when the module is created.
    TDBDataModule& dataModule()
    {
        if (!module)
            module = create();
        return *module;
    }

    // A tax invoice of the own firm for firm 1, its lines of 10.00 × 2 each with VAT at 20 %; a
    // correction of the invoice `corrects` when that is a key, each line then one returned.
    void addNalog(int key, const QString& number, int lines = 0, int corrects = 0)
    {
        // An ordinary line is 10 × 2 = 20 net, 4 VAT and 24 in total, so two lines give a header
        // of 40, 8 and 48. A correction's line has a quantity change of −1 and no price change:
        // −10 net, −2 VAT, −12. With no lines the header sums are 0. The payer mark 0 fits firm 1,
        // which has neither number unless a test sets them, so loading asks nothing and changes
        // nothing.
        const double net = corrects ? -10 : 20;
        exec(QStringLiteral("INSERT INTO NALOG (N_KEY_ID, N_MY_COMP, N_DDATE, N_DDATE_SELL, N_NUMBER, N_COMP_ID, "
                            "N_ORDER_TEXT, N_TERMS, N_VAT_PAYER, N_VAT_VAL, N_NR_VAL, N_VAT_RATE, N_TOTAL, "
                            "N_TOTAL_NET, N_VAT, N_NR, N_MF_ACC, N_MF_CURR, N_DOG_KEY, N_NOTES, N_K_NALOG_KEY) "
                            "VALUES (:K, 1, '2024-05-01', '2024-05-02', :N, 1, 'замовлення 7', 'Готівка', 0, 20, 0, "
                            "'+', :T, :NET, :VAT, 0, '2600100', 'UAH', 0, 'примітка', :C)"),
             {{"K", key}, {"N", number}, {"T", 1.2 * net * lines}, {"NET", net * lines}, {"VAT", 0.2 * net * lines},
              {"C", corrects ? db::Value(corrects) : db::Value()}});
        // Names are numbered from 1, so ordering by NT_SNAME gives the order of insertion. The
        // change columns stay null on an ordinary invoice, while a correction has numbers in both.
        for (int line = 1; line <= lines; ++line)
            exec(QStringLiteral("INSERT INTO NALOG_T (NT_NALOG, NT_SNAME, NT_LNAME, NT_UNIT, NT_PRICE, NT_NUMBER, "
                                "NT_TOTAL_NET, NT_VAT, NT_TOTAL, NT_GRP, NT_K_NUMBER, NT_K_PRICE) "
                                "VALUES (:K, :S, :L, 'шт.', 10, 2, :NET, :VAT, :T, 'Г', :KN, :KP)"),
                 {{"K", key}, {"S", QStringLiteral("Т%1").arg(line)}, {"L", QStringLiteral("Товар %1").arg(line)},
                  {"NET", net}, {"VAT", 0.2 * net}, {"T", 1.2 * net},
                  {"KN", corrects ? db::Value(-1) : db::Value()}, {"KP", corrects ? db::Value(0) : db::Value()}});
    }

    // Keys run upwards from firstKey, so a test knows which key to expect in N_SHABLON; a count of
    // 0 adds nothing. The kind must match the stored text exactly, since ordinary invoices and
    // corrections have separate templates.
    void addTemplates(const char* kind, int count, int firstKey)
    {
        for (int i = 0; i < count; ++i)
            exec(QStringLiteral("INSERT INTO FILES_PR (FILE_KEY_ID, FILE_MY_COMP, FILE_KIND, FILE_NAME) "
                                "VALUES (:K, 1, :KIND, :N)"),
                 {{"K", firstKey + i}, {"KIND", QString::fromUtf8(kind)}, {"N", QStringLiteral("Шаблон %1").arg(i)}});
    }

    std::unique_ptr<TNalogForm> editStored(int key)
    {
        // LoadDoc reads the invoice the journal stands on, so a failed locate would open a
        // different one. A row written or changed by SQL once the journal is open needs a reopen
        // first.
        EXPECT_TRUE(dataModule().NalogQuery->locate(QStringLiteral("N_KEY_ID"), db::Value(key)));
        auto form = std::make_unique<TNalogForm>(dataModule(), host);
        form->LoadDoc();
        form->FormShow();
        return form;
    }

    // The row must exist before InitNewNalog fills in its defaults, among them the next number
    // from the counter. Posting fixes them, edit() lets the test write at once, and FormShow comes
    // last, as for a stored invoice.
    std::unique_ptr<TNalogForm> newNalog()
    {
        auto form = std::make_unique<TNalogForm>(dataModule(), host);
        form->IsNew = true;
        form->InsertNewDoc();
        form->InitNewNalog();
        form->Header().post();
        form->Header().edit();
        form->FormShow();
        return form;
    }

    // As the correction command makes it from the journal's current tax invoice.
    std::unique_ptr<TNalogForm> newCorrection(int corrected)
    {
        // The journal has to stand on the invoice being corrected, because LoadDoc takes its
        // header and lines from there. MakeCorrection then turns the loaded copy into the new
        // document, so it cannot come earlier. With IsNew set the save inserts under a key of its
        // own and leaves the corrected invoice as it was.
        EXPECT_TRUE(dataModule().NalogQuery->locate(QStringLiteral("N_KEY_ID"), db::Value(corrected)));
        auto form = std::make_unique<TNalogForm>(dataModule(), host);
        form->IsNew = true;
        form->LoadDoc();
        form->MakeCorrection();
        form->FormShow();
        return form;
    }

    static dataset::Field& field(TNalogForm& form, const char* name)
    {
        return form.Header().fieldByName(QString::fromLatin1(name));
    }

    // Changes the field alone. What the editor does when a control is left, such as setting the
    // payer mark or the percent, runs only if the test calls that exit handler.
    static void set(TNalogForm& form, const char* name, const db::Value& value)
    {
        form.Header().edit();
        field(form, name).setValue(value);
    }

    // Only price and quantity are given; the line's sums and the header's totals come from
    // Panel1Exit, which is called after the post so that it counts the finished line. With 50 × 2
    // at 20 % the net is 100 and the total 120.
    static void addLine(TNalogForm& form, const QString& name, const char* price, const char* quantity)
    {
        dataset::MemoryDataSet& lines = form.Lines();
        lines.append();
        lines.fieldByName(QStringLiteral("NT_SNAME")).setAsString(name);
        lines.fieldByName(QStringLiteral("NT_LNAME")).setAsString(name);
        lines.fieldByName(QStringLiteral("NT_PRICE")).setAsMoney(m(price));
        lines.fieldByName(QStringLiteral("NT_NUMBER")).setAsMoney(m(quantity));
        lines.post();
        form.Panel1Exit();
    }

    // The change of a correction's line, as typed into its change columns.
    static void changeLine(TNalogForm& form, int row, const char* quantityChange, const char* priceChange)
    {
        // Rows count from 0. An empty string leaves that change as it is, so a test can alter the
        // quantity or the price alone. The line is posted before Panel1Exit recounts the header.
        dataset::MemoryDataSet& lines = form.Lines();
        lines.setCurrentRow(row);
        lines.edit();
        if (*quantityChange)
            lines.fieldByName(QStringLiteral("NT_K_NUMBER")).setAsMoney(m(quantityChange));
        if (*priceChange)
            lines.fieldByName(QStringLiteral("NT_K_PRICE")).setAsMoney(m(priceChange));
        lines.fieldByName(QStringLiteral("NT_K_REASON")).setAsString(QStringLiteral("повернення"));
        lines.post();
        form.Panel1Exit();
    }

    // The correction shown in its active window, the focus in its lines.
    std::unique_ptr<TNalogForm> shownCorrection(int corrected)
    {
        // Real key input and focus changes need an active window, which the tests using changeLine
        // can do without. The focus in the lines matters too, since leaving them is what those
        // tests are about.
        auto form = newCorrection(corrected);
        form->show();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->DBGrid1->setFocus();
        return form;
    }

    // Types the text over the first line's cell, in the cell's editor, which keeps the focus.
    static void typeIntoCell(ui::DataGrid& grid, int column, const QString& text)
    {
        // The column is the grid's own index, so in a correction 0 is the reason, 1 the quantity
        // change and 2 the price change. The row is always the first.
        grid.setCurrentIndex(grid.model()->index(0, column));
        QTest::keyClick(&grid, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        // Selects the old text so that the new one replaces it. Nothing is committed here: the
        // caller decides whether Return, Tab or a loss of focus ends the cell.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
    }

    testsupport::FakeHost host;
    // Goes before the host on destruction, and after the forms, which are locals of the tests and
    // refer to both.
    std::unique_ptr<TDBDataModule> module;
};

// Leaves the counterparty card with Esc, noting the firm it showed.
ui::ModalHandler escapeCard(QStringList& met)
{
    // Holds the list by reference, so the list must outlive the handler. A dialog of another class
    // is noted by its object name, which then shows up in the failed comparison.
    return [&met](QDialog* dialog) {
        auto* card = qobject_cast<TFirmsForm*>(dialog);
        if (card)
            card->show(); // as the modal run shows it
        met << (card ? card->SNameEdit->text() : dialog->objectName());
        dialog->reject();
        return dialog->result();
    };
}

TEST_F(TaxInvoiceEditor, TheVatPayerMarkFollowsTheFirmsCardReadByItsKey)
{
    const QString noTaxNumber = QStringLiteral(
        "У вибраної фірми не вказано Індивідуальний податковий номер. Зайти у вікно редагування?");
    const QString noCertificate =
        QStringLiteral("У вибраної фірми не вказано номер свідоцтва платника ПДВ. Зайти у вікно редагування?");
    // The mark follows the card only when both numbers agree: neither gives 0, both give 1. With
    // one of them absent the editor asks, and the mark stays as it was whatever the answer; OK
    // merely opens the card as well. The starting marks of the first two cases are the opposite of
    // the result, so an editor that left them alone would fail.
    const struct {
        const char* what;
        const char* certificate;
        const char* taxNumber;
        int markBefore;
        int answer; // mrNone: no question
        int markAfter;
        const QString* question;
        bool cardOpened;
    } cases[] = {
        {"neither number", "", "", 1, ui::mrNone, 0, nullptr, false},
        {"both numbers", "100200", "1234567890", 0, ui::mrNone, 1, nullptr, false},
        {"no tax number, OK", "100200", "", 0, ui::IDOK, 0, &noTaxNumber, true},
        {"no tax number, Cancel", "100200", "", 1, ui::IDCANCEL, 1, &noTaxNumber, false},
        {"no certificate, OK", "", "1234567890", 1, ui::IDOK, 1, &noCertificate, true},
        {"no certificate, Cancel", "", "1234567890", 0, ui::IDCANCEL, 0, &noCertificate, false},
    };
    addNalog(5, QStringLiteral("5"));
    dataModule();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("UPDATE FIRM SET F_B_SVID_NO = :S, F_B_NALOG = :T WHERE F_KEY_ID = 1"),
             {{"S", QString::fromUtf8(c.certificate)}, {"T", QString::fromUtf8(c.taxNumber)}});
        exec(QStringLiteral("UPDATE NALOG SET N_VAT_PAYER = :V WHERE N_KEY_ID = 5"), {{"V", c.markBefore}});
        // The mark and the firm's numbers were changed by SQL under an open journal, so it is read
        // again before the editor loads from it.
        dataModule().ReopenAndLocate(QStringLiteral("N_KEY_ID"), 5, dataModule().NalogQuery);
        // The firm list stands elsewhere: the firm is read by its key.
        ASSERT_TRUE(dataModule().FirmQuery->locate(QStringLiteral("F_KEY_ID"), db::Value(2)));
        if (c.question)
            messages.answer(c.answer);
        QStringList cards;
        std::unique_ptr<TNalogForm> form;
        {
            // Installed only for the cases where the card should open, so that a card opened in
            // any other case is not quietly closed by this handler.
            std::optional<testsupport::ScopedModalHandler> card;
            if (c.cardOpened)
                card.emplace(escapeCard(cards));
            // Asked while loading, before the editor is shown.
            form = editStored(5);
        }
        if (c.question) {
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_EQ(messages.last().text, *c.question);
            EXPECT_EQ(messages.last().caption, QStringLiteral("Помилка"));
            EXPECT_EQ(messages.last().type, ui::mtError);
            EXPECT_EQ(messages.last().buttons, ui::mbOKCancel);
        } else {
            EXPECT_TRUE(messages.messages().empty());
        }
        // Альфа is firm 1, the invoice's firm, although the firm list was moved to firm 2 above.
        EXPECT_EQ(cards, c.cardOpened ? QStringList{QStringLiteral("Альфа")} : QStringList());
        EXPECT_EQ(field(*form, "N_VAT_PAYER").asInteger(), c.markAfter);
        messages.clear();
    }

    // A firm that is not there, or none: the mark stays, nothing asked.
    auto form = newNalog();
    // Key 77 belongs to no firm and the second value is null. The mark is set to 1 first, so a
    // fallback to 0 would be noticed.
    for (const db::Value& firm : {db::Value(77), db::Value()}) {
        set(*form, "N_VAT_PAYER", 1);
        set(*form, "N_COMP_ID", firm);
        form->FirmsLookupCBExit();
        EXPECT_EQ(field(*form, "N_VAT_PAYER").asInteger(), 1);
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(TaxInvoiceEditor, LeavingTheFirmSetsTheMarkOfTheChosenFirm)
{
    // Firm 2 now has both numbers and firm 1 still has neither, so switching between them takes
    // the mark from 0 to 1 and back without a question.
    exec(QStringLiteral("UPDATE FIRM SET F_B_SVID_NO = '1', F_B_NALOG = '2' WHERE F_KEY_ID = 2"));
    auto form = newNalog();
    EXPECT_EQ(field(*form, "N_VAT_PAYER").asInteger(), 0);
    set(*form, "N_COMP_ID", 2);
    // The firm was set in the data set, past the box, so the handler for leaving the box is called
    // directly.
    form->FirmsLookupCBExit();
    EXPECT_EQ(field(*form, "N_VAT_PAYER").asInteger(), 1);
    set(*form, "N_COMP_ID", 1);
    form->FirmsLookupCBExit();
    EXPECT_EQ(field(*form, "N_VAT_PAYER").asInteger(), 0);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(TaxInvoiceEditor, TheRateCodeSetsTheVatPercentAndTheTotalsFollow)
{
    // All cases start from 50 × 2 = 100 net with 7 % typed in. The code "+" makes that 20 and the
    // total 120, the other three codes make it 0 and the total 100, and without a code the 7 stays
    // and gives 107.
    const struct {
        const char* code;
        const char* vatPercent;
        const char* total;
    } cases[] = {
        {"+", "20", "120"}, {"01", "0", "100"}, {"02", "0", "100"}, {"-", "0", "100"},
        // No code chosen: the percent stays as typed.
        {"", "7", "107"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto form = newNalog();
        addLine(*form, QStringLiteral("А"), "50", "2");
        set(*form, "N_VAT_VAL", 7.0);
        set(*form, "N_VAT_RATE", QString::fromUtf8(c.code));
        // Sets the percent from the code and recounts the totals in one step; the checks below
        // call nothing else in between.
        form->VatRateCBExit();
        EXPECT_EQ(field(*form, "N_VAT_VAL").asMoney(), m(c.vatPercent));
        EXPECT_EQ(field(*form, "N_TOTAL").asMoney(), m(c.total));
        EXPECT_EQ(form->VatRateCB->count(), 4);
    }
    auto form = newNalog();
    messages.answer(ui::mrOk);
    form->RateQuestionBtn->click();
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Система оподаткування товарів та послуг накладної:\r\n+: По ставці ПДВ (\"+\" - це "
                             "наявність ставки)\r\n01: 0% (реалізація на митній території України)\r\n02: 0% "
                             "(експорт)\r\n-: Звільнення від ПДВ"));
}

TEST_F(TaxInvoiceEditor, EveryWrittenColumnRoundTripsAndTheLinesStayUnderTheInsertsKey)
{
    exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_NUMBER, D_DDATE, D_COMP_ID) "
                        "VALUES (8, 1, 'Д-8', '2024-04-01', 2)"));
    // The only template of the invoice kind, so a new invoice takes it by itself and N_SHABLON is
    // 3 below.
    addTemplates("Податкова", 1, 3);
    exec(QStringLiteral("UPDATE FIRM SET F_B_SVID_NO = '1', F_B_NALOG = '2' WHERE F_KEY_ID = 2"));
    auto form = newNalog();
    EXPECT_EQ(field(*form, "N_NUMBER").asString(), QStringLiteral("1"));
    EXPECT_EQ(field(*form, "N_DDATE").asDate(), os::today());
    EXPECT_EQ(field(*form, "N_DDATE_SELL").asDate(), os::today());
    EXPECT_EQ(field(*form, "N_SHABLON").asInteger(), 3);
    // One table drives both the writing and the reading back, so a column left out of the save
    // shows up under its own name. N_K_NALOG_KEY is 0, which keeps this an ordinary invoice even
    // though the texts and sums of a corrected one are filled in. The 20 % here is what the totals
    // below are made with.
    const struct {
        const char* column;
        db::Value value;
    } header[] = {
        {"N_DDATE", QDate(2024, 6, 3)},       {"N_DDATE_SELL", QDate(2024, 6, 4)},
        {"N_NUMBER", QStringLiteral("ПН-1")}, {"N_COMP_ID", 2},
        {"N_ORDER_TEXT", QStringLiteral("замовлення 12")}, {"N_DOG_KEY", 8},
        {"N_SCHET_KEY", 0},                   {"N_TERMS", QStringLiteral("Бартер")},
        {"N_NOTES", QStringLiteral("примітка")}, {"N_VAT_PAYER", 1},
        {"N_VAT_VAL", 20},                    {"N_NR_VAL", 0},
        {"N_VAT_RATE", QStringLiteral("+")},  {"N_K_NALOG_KEY", 0},
        {"N_K_ORDER_TEXT", QStringLiteral("-")}, {"N_K_DATE", QDate(2024, 5, 1)},
        {"N_K_TOTAL", 1.5},                   {"N_K_VAT", 0.25},
        {"N_SHABLON", 3},
    };
    for (const auto& c : header)
        set(*form, c.column, c.value);
    addLine(*form, QStringLiteral("Б"), "10", "3");
    // addLine fills only names, price and quantity, so the line is opened again for the rest. None
    // of these columns enters the sums, which is why no recount follows.
    form->Lines().first();
    form->Lines().edit();
    form->Lines().fieldByName(QStringLiteral("NT_K_REASON")).setAsString(QStringLiteral("причина"));
    form->Lines().fieldByName(QStringLiteral("NT_GRP")).setAsString(QStringLiteral("група"));
    form->Lines().fieldByName(QStringLiteral("NT_USER1")).setAsString(QStringLiteral("п1"));
    form->Lines().fieldByName(QStringLiteral("NT_USER2")).setAsString(QStringLiteral("п2"));
    form->Lines().fieldByName(QStringLiteral("NT_UNIT")).setAsString(QStringLiteral("кг"));
    form->Lines().post();
    // Another workstation stores a tax invoice meanwhile, through the generator.
    exec(QStringLiteral("INSERT INTO NALOG (N_MY_COMP, N_NUMBER, N_COMP_ID, N_DDATE) VALUES (1, 'чужа', 1, '2024-06-01')"));
    // Stored while ours is still open. Getting the next key after it shows that the editor draws
    // its key at the save, and the lines are later checked to be under that key and not under this
    // one.
    const int theirs = scalar(QStringLiteral("SELECT N_KEY_ID FROM NALOG WHERE N_NUMBER = 'чужа'")).toInt();

    ASSERT_TRUE(form->SaveDoc());
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
    const int ours = form->SavedKey;
    EXPECT_EQ(ours, theirs + 1);
    for (const auto& c : header) {
        SCOPED_TRACE(c.column);
        const db::Value stored =
            scalar(QStringLiteral("SELECT %1 FROM NALOG WHERE N_KEY_ID = :K").arg(QLatin1String(c.column)), {{"K", ours}});
        // Dates are compared by day and the rest as text, which lets one table hold numbers and
        // strings together.
        if (c.value.isTimestamp())
            EXPECT_EQ(stored.toDate(), c.value.toDate());
        else
            EXPECT_EQ(stored.toString(), c.value.toString());
    }
    const auto stored = rows(QStringLiteral("SELECT N_TOTAL, N_TOTAL_NET, N_VAT, N_NR, N_MY_COMP, N_MF_ACC, N_MF_CURR, "
                                            "N_USERNAME FROM NALOG WHERE N_KEY_ID = :K"),
                             {{"K", ours}})
                            .at(0);
    // One line of 10 × 3 gives 30 net, and 20 % of it is 6, so the total is 36.
    EXPECT_EQ(money(stored[0]), m("36"));
    EXPECT_EQ(money(stored[1]), m("30"));
    EXPECT_EQ(money(stored[2]), m("6"));
    EXPECT_EQ(money(stored[3]), m("0"));
    EXPECT_EQ(stored[4].toInt(), 1);
    EXPECT_EQ(stored[5].toString(), QStringLiteral("2600100"));
    EXPECT_EQ(stored[6].toString(), QStringLiteral("UAH"));
    EXPECT_EQ(stored[7].toString(), QStringLiteral("tester"));
    const QString lineColumns = QStringLiteral("NT_SNAME, NT_LNAME, NT_UNIT, NT_PRICE, NT_NUMBER, NT_TOTAL_NET, NT_VAT, "
                                               "NT_TOTAL, NT_GRP, NT_USER1, NT_USER2, NT_K_NUMBER, NT_K_PRICE, "
                                               "NT_K_REASON, NT_USERNAME");
    const auto lines = rows(QStringLiteral("SELECT %1 FROM NALOG_T WHERE NT_NALOG = :K").arg(lineColumns), {{"K", ours}});
    ASSERT_EQ(lines.size(), 1u);
    QStringList texts;
    for (const db::Value& value : lines[0])
        texts << (value.isNull() ? QStringLiteral("null") : value.toString());
    // Null is spelled out, so the unset change columns of an ordinary invoice are told apart from
    // a stored 0.
    EXPECT_EQ(texts.join(u'|'), QStringLiteral("Б|Б|кг|10|3|30|6|36|група|п1|п2|null|null|причина|tester"));
    EXPECT_EQ(count(QStringLiteral("NALOG_T"), QStringLiteral("NT_NALOG = %1").arg(theirs)), 0);

    // Updated: the same columns again, the lines replaced.
    form->done(ui::mrOk);
    // The first form is closed with OK before this, which brings the saved invoice into the
    // journal for the locate. Firm 2 has both numbers, so loading finds the mark 1 right and
    // nothing counts as changed.
    auto again = editStored(ours);
    EXPECT_FALSE(again->IsModified());
    set(*again, "N_TERMS", QStringLiteral("Чек"));
    set(*again, "N_VAT_RATE", QStringLiteral("-"));
    // The code "-" brings the percent to 0, so the total drops from 36 to the net 30.
    again->VatRateCBExit();
    set(*again, "N_VAT_PAYER", 0);
    // The mark was set to 0 against the firm's card after loading, and it is stored so: the save
    // does not work it out again. The line count of 1 below shows that the lines are replaced and
    // not added to.
    ASSERT_TRUE(again->SaveDoc());
    EXPECT_EQ(rows(QStringLiteral("SELECT N_TERMS, N_VAT_RATE, N_VAT_PAYER, N_VAT_VAL, N_TOTAL FROM NALOG "
                                  "WHERE N_KEY_ID = :K"),
                   {{"K", ours}}),
              (std::vector<std::vector<db::Value>>{{QStringLiteral("Чек"), QStringLiteral("-"), 0, 0.0, 30.0}}));
    EXPECT_EQ(count(QStringLiteral("NALOG_T"), QStringLiteral("NT_NALOG = %1").arg(ours)), 1);
}

TEST_F(TaxInvoiceEditor, ValidationAddsTheTermsAndTheOrder)
{
    // The date is there by default, so the four complaints are firm, amount, terms and order, in
    // that order and in one message.
    auto form = newNalog();
    messages.answer(ui::mrOk);
    EXPECT_FALSE(form->SaveDoc());
    EXPECT_EQ(messages.last().text, QStringLiteral("\r\nНе вибрана фірма!\r\nНе вказана сума!\r\nНе вказана умова "
                                                   "платежу!\r\nНе вказане замовлення!"));
    EXPECT_EQ(count(QStringLiteral("NALOG")), 0);
    messages.clear();
    // A new invoice counts as changed even after a refused save, so closing it asks.
    messages.answer(ui::mrNo);
    form->done(ui::mrCancel);
}

TEST_F(TaxInvoiceEditor, ACorrectionTakesTheCorrectedInvoicesNumberTextsAndLines)
{
    addNalog(5, QStringLiteral("ПН-5"), 2);
    exec(QStringLiteral("UPDATE NALOG_T SET NT_K_REASON = 'стара' WHERE NT_NALOG = 5"));
    // Everything up to the first save attempt is what MakeCorrection takes over from invoice 5,
    // whose two lines come to 48 with 8 of VAT.
    auto form = newCorrection(5);
    EXPECT_TRUE(form->IsCorrection());
    EXPECT_EQ(field(*form, "N_NUMBER").asString(), QStringLiteral("ПН-5-К"));
    // The number is the corrected one's with a suffix, so the counter that serves ordinary
    // invoices must not move.
    EXPECT_EQ(host.numbers[data::NumberedKind::Nalog], 0) << "no number drawn";
    EXPECT_EQ(field(*form, "N_DDATE").asDate(), os::today());
    EXPECT_EQ(field(*form, "N_K_NALOG_KEY").asInteger(), 5);
    EXPECT_EQ(field(*form, "N_K_ORDER_TEXT").asString(), QStringLiteral("№ ПН-5 від 01.05.2024"));
    EXPECT_EQ(field(*form, "N_K_DATE").asDate(), QDate(2024, 5, 1));
    EXPECT_EQ(field(*form, "N_K_TOTAL").asMoney(), m("48"));
    EXPECT_EQ(field(*form, "N_K_VAT").asMoney(), m("8"));
    EXPECT_EQ(field(*form, "N_ORDER_TEXT").asString(), QStringLiteral("замовлення 7"));
    EXPECT_EQ(field(*form, "N_TERMS").asString(), QStringLiteral("Готівка"));
    EXPECT_EQ(field(*form, "N_DDATE_SELL").asDate(), QDate(2024, 5, 2));
    ASSERT_EQ(form->Lines().recordCount(), 2);
    // The reason is carried over with the line, while the quantity and price changes start without
    // effect.
    EXPECT_EQ(form->Lines().fieldByName(QStringLiteral("NT_K_REASON")).asString(), QStringLiteral("стара"));
    // No change yet: the sums of the change are 0.
    EXPECT_EQ(field(*form, "N_TOTAL").asMoney(), m("0"));
    // A total of 0 stops the save, since a correction that changes nothing has no amount. A
    // negative total is accepted, as the save further down shows.
    messages.answer(ui::mrOk);
    EXPECT_FALSE(form->SaveDoc());
    EXPECT_EQ(messages.last().text, QStringLiteral("\r\nНе вказана сума!"));
    messages.clear();

    // Two returned of the first line, the second a unit cheaper: 10 × −2 + (−1) × 2 = −22 net.
    changeLine(*form, 0, "-2", "");
    changeLine(*form, 1, "", "-1");
    EXPECT_EQ(field(*form, "N_TOTAL_NET").asMoney(), m("-22"));
    // VAT at 20 % of −22 is −4.4, which brings the total to −26.4.
    EXPECT_EQ(field(*form, "N_TOTAL").asMoney(), m("-26.4"));
    ASSERT_TRUE(form->SaveDoc());
    const int key = form->SavedKey;
    EXPECT_NE(key, 5);
    EXPECT_EQ(rows(QStringLiteral("SELECT N_NUMBER, N_K_NALOG_KEY, N_TOTAL, N_VAT FROM NALOG WHERE N_KEY_ID = :K"),
                   {{"K", key}}),
              (std::vector<std::vector<db::Value>>{{QStringLiteral("ПН-5-К"), 5, -26.4, -4.4}}));
    // The second line is ordered after the first by name. Price 10 and quantity 2 are still the
    // corrected invoice's, the effect being only in the change columns and the sums, and a change
    // that was not typed is stored as 0 and not as null.
    EXPECT_EQ(rows(QStringLiteral("SELECT NT_K_NUMBER, NT_K_PRICE, NT_TOTAL_NET, NT_PRICE, NT_NUMBER FROM NALOG_T "
                                  "WHERE NT_NALOG = :K ORDER BY NT_SNAME"),
                   {{"K", key}}),
              (std::vector<std::vector<db::Value>>{{-2.0, 0.0, -20.0, 10.0, 2.0}, {0.0, -1.0, -2.0, 10.0, 2.0}}));
    EXPECT_EQ(count(QStringLiteral("NALOG_T"), QStringLiteral("NT_NALOG = 5")), 2) << "the corrected one stays";
}

TEST_F(TaxInvoiceEditor, ANewCorrectionsTemplateIsTheOnlyCorrectionTemplateAndTheCheckCountsThose)
{
    addNalog(5, QStringLiteral("5"), 1);
    addTemplates("Податкова", 1, 1);
    exec(QStringLiteral("UPDATE NALOG SET N_SHABLON = 1 WHERE N_KEY_ID = 5"));
    // With no correction template the field stays null and the save is let through; a single one
    // is taken by itself; with two nothing is chosen and the save stops until the user picks. The
    // corrected invoice's own template 1 is of the other kind and must not be carried over in any
    // case.
    const struct {
        int correctionTemplates;
        db::Value chosen;
        bool templateBox; // the save stops at the template check
    } cases[] = {{0, db::Value(), false}, {1, 10, false}, {2, db::Value(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.correctionTemplates);
        // Removes the last case's templates, whose keys from 10 upwards are used again.
        exec(QStringLiteral("DELETE FROM FILES_PR WHERE FILE_KIND = 'Податкова-Корегуюча'"));
        addTemplates("Податкова-Корегуюча", c.correctionTemplates, 10);
        auto form = newCorrection(5);
        EXPECT_EQ(field(*form, "N_SHABLON").value(), c.chosen);
        // Template 1 is in the same table, so a count that took in both kinds would be one too
        // high.
        EXPECT_EQ(TDBDataModule::CountRecords(&form->Templates()), c.correctionTemplates) << "the correction templates";
        // Without a change the total would be 0 and the save would stop at the amount, before the
        // template check is reached.
        changeLine(*form, 0, "-1", "");
        if (c.templateBox)
            messages.answer(ui::IDOK);
        EXPECT_EQ(form->SaveDoc(), !c.templateBox);
        if (c.templateBox) {
            EXPECT_EQ(messages.last().text, QStringLiteral("Не вибрано шаблон документу !"));
            messages.clear();
            set(*form, "N_SHABLON", 11);
            EXPECT_TRUE(form->SaveDoc());
        }
        form->done(ui::mrOk);
    }
}

TEST_F(TaxInvoiceEditor, ACorrectionShowsFourteenColumnsAndLocksWhatItMayNotChange)
{
    addNalog(5, QStringLiteral("5"), 1);
    addNalog(6, QStringLiteral("5-К"), 1, 5);
    {
        // The ordinary invoice is the yardstick: 11 columns with the own firm's box shown. A
        // correction adds reason, quantity change and price change in front and shows the
        // correction's box instead.
        auto ordinary = editStored(5);
        EXPECT_FALSE(ordinary->IsCorrection());
        EXPECT_EQ(ordinary->DBGrid1->gridColumnCount(), 11);
        EXPECT_FALSE(ordinary->MyFirmGB->isHidden());
        EXPECT_TRUE(ordinary->KoregGB->isHidden());
    }
    auto form = editStored(6);
    ASSERT_TRUE(form->IsCorrection());
    ui::DataGrid& grid = *form->DBGrid1;
    ASSERT_EQ(grid.gridColumnCount(), 14);
    QStringList titles;
    for (int column = 0; column < grid.model()->columnCount(); ++column)
        titles << grid.model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Причина", "Кількість ±", "Ціна ±", "Назва", "Товар", "Од.вим.", "Ціна",
                                   "Кількість", "Всього -", "ПДВ", "Всього +", "Група", "Примітка 1", "Примітка 2"}));
    const auto editable = [&](int column) {
        return grid.model()->flags(grid.model()->index(0, column)).testFlag(Qt::ItemIsEditable);
    };
    // The three change columns and the descriptive ones can be typed into. Price and quantity, 6
    // and 7, are locked because the changes are counted against them; 8 to 10 are sums and appear
    // in neither list.
    for (int column : {0, 1, 2, 3, 4, 5, 11, 12, 13})
        EXPECT_TRUE(editable(column)) << column;
    for (int column : {6, 7})
        EXPECT_FALSE(editable(column)) << "the corrected price and quantity, column " << column;
    // The change columns stand out by the tooltip colour, read from the palette so the check holds
    // under any colour scheme. An ordinary column gives no background of its own.
    const QColor tooltip = QGuiApplication::palette().color(QPalette::ToolTipBase);
    EXPECT_EQ(grid.model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), tooltip);
    EXPECT_FALSE(grid.model()->index(0, 3).data(Qt::BackgroundRole).isValid());

    EXPECT_TRUE(form->MyFirmGB->isHidden());
    EXPECT_FALSE(form->KoregGB->isHidden());
    // The firm and the rate belong to the corrected invoice, so these controls are disabled, while
    // the sums and the order text below can be read but not typed into.
    for (QWidget* control : std::initializer_list<QWidget*>{form->FirmsLookupCB, form->VatRateCB, form->OpenFirmBtn})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    for (ui::DBEdit* edit : {form->TotalDBE, form->VATDBE, form->NRDBE, form->OrderDBEdit})
        EXPECT_TRUE(edit->isReadOnly()) << edit->objectName().toStdString();

    // The total of a correction is its changes': never made one line.
    form->SetTotalAsOneLine(m("500"));
    // The line and its name are untouched and the document is not marked as changed, so the call
    // had no effect at all.
    EXPECT_EQ(form->Lines().recordCount(), 1);
    EXPECT_EQ(form->Lines().fieldByName(QStringLiteral("NT_LNAME")).asString(), QStringLiteral("Товар 1"));
    EXPECT_FALSE(form->IsModified());
}

TEST_F(TaxInvoiceEditor, TheLocateButtonGoesToTheCorrectedInvoiceOrSaysItIsNotThere)
{
    addNalog(5, QStringLiteral("5"), 1);
    addNalog(6, QStringLiteral("5-К"), 1, 5);
    // Corrects invoice 99, which does not exist; it serves the last block, where the search fails.
    addNalog(7, QStringLiteral("9-К"), 1, 99);
    addNalog(8, QStringLiteral("8"), 1);
    dataset::QueryDataSet& journal = *dataModule().NalogQuery;
    {
        // A stored correction, unchanged: no question, the journal on the corrected invoice.
        auto form = editStored(6);
        // Closes the editor as a cancel and moves the journal, which stood on the correction, to
        // the invoice it corrects.
        form->LocateMasterNalogBtn->click();
        EXPECT_EQ(form->result(), ui::mrCancel);
        EXPECT_TRUE(messages.messages().empty());
        EXPECT_EQ(currentKey(&journal, "N_KEY_ID"), 5);
    }
    {
        // A correction being made: the question, No keeps the journal on the corrected invoice.
        auto form = newCorrection(8);
        // newCorrection left the journal on 8 already, so it is moved away; only then does ending
        // on 8 prove that the button moved it.
        journal.locate(QStringLiteral("N_KEY_ID"), db::Value(6));
        messages.answer(ui::mrNo);
        form->LocateMasterNalogBtn->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("В документ були внесені зміни !\n\rЗаписати?")});
        messages.clear();
        EXPECT_EQ(currentKey(&journal, "N_KEY_ID"), 8);
        // The four seeded invoices and no more: answering No stored nothing.
        EXPECT_EQ(count(QStringLiteral("NALOG")), 4);
    }
    {
        // Changed and saved from the question: the journal on the saved correction.
        auto form = newCorrection(8);
        changeLine(*form, 0, "-1", "");
        // Yes saves first, and the saved correction then wins over the corrected invoice as the
        // journal's place.
        messages.answer(ui::mrYes);
        form->LocateMasterNalogBtn->click();
        messages.clear();
        EXPECT_EQ(count(QStringLiteral("NALOG")), 5);
        EXPECT_EQ(currentKey(&journal, "N_KEY_ID"), form->SavedKey);
    }
    {
        auto form = editStored(7);
        // This time the answer is for an error box and not for a question about saving, as the
        // search fails before the editor tries to close.
        messages.answer(ui::mrOk);
        form->LocateMasterNalogBtn->click();
        EXPECT_EQ(messages.last().text, QStringLiteral("Податкова не знайдена!"));
        EXPECT_EQ(messages.last().type, ui::mtError);
        messages.clear();
        EXPECT_EQ(currentKey(&journal, "N_KEY_ID"), 7);
        // A result of 0 means that the dialog was never finished.
        EXPECT_EQ(form->result(), 0) << "the editor stays open";
    }
}

TEST_F(TaxInvoiceEditor, TheJournalCommandsNewEditCopyDeleteAndCorrection)
{
    addNalog(5, QStringLiteral("5"), 2);
    addNalog(6, QStringLiteral("5-К"), 2, 5);
    TDBDataModule& data = dataModule();
    ui::ActionList actions;
    for (const char* name : {"NewNalogAction", "EditNalogAction", "CopyNalogAction", "DeleteNalogAction",
                             "NewNalogKoregAction", "RefreshNalogAction"})
        actions.add(QString::fromLatin1(name))->setEnabled(true);
    ui::DataGrid grid;
    grid.setDataSet(data.NalogQuery);
    // The commands are given the host and not the grid, so they find the journal's grid through
    // this entry.
    host.grids[data.NalogQuery] = &grid;
    documents::bindNalogCommands(actions, host, data);
    const auto run = [&](const char* name) { actions.find(QString::fromLatin1(name))->trigger(); };
    // Serves both copies, which are saved as they come. The blocks below put their own handlers
    // over it for as long as they last.
    testsupport::ScopedModalHandler save([](QDialog* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("SaveBtn"))->click();
        return dialog->result();
    });
    // Leaves out the two seeded invoices and orders by key. As keys grow with each insert, the
    // positions are the order of creation: 0 and 1 the copies, 2 the correction, 3 the new
    // invoice. It queries afresh on every call.
    const auto newKeys = [&] {
        return rows(QStringLiteral("SELECT N_KEY_ID, N_NUMBER, N_K_NALOG_KEY, N_DDATE, N_DOG_KEY FROM NALOG "
                                   "WHERE N_KEY_ID NOT IN (5, 6) ORDER BY N_KEY_ID"));
    };

    // Copy of an ordinary one: a new number from the counter.
    data.NalogQuery->locate(QStringLiteral("N_KEY_ID"), db::Value(5));
    run("CopyNalogAction");
    // Copy of a correction: a correction of the same invoice with the source's number.
    data.NalogQuery->locate(QStringLiteral("N_KEY_ID"), db::Value(6));
    run("CopyNalogAction");
    auto copies = newKeys();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0][1].toString(), QStringLiteral("1"));
    // Null and 0 both mean that no invoice is corrected.
    EXPECT_TRUE(copies[0][2].isNull() || copies[0][2].toInt() == 0);
    EXPECT_EQ(copies[0][3].toDate(), os::today());
    EXPECT_EQ(copies[1][1].toString(), QStringLiteral("5-К"));
    EXPECT_EQ(copies[1][2].toInt(), 5);
    // Just the ordinary copy took a number. The copied correction keeps the one of its source, so
    // the next number to be drawn is 2.
    EXPECT_EQ(host.numbers[data::NumberedKind::Nalog], 1) << "the copy of the correction drew none";
    EXPECT_EQ(count(QStringLiteral("NALOG_T"), QStringLiteral("NT_NALOG = %1").arg(copies[1][0].toInt())), 2);
    EXPECT_EQ(currentKey(data.NalogQuery, "N_KEY_ID"), copies[1][0].toInt());

    // A correction from the command, changed in the editor and saved.
    {
        testsupport::ScopedModalHandler change([this](QDialog* dialog) {
            // The cast is checked before use, so a wrong dialog fails the expectation instead of
            // crashing the test.
            auto* form = qobject_cast<TNalogForm*>(dialog);
            EXPECT_TRUE(form && form->IsCorrection() && !form->KoregGB->isHidden());
            if (form)
                changeLine(*form, 0, "1", "");
            dialog->findChild<QPushButton*>(QStringLiteral("SaveBtn"))->click();
            return dialog->result();
        });
        data.NalogQuery->locate(QStringLiteral("N_KEY_ID"), db::Value(5));
        run("NewNalogKoregAction");
    }
    auto made = newKeys();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[2][1].toString(), QStringLiteral("5-К"));
    EXPECT_EQ(made[2][2].toInt(), 5);
    // One more of a line priced at 10: 1 × 10 = 10 net and 2 of VAT make 12. The second line is
    // unchanged and adds nothing.
    EXPECT_EQ(money(scalar(QStringLiteral("SELECT N_TOTAL FROM NALOG WHERE N_KEY_ID = :K"), {{"K", made[2][0]}})),
              m("12"));

    // New: numbered from the counter, the firm and texts typed.
    {
        testsupport::ScopedModalHandler fill([](QDialog* dialog) {
            auto* form = qobject_cast<TNalogForm*>(dialog);
            if (form) {
                set(*form, "N_COMP_ID", 2);
                set(*form, "N_TERMS", QStringLiteral("Чек"));
                set(*form, "N_ORDER_TEXT", QStringLiteral("усне"));
                set(*form, "N_TOTAL", 60);
                // No lines are entered. Leaving the total is what makes the typed 60 count, as a
                // total written to the field alone does not run the handler.
                form->TotalDBEExit();
            }
            dialog->findChild<QPushButton*>(QStringLiteral("SaveBtn"))->click();
            return dialog->result();
        });
        run("NewNalogAction");
    }
    EXPECT_EQ(newKeys().size(), 4u);
    // The first copy took number 1, and neither the copied correction nor the one from the command
    // drew any, so this invoice gets 2.
    EXPECT_EQ(newKeys()[3][1].toString(), QStringLiteral("2"));

    // Delete the new one: the list stands on the key one less.
    const int last = newKeys()[3][0].toInt();
    data.NalogQuery->locate(QStringLiteral("N_KEY_ID"), db::Value(last));
    messages.answer(ui::mrYes);
    run("DeleteNalogAction");
    EXPECT_EQ(newKeys().size(), 3u);
    // The lines must go with their invoice, or they would be left under a key that no longer
    // exists.
    EXPECT_EQ(count(QStringLiteral("NALOG_T"), QStringLiteral("NT_NALOG = %1").arg(last)), 0);
    messages.clear();

    // Edit, Esc on an unchanged one: nothing asked.
    testsupport::ScopedModalHandler escape([](QDialog* dialog) {
        // Stands for the user's Esc; with nothing changed the editor closes without a question,
        // and no answer is set for one.
        dialog->reject();
        return dialog->result();
    });
    data.NalogQuery->locate(QStringLiteral("N_KEY_ID"), db::Value(5));
    run("EditNalogAction");
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace

namespace {

// The change columns are typed into the grid as the user types them.
TEST_F(TaxInvoiceEditor, AChangeTypedIntoTheGridCountsInTheCorrectionsTotals)
{
    addNalog(5, QStringLiteral("5"), 2);
    auto form = shownCorrection(5);
    // Return commits the cell's text to the line. The focus is asked for anew, because the cell's
    // editor holds it at that point.
    const auto type = [&](int column, const QString& text) {
        typeIntoCell(*form->DBGrid1, column, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    type(1, QStringLiteral("-2"));
    type(0, QStringLiteral("returned"));
    // Nothing calls Panel1Exit here, unlike in changeLine: the recount has to come from the focus
    // really leaving the lines. The events are processed so that any work put off until then is
    // done before the checks.
    form->NumberDBE->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form->Lines().fieldByName(QStringLiteral("NT_K_NUMBER")).asMoney(), m("-2"));
    EXPECT_EQ(form->Lines().fieldByName(QStringLiteral("NT_K_REASON")).asString(), QStringLiteral("returned"));
    // Two fewer at the old price of 10 make −20 net; the typed reason does not disturb the change
    // entered before it.
    EXPECT_EQ(field(*form, "N_TOTAL_NET").asMoney(), m("-20"));
    messages.answer(ui::mrNo);
    form->done(ui::mrCancel);
}

// A window system that activates windows when it gets round to it (X11): the message box takes the
// focus while it is shown, and once it is closed no window is active until the editor is activated
// again, after the program has gone on.
class LateActivation {
public:
    // Wraps the sink in place when it is made and hands each message on to it, so answers and the
    // message list work as usual. The lambda uses this object, which must therefore stay where it
    // is until the destructor puts the old sink back.
    LateActivation()
    {
        m_previous = ui::setMessageSink([this](const ui::Message& message) {
            // A real window has to become active here, since a message that is merely recorded
            // would never take the focus from the editor.
            QDialog box;
            box.show();
            box.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
            const int result = m_previous(message);
            box.hide();
            // Lets the loss of activation arrive before the caller goes on, so the editor's code
            // continues with no active window.
            QApplication::processEvents();
            return result;
        });
    }
    ~LateActivation() { ui::setMessageSink(m_previous); }

private:
    ui::MessageSink m_previous;
};

// A change typed into one change cell of a line counts in the totals when the next cell of that
// line refused its text and the user then went on to a control outside the lines.
TEST_F(TaxInvoiceEditor, AChangeTypedBeforeARefusedCellOfItsLineCountsInTheTotals)
{
    addNalog(5, QStringLiteral("5"), 2);
    auto form = shownCorrection(5);
    // The quantity change is finished with Tab, while the price change typed next stays open in
    // its cell, so the line has one good value and one that cannot be read as a number.
    typeIntoCell(*form->DBGrid1, 1, QStringLiteral("-2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    typeIntoCell(*form->DBGrid1, 2, QStringLiteral("abc"));
    // Makes sure the bad text is still uncommitted; had the cell closed already, the click below
    // would test nothing.
    ASSERT_TRUE(form->DBGrid1->isAncestorOf(QApplication::focusWidget())) << "the price change's editor";

    // A click outside the lines.
    messages.answer(ui::mrOk);
    {
        const LateActivation lateActivation;
        // Leaving the cell commits abc, which is refused with a message, and that message takes
        // the focus in the middle of the move. The recount due on leaving the lines must survive
        // this.
        form->NumberDBE->setFocus(Qt::MouseFocusReason);
    }
    // By now the wrapper is gone and no window is active, so the editor is activated again, as a
    // slow window system would do it, and only then is the focus checked.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Поле «Ціна ±»: «abc» не є числом."));
    EXPECT_TRUE(form->NumberDBE->hasFocus());
    EXPECT_EQ(form->Lines().fieldByName(QStringLiteral("NT_K_NUMBER")).asMoney(), m("-2"));
    // The refused price change counts for nothing and the quantity change is kept: −2 × 10 = −20.
    EXPECT_EQ(field(*form, "N_TOTAL_NET").asMoney(), m("-20"));
    messages.answer(ui::mrNo);
    form->done(ui::mrCancel);
}

} // namespace
