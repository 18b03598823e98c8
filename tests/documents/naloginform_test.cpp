/*
 * Exercises the editor for incoming tax invoices through its public handlers, its stored rows and
 * the journal commands. A test opens a new form or plants a NALOGIN row and loads it, writes
 * header fields, then calls the exit handler that leaving the control would run, because the write
 * alone recalculates nothing. Results are read back from the header or by SQL. Message boxes go
 * through the shared messages object: a reply is queued with answer() before the step that asks,
 * and the recorded texts are checked and cleared before the next step.
 */
#include "documents/naloginform.h"
#include "editorfixture.h"

#include "documents/documentcommands.h"
#include "platform/os/clock.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcombobox.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/errorhandler.h"
#include "support/modalhandler.h"

#include <QApplication>
#include <optional>
#include <QPushButton>
#include <QTest>

namespace {

using types::Money;

// Shorthand for amounts in test data. The parse result is dereferenced directly, so the text must
// be a valid amount.
Money m(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

using Rows = std::vector<std::vector<db::Value>>;

// Adds to the common editor fixture what is particular to this document: a ready stored invoice, a
// firm that counts as a VAT payer, a gross typed as a user would, and the four sums as text.
class IncomingEditor : public EditorTest<TNalogInForm> {
protected:
    std::unique_ptr<TNalogInForm> newIncoming() { return newDocument(&TNalogInForm::InitNewNalogIn); }

    // Plants an invoice past the form, so a test controls its key and state. Its sums agree with
    // its rates (1200 gross at 20 % is 1000 net and 200 VAT), and its payer mark is always 1,
    // whatever the card of the given firm says. Tests of loading depend on that mark.
    void addIncoming(int key, const QString& number, int firm = 1)
    {
        exec(QStringLiteral("INSERT INTO NALOGIN (NIN_KEY_ID, NIN_MY_COMP, NIN_DDATE, NIN_DDATE_SELL, NIN_NUMBER, "
                            "NIN_COMP_ID, NIN_ORDER_TEXT, NIN_TERMS, NIN_VAT_PAYER, NIN_VAT_VAL, NIN_NR_VAL, NIN_VAT_RATE, "
                            "NIN_TOTAL, NIN_TOTAL_NET, NIN_VAT, NIN_NR, NIN_MF_ACC, NIN_MF_CURR, NIN_K_NALOGIN_KEY, "
                            "NIN_K_ORDER_TEXT, NIN_SHABLON, NIN_DOG_KEY) VALUES (:K, 1, '2024-05-01', '2024-04-30', :N, "
                            ":F, 'Замовлення 3', 'Готівка', 1, 20, 0, '+', 1200, 1000, 200, 0, '2600100', 'UAH', 44, "
                            "'№ 44', 9, 6)"),
             {{"K", key}, {"N", number}, {"F", firm}});
    }

    // The firm's card holds both numbers: the check marks it a VAT payer.
    void makeVatPayer(int firm)
    {
        exec(QStringLiteral("UPDATE FIRM SET F_B_SVID_NO = '100200', F_B_NALOG = '1234567890' WHERE F_KEY_ID = :F"),
             {{"F", firm}});
    }

    // Setting the field does not work out the sums; the exit handler does. Rates must already be
    // in the header when this is called, since the split uses them at that moment.
    static void typeGross(TNalogInForm& form, const char* gross)
    {
        setHeader(form, "NIN_TOTAL", m(gross));
        form.TotalDBEExit();
    }

    // Gives net, VAT, advertising tax and gross in this order, which the expected strings in the
    // table of sums follow. Four decimals are printed so that a difference below a cent shows.
    static QStringList sums(const TNalogInForm& form)
    {
        QStringList texts;
        for (const char* column : {"NIN_TOTAL_NET", "NIN_VAT", "NIN_NR", "NIN_TOTAL"})
            texts << form.Header().fieldByName(QLatin1String(column)).asMoney().toString(4);
        return texts;
    }
};

TEST_F(IncomingEditor, TheSumsComeBackwardsFromTheTypedGrossEachRoundedOnceToFourDecimals)
{
    // Net is gross / (1 + (VAT + tax) / 100), and each tax is its own share of the gross: 1200 at
    // 20 and 5 gives 1200 / 1.25 = 960, then 192 and 48. Each sum is rounded by itself, half to
    // even: 100.0001 at 20 and 80 has net 50.00005, which becomes 50.0000, while 100.0003 has
    // 50.00015, which becomes 50.0002. The parts therefore need not add up to the gross: in the
    // first of these they make 100.0000.
    const struct {
        const char* what;
        const char* gross;
        const char* vat;
        const char* adTax;
        const char* code; // chosen and left; empty: none chosen
        const char* expected; // net, VAT, advertising tax, gross
    } cases[] = {
        {"20 %", "1200", "20", "0", "", "1000.0000 200.0000 0.0000 1200.0000"},
        {"20 % and 5 %", "1200", "20", "5", "", "960.0000 192.0000 48.0000 1200.0000"},
        {"\"01\": all net", "1200", "20", "0", "01", "1200.0000 0.0000 0.0000 1200.0000"},
        {"\"02\"", "1200", "20", "0", "02", "1200.0000 0.0000 0.0000 1200.0000"},
        {"\"-\"", "1200", "20", "0", "-", "1200.0000 0.0000 0.0000 1200.0000"},
        {"\"+\": the own firm's 20 %", "1200", "7", "0", "+", "1000.0000 200.0000 0.0000 1200.0000"},
        {"\"+ng\" keeps 7 %", "1070", "7", "0", "+ng", "1000.0000 70.0000 0.0000 1070.0000"},
        {"\"+6\" keeps 7 %", "1070", "7", "0", "+6", "1000.0000 70.0000 0.0000 1070.0000"},
        {"a third", "100", "20", "0", "", "83.3333 16.6667 0.0000 100.0000"},
        {"a tie at the fifth decimal goes down to even", "100.0001", "20", "80", "", "50.0000 10.0000 40.0000 100.0001"},
        {"and up to even", "100.0003", "20", "80", "", "50.0002 10.0000 40.0001 100.0003"},
        {"the gross kept as typed, not at cents", "1200.005", "20", "0", "", "1000.0042 200.0008 0.0000 1200.0050"},
    };
    // One form serves all rows, so both rates are written anew for each. A row without a code
    // leaves the previous code in the header, and its sums follow the rates alone.
    auto form = newIncoming();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setHeader(*form, "NIN_VAT_VAL", m(c.vat));
        setHeader(*form, "NIN_NR_VAL", m(c.adTax));
        typeGross(*form, c.gross);
        // The code is applied after the gross, so leaving the combo box has to recalculate by
        // itself. \"+\" replaces the typed 7 with 20 and turns 1200 into 1000 and 200; \"+ng\" and
        // \"+6\" leave the 7; \"01\", \"02\" and \"-\" leave no VAT, so the net equals the gross.
        if (*c.code) {
            setHeader(*form, "NIN_VAT_RATE", c.code);
            form->VatRateCBExit();
        }
        EXPECT_EQ(sums(*form).join(u' '), QString::fromUtf8(c.expected));
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(IncomingEditor, RatesOfMinusHundredPercentOrLessAreToldOnceAndTheSumsStay)
{
    auto form = newIncoming();
    typeGross(*form, "1200");
    // Taken while the rates are still valid; every refused calculation below must leave exactly
    // these values.
    const QStringList before = sums(*form);
    const struct {
        const char* vat;
        const char* adTax;
    } cases[] = {{"-100", "0"}, {"-80", "-20"}, {"-150", "0"}};
    // Rates adding up to -100 make the divisor 1 + (-100) / 100 = 0, and -150 makes it -0.5. The
    // middle row reaches -100 only by adding both rates, so checking each rate alone would not
    // catch it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vat);
        setHeader(*form, "NIN_VAT_VAL", m(c.vat));
        setHeader(*form, "NIN_NR_VAL", m(c.adTax));
        messages.answer(ui::mrOk);
        // As the user leaves the rate: the exit handler's error goes to the error handler.
        ui::guarded([&] { form->RatesExit(); });
        // Stops the test here when no message came, because the next line reads the last one.
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("Не вдалося підсумувати документ: ставки податків разом становлять -100 % або менше."));
        messages.clear();
        EXPECT_EQ(sums(*form), before);
    }
    // Nor is anything saved over them.
    setHeader(*form, "NIN_NUMBER", "ПН-1");
    // With number, firm, terms and order filled and the gross still 1200, the rates left by the
    // last row, -150 and 0, are what stands in the way of the save.
    setHeader(*form, "NIN_COMP_ID", 1);
    setHeader(*form, "NIN_TERMS", "Чек");
    setHeader(*form, "NIN_ORDER_TEXT", "З-1");
    messages.answer(ui::mrOk);
    EXPECT_FALSE(form->SaveDoc());
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(count(QStringLiteral("NALOGIN")), 0);
    messages.clear();
    // Cancelling a changed invoice asks a question; No lets the form close without storing it.
    messages.answer(ui::mrNo);
    form->done(ui::mrCancel);
}

TEST_F(IncomingEditor, TheTotalsBeforeTheHeaderRowExistsDoNothing)
{
    // Built directly, without the initialisation that newIncoming() runs, so the header has no row
    // yet. The calculation must return zero rather than read fields or report an error.
    TNalogInForm form(dataModule(), host);
    EXPECT_EQ(form.CalcTotals(), Money());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(IncomingEditor, ANewIncomingInvoiceHasNoNumberAndTheSaveAsksForEveryMissingField)
{
    // Fixes the current time, so that both the document date and the sale date can be compared
    // with a known day.
    const os::ScopedClock clock(QDateTime(QDate(2026, 12, 24), QTime(10, 0)));
    // Done before the form opens, so the new invoice starts under an own firm with zero rates. The
    // code must still be 20 and both rate fields must stay open for typing, since the supplier
    // sets the rates here.
    exec(QStringLiteral("UPDATE MY_FIRM SET M_NR_VAL = 0, M_VAT_VAL = 0"));
    auto form = newIncoming();
    const dataset::MemoryDataSet& header = form->Header();
    EXPECT_TRUE(header.fieldByName(QStringLiteral("NIN_NUMBER")).asString().isEmpty());
    EXPECT_EQ(header.fieldByName(QStringLiteral("NIN_DDATE")).asDate(), QDate(2026, 12, 24));
    EXPECT_EQ(header.fieldByName(QStringLiteral("NIN_DDATE_SELL")).asDate(), QDate(2026, 12, 24));
    EXPECT_EQ(header.fieldByName(QStringLiteral("NIN_VAT_RATE")).asString(), QStringLiteral("20"));
    EXPECT_TRUE(form->VATDBE->isEnabled()) << "always, whatever the own firm charges";
    EXPECT_TRUE(form->NRDBE->isEnabled());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Вхідна накладна (податкова та інше)"));
    EXPECT_EQ(host.numbers.size(), 0u) << "no counter drawn";

    messages.answer(ui::mrOk);
    EXPECT_FALSE(form->SaveDoc());
    // All gaps are reported in one message, each on its own line after a leading line break, in
    // the order number, firm, sum, terms, order.
    EXPECT_EQ(messages.last().text, QStringLiteral("\r\nНе вказаний номер документу!\r\nНе вибрана фірма!\r\nНе вказана "
                                                   "сума!\r\nНе вказана умова платежу!\r\nНе вказане замовлення!"));
    messages.clear();
    setHeader(*form, "NIN_COMP_ID", 1);
    setHeader(*form, "NIN_TERMS", "Чек");
    setHeader(*form, "NIN_ORDER_TEXT", "З-1");
    // Fills the last gap but one. The number is left empty on purpose: it comes from the
    // supplier's paper, so the save asks for it instead of drawing one.
    typeGross(*form, "100");
    messages.answer(ui::mrOk);
    EXPECT_FALSE(form->SaveDoc());
    EXPECT_EQ(messages.last().text, QStringLiteral("\r\nНе вказаний номер документу!"));
    messages.clear();
    setHeader(*form, "NIN_NUMBER", "ПН-1");
    EXPECT_TRUE(form->SaveDoc());
    // Exactly one row shows that the two refused saves stored nothing.
    EXPECT_EQ(count(QStringLiteral("NALOGIN")), 1);
}

// Every column the save writes, as typed or kept, after the insert and after an update.
TEST_F(IncomingEditor, EveryWrittenColumnRoundTripsAndTheKeyIsTheInsertsWhileAnotherWorkstationInserts)
{
    // The two values in a row always differ, so a column that the update leaves out keeps its
    // inserted value and fails the second check.
    const struct {
        const char* column;
        db::Value inserted;
        db::Value updated;
    } typed[] = {
        {"NIN_DDATE", QDate(2024, 6, 3), QDate(2024, 6, 4)},
        {"NIN_DDATE_SELL", QDate(2024, 6, 1), QDate(2024, 6, 2)},
        {"NIN_NUMBER", "ПН-17", "ПН-17/1"},
        {"NIN_COMP_ID", 1, 2},
        {"NIN_ORDER_TEXT", "Замовлення 15", "Замовлення 16"},
        {"NIN_DOG_KEY", 3, 4},
        {"NIN_SCHET_KEY", 5, 6},
        {"NIN_TERMS", "Бартер", "Чек"},
        {"NIN_NOTES", "Перша", "Друга"},
        {"NIN_VAT_PAYER", 1, 0},
        {"NIN_VAT_VAL", 20.0, 7.0},
        {"NIN_NR_VAL", 5.0, 0.0},
        {"NIN_VAT_RATE", "+", "+6"},
        {"NIN_K_NALOGIN_KEY", 11, 12},
        {"NIN_K_ORDER_TEXT", "№ 11", "№ 12"},
        {"NIN_K_DATE", QDate(2024, 1, 1), QDate(2024, 1, 2)},
        {"NIN_K_TOTAL", 12.5, 13.5},
        {"NIN_K_VAT", 2.5, 2.25},
        {"NIN_SHABLON", 7, 8},
    };
    // Firm 1 must hold both numbers, because loading works out the payer mark again from the card.
    // Otherwise the stored 1 would be changed on reopening and the invoice would count as
    // modified.
    makeVatPayer(1);
    auto form = newIncoming();
    for (const auto& c : typed)
        setHeader(*form, c.column, c.inserted);
    typeGross(*form, "1200");
    // Stands for another workstation saving while this form is already open. A key reserved at
    // opening would come before theirs; the expected theirs + 1 shows that it is given at the
    // insert.
    exec(QStringLiteral("INSERT INTO NALOGIN (NIN_MY_COMP, NIN_NUMBER, NIN_COMP_ID) VALUES (1, 'чужа', 1)"));
    const int theirs = scalar(QStringLiteral("SELECT NIN_KEY_ID FROM NALOGIN WHERE NIN_NUMBER = 'чужа'")).toInt();
    ASSERT_TRUE(form->SaveDoc());
    const int ours = form->SavedKey;
    EXPECT_EQ(ours, theirs + 1);
    const QString where = QStringLiteral("NIN_KEY_ID = %1").arg(ours);
    // Runs after the insert and after the update on the same key. The second query covers what the
    // table does not type: own firm, user name, and the account with its currency, which follow
    // the accounts combo box.
    const auto verify = [&](bool update) {
        for (const auto& c : typed)
            EXPECT_EQ(rows(QStringLiteral("SELECT %1 FROM NALOGIN WHERE %2").arg(QLatin1String(c.column), where)).at(0).at(0),
                      update ? c.updated : c.inserted)
                << c.column;
        EXPECT_EQ(rows(QStringLiteral("SELECT NIN_MY_COMP, NIN_MF_ACC, NIN_MF_CURR, NIN_USERNAME FROM NALOGIN WHERE ") +
                       where),
                  (Rows{{1, update ? "2600200" : "2600100", update ? "USD" : "UAH", "tester"}}));
    };
    verify(false);
    // 1200 at the typed 20 and 5 %: 1200 / 1.25 = 960, VAT 192, tax 48. The code \"+\" was written
    // straight to the field, so its exit handler did not touch the rates.
    EXPECT_EQ(rows(QStringLiteral("SELECT NIN_TOTAL_NET, NIN_VAT, NIN_NR, NIN_TOTAL FROM NALOGIN WHERE ") + where),
              (Rows{{960.0, 192.0, 48.0, 1200.0}}));
    form->done(ui::mrOk);
    // After closing with OK the journal must stand on the saved invoice, not on the row inserted
    // from outside.
    EXPECT_EQ(currentKey(dataModule().NalogInQuery, "NIN_KEY_ID"), ours);

    auto again = editStored(ours);
    EXPECT_FALSE(again->IsModified());
    EXPECT_TRUE(again->AccountsCB->isEnabled()) << "never locked";
    for (const auto& c : typed)
        setHeader(*again, c.column, c.updated);
    // Typed after the loop, which has set the rates to 7 and 0, so 107 splits into 100 and 7.
    typeGross(*again, "107");
    // Picks the second account, which is why the update expects 2600200 in USD where the insert
    // had 2600100 in UAH.
    again->AccountsCB->setCurrentIndex(1);
    ASSERT_TRUE(again->SaveDoc());
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
    verify(true);
    EXPECT_EQ(rows(QStringLiteral("SELECT NIN_TOTAL_NET, NIN_VAT, NIN_NR, NIN_TOTAL FROM NALOGIN WHERE ") + where),
              (Rows{{100.0, 7.0, 0.0, 107.0}}));
}

TEST_F(IncomingEditor, TheJournalCommandsNewEditAndDeleteButNoCopy)
{
    addIncoming(5, QStringLiteral("ПН-5"));
    // Keeps the stored mark 1 valid when invoice 5 is loaded. Without it the load could change the
    // mark, and Esc further down would ask about unsaved changes.
    makeVatPayer(1);
    TDBDataModule& data = dataModule();
    data.ReopenDataSet(true, data.NalogInQuery);
    ui::ActionList actions;
    for (const char* name : {"NewNalogInAction", "EditNalogInAction", "DeleteNalogInAction", "RefreshNalogInAction"})
        actions.add(QString::fromLatin1(name))->setEnabled(true);
    ui::DataGrid grid;
    grid.setDataSet(data.NalogInQuery);
    // The commands reach the grid through the host, keyed by its data set, so it is registered
    // before they are bound.
    host.grids[data.NalogInQuery] = &grid;
    documents::bindNalogInCommands(actions, host, data);
    const auto run = [&](const char* name) { actions.find(QString::fromLatin1(name))->trigger(); };

    // New: typed and saved.
    {
        // Plays the user inside the modal dialog that the command opens. It lives only in this
        // block, so the next dialog gets its own handler.
        testsupport::ScopedModalHandler fill([](QDialog* dialog) {
            auto* form = qobject_cast<TNalogInForm*>(dialog);
            for (const auto& [column, value] : std::vector<std::pair<const char*, db::Value>>{
                     {"NIN_NUMBER", "ПН-9"}, {"NIN_COMP_ID", 2}, {"NIN_TERMS", "Чек"}, {"NIN_ORDER_TEXT", "З-9"},
                     {"NIN_TOTAL", 240.0}})
                form->Header().fieldByName(QLatin1String(column)).setValue(value);
            // Values set through the header skip the controls' exit handlers, so the split is
            // started by hand: 240 at 20 % gives 200 and 40. Only then is Save clicked.
            form->TotalDBEExit();
            form->SaveBtn->click();
            return dialog->result();
        });
        run("NewNalogInAction");
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT NIN_NUMBER, NIN_TOTAL_NET, NIN_VAT FROM NALOGIN WHERE NIN_COMP_ID = 2")),
              (Rows{{"ПН-9", 200.0, 40.0}}));
    const int added = currentKey(data.NalogInQuery, "NIN_KEY_ID");
    EXPECT_NE(added, 5) << "the journal stands on the new invoice";

    // Edit, Esc on an unchanged invoice: nothing asked.
    {
        testsupport::ScopedModalHandler escape([](QDialog* dialog) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return dialog->result();
        });
        // Edit works on the journal's current row, which is still the new invoice, so the journal
        // is moved to invoice 5 first.
        data.NalogInQuery->locate(QStringLiteral("NIN_KEY_ID"), db::Value(5));
        run("EditNalogInAction");
    }
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();

    // Delete also takes the current row. The journal goes back to the new invoice, and the final
    // check that only 5 remains proves that the right one went.
    data.NalogInQuery->locate(QStringLiteral("NIN_KEY_ID"), db::Value(added));
    messages.answer(ui::mrYes);
    run("DeleteNalogInAction");
    EXPECT_EQ(rows(QStringLiteral("SELECT NIN_KEY_ID FROM NALOGIN")), (Rows{{5}}));
}

TEST_F(IncomingEditor, EnterMovesNothingTheQuestionButtonExplainsTheSixCodesAndTheDatesComeFromThePicker)
{
    addIncoming(5, QStringLiteral("ПН-5"));
    auto form = editStored(5);
    EXPECT_EQ(form->VatRateCB->count(), 6);
    form->show();
    // Focus is reported only in an active window, so the test waits for activation before it
    // checks where Enter leaves the focus.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->NumberDBE->setFocus();
    QTest::keyClick(form->NumberDBE, Qt::Key_Return);
    EXPECT_TRUE(form->NumberDBE->hasFocus());

    messages.answer(ui::mrOk);
    form->RateQuestionBtn->click();
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Система оподаткування товарів та послуг накладної:\r\n+: По ставці ПДВ (\"+\" - це "
                             "наявність ставки)\r\n01: 0% (реалізація на митній території України)\r\n02: 0% "
                             "(експорт)\r\n-: Звільнення від ПДВ\r\n+ng: Які не призначаються для їх використання у "
                             "господарській діяльності\r\n+6: Для поставки послуг, місце поставки яких визначається "
                             "відповідно до п.6.5 статті 6 Закону"));
    messages.clear();

    // Takes the place of the calendar dialog: the picked day is handed over through CalendarDate
    // on the data module, and the OK result makes the form take it.
    testsupport::ScopedModalHandler pick([this](QDialog*) {
        dataModule().CalendarDate = QDate(2024, 5, 20);
        return int(ui::mrOk);
    });
    QTest::mouseClick(form->DateSellDBE, Qt::LeftButton);
    EXPECT_EQ(form->Header().fieldByName(QStringLiteral("NIN_DDATE_SELL")).asDate(), QDate(2024, 5, 20));

    // Ctrl+Enter saves.
    form->NumberDBE->setFocus();
    // Unlike plain Enter, this stores the invoice and closes the form. The row read afterwards
    // carries the picked date in place of the planted 2024-04-30.
    QTest::keyClick(form->NumberDBE, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(rows(QStringLiteral("SELECT NIN_DDATE_SELL FROM NALOGIN")), (Rows{{QDate(2024, 5, 20)}}));
}

// The mark is read from the supplier's card by its key, whatever firm the firm list stands on.
TEST_F(IncomingEditor, TheVatPayerMarkComesFromTheSuppliersCardOnLoadingAndOnLeavingTheFirm)
{
    makeVatPayer(1);
    // Firm 3 has the certificate number but no tax number: the half-filled card that makes the
    // form ask.
    exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME, F_B_SVID_NO) VALUES (3, 'Гамма', '100300')"));
    addIncoming(5, QStringLiteral("ПН-5"), 2);
    // The firm list is put on firm 1, a payer, while the invoice belongs to firm 2. Reading the
    // mark from the list's current row would give 1 instead of 0.
    ASSERT_TRUE(dataModule().FirmQuery->locate(QStringLiteral("F_KEY_ID"), db::Value(1)));
    auto form = editStored(5);
    EXPECT_EQ(form->Header().fieldByName(QStringLiteral("NIN_VAT_PAYER")).asInteger(), 0)
        << "firm 2 has neither number";
    EXPECT_TRUE(form->IsModified()) << "the stored mark was 1";

    const QString question =
        QStringLiteral("У вибраної фірми не вказано Індивідуальний податковий номер. Зайти у вікно редагування?");
    // Firm 1 has both numbers: mark 1 and no question. Firm 3 lacks the tax number: the question
    // comes, the mark is 1 under either answer, and OK opens the card. Firm 2 has neither: no
    // question, and the mark falls from 1 back to 0.
    const struct {
        int firm;
        int answer; // to the question; 0: none asked
        int mark;
        bool cardOpened;
    } cases[] = {{1, 0, 1, false}, {3, ui::IDCANCEL, 1, false}, {3, ui::IDOK, 1, true}, {2, 0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firm);
        setHeader(*form, "NIN_COMP_ID", c.firm);
        // The card, when it opens, is left with Esc; a card nobody expected fails the test.
        std::optional<testsupport::ScopedModalHandler> card;
        if (c.cardOpened)
            card.emplace([](QDialog*) { return int(ui::mrCancel); });
        // A reply is queued only where a question is expected.
        if (c.answer)
            messages.answer(c.answer);
        form->FirmsLookupCBExit();
        // Compares the whole list of messages, so an extra question fails as well as a missing
        // one.
        EXPECT_EQ(messages.texts(), c.answer ? QStringList{question} : QStringList());
        messages.clear();
        EXPECT_EQ(form->Header().fieldByName(QStringLiteral("NIN_VAT_PAYER")).asInteger(), c.mark);
    }
}

} // namespace
