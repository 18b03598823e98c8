/*
 * Checks how the contract editor keeps the total, the two payment sums and the goods lines in
 * step, and what it asks or refuses. A typical test opens a contract, changes header fields, runs
 * a handler, a button or a focus change, and compares the header, the lines and the recorded
 * messages. Answers are queued before the step that asks, because the question comes up inside
 * that step. closeUnsaved then drops the edits of a form that is still open.
 */
#include "contractfixture.h"

#include "platform/ui/dbedit.h"
#include "platform/ui/dbmemo.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using types::Money;

class ContractSums : public ContractEditorTest {
protected:
    // Focus checks need an active window, so the form is shown and waited for before it is handed
    // out. The caller owns it.
    std::unique_ptr<TDogForm> shownNewContract()
    {
        auto form = newContract();
        form->show();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }

    static Money amount(TDogForm& form, const char* column)
    {
        return form.Header().fieldByName(QLatin1String(column)).asMoney();
    }

    // The lines as "sname|lname|unit|price|quantity|group".
    static QStringList lines(TDogForm& form)
    {
        // The walk moves the form's own cursor and leaves it past the last line, so a test that
        // needs a current line afterwards has to position it again.
        QStringList texts;
        dataset::MemoryDataSet& set = form.Lines();
        for (set.first(); !set.eof(); set.next()) {
            const auto text = [&](const char* column) { return set.fieldByName(QLatin1String(column)).asString(); };
            texts << QStringLiteral("%1|%2|%3|%4|%5|%6")
                         .arg(text("DT_SNAME"), text("DT_LNAME"), text("DT_UNIT"),
                              set.fieldByName(QStringLiteral("DT_PRICE")).asMoney().toString(4),
                              set.fieldByName(QStringLiteral("DT_NUMBER")).asMoney().toString(4), text("DT_GRP"));
        }
        return texts;
    }

    void closeUnsaved(TDogForm& form)
    {
        // No is queued only when the form holds changes; for an unchanged form the answer would be
        // left over. The clear at the end keeps this form's messages out of the next case's
        // counts.
        if (form.IsModified())
            messages.answer(ui::mrNo);
        form.done(ui::mrCancel);
        messages.clear();
    }
};

// The gross total is turned back into a net price: 1500 / 1.2 = 1250, and over a quantity of 4
// that is 312.5000. With byNumber off, the same 1250.0000 goes into a single unit named грн. A
// total of 1000 over three is 833.3333 net, so 277.7778 each.
TEST_F(ContractSums, ATotalFromTheApplicationBecomesOneLineNamedAfterTheGeneralGoods)
{
    const struct {
        bool byNumber; // "Use NumberTovar for Price"
        const char* name;
        const char* quantity;
        int existingLines;
        const char* total; // as the application dialog leaves it
        const char* expected;
    } cases[] = {
        {true, "Стенд", "4", 0, "1500", "Стенд|Стенд|шт.|312.5000|4.0000|АВТОМАТИЧНО"},
        {false, "Стенд", "4", 0, "1500", "Стенд|Стенд|грн.|1250.0000|1.0000|АВТОМАТИЧНО"},
        {true, "", "0", 2, "1500", "ТОВАР|ТОВАР|шт.|1250.0000|1.0000|АВТОМАТИЧНО"},
        // A total the quantity does not divide: the price at four decimals, the total at cents.
        {true, "Площа", "3", 0, "1000", "Площа|Площа|шт.|277.7778|3.0000|АВТОМАТИЧНО"},
        // An only line keeps its names, unit and group.
        {true, "Стенд", "2", 1, "1500", "Т1|Товар 1|шт.|625.0000|2.0000|"},
    };
    int key = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        dataModule().UseNumberTovarForPrice = c.byNumber;
        // Each case gets its own contract, with keys from 11, so no case sees lines that another
        // one rewrote.
        addContract(++key, QString::number(key), c.existingLines);
        auto form = editStored(key);
        field(*form, "D_TOV_NAME").setAsString(QString::fromUtf8(c.name));
        field(*form, "D_TOV_NUM").setAsString(QString::fromUtf8(c.quantity));
        field(*form, "D_TOTAL").setAsMoney(m(c.total));
        // Stands for leaving the total field; the handler is called directly, so no focus change
        // is needed.
        form->TotalDBEExit();
        EXPECT_EQ(lines(*form), QStringList{QString::fromUtf8(c.expected)});
        // The entered total must survive the rounded price: 277.7778 × 3 plus 20 % is 1000.00008,
        // yet the header keeps 1000.
        EXPECT_EQ(amount(*form, "D_TOTAL"), m(c.total));
        // An empty name and a quantity of 0 are replaced in the header as well, by ТОВАР and 1, so
        // the header agrees with the line that was made.
        if (!*c.name) {
            EXPECT_EQ(form->Header().fieldByName(QStringLiteral("D_TOV_NAME")).asString(), QStringLiteral("ТОВАР"));
            EXPECT_EQ(amount(*form, "D_TOV_NUM"), Money::fromUnits(1));
        }
        // The first sum stood at 400: the second follows the new total.
        EXPECT_EQ(amount(*form, "D_SUM2"), amount(*form, "D_TOTAL") - m("400"));
        closeUnsaved(*form);
    }
}

TEST_F(ContractSums, RecalculateRewritesTheOnlyLineAndAZeroTotalChangesNothing)
{
    addContract(5, QStringLiteral("5"), 1);
    auto form = editStored(5);
    field(*form, "D_TOV_NUM").setAsString(QStringLiteral("5"));
    field(*form, "D_SUM1").setAsString(QStringLiteral("0"));
    // The line's gross 12.00 is kept and spread over the new quantity: 12 / 1.2 = 10 net, and 10 /
    // 5 = 2.0000 each.
    form->MakeReculcBtn->click();
    EXPECT_EQ(lines(*form), QStringList{"Т1|Товар 1|шт.|2.0000|5.0000|"}) << "12.00 gross over five at 20 %";
    EXPECT_EQ(amount(*form, "D_TOTAL"), m("12"));
    EXPECT_EQ(amount(*form, "D_SUM2"), m("600")) << "no first sum: the second is left";

    // With no lines left, Panel1Exit brings the total to zero. The button must then add no line
    // and show no message.
    form->Lines().emptyDataSet();
    form->Panel1Exit();
    EXPECT_TRUE(amount(*form, "D_TOTAL").isZero());
    form->MakeReculcBtn->click();
    EXPECT_EQ(form->Lines().recordCount(), 0);
    EXPECT_TRUE(messages.messages().empty());
    closeUnsaved(*form);
}

TEST_F(ContractSums, LeavingTheFirstSumSetsTheSecondOrAsksWhenItIsAboveTheTotal)
{
    addContract(5, QStringLiteral("5"));
    // The cases run in order on one form and depend on it: the third expects 0 because the second
    // left 0 there. The total is 1000, so 250 leaves 750, and 1200 answered with No leaves -200.
    const struct {
        const char* first;
        int answer; // 0: no question
        const char* second;
        bool focusBack;
    } cases[] = {
        {"250", 0, "750", false},
        {"1000", 0, "0", false},
        {"1200", ui::IDYES, "0", true}, // back to correct it: the second stays
        {"1200", ui::IDNO, "-200", false},
    };
    auto form = editStored(5);
    field(*form, "D_TOTAL").setAsMoney(m("1000"));
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        form->Sum1DBE->setFocus();
        // Selecting the old text makes the typed digits replace it instead of being added to it.
        form->Sum1DBE->selectAll();
        QTest::keyClicks(form->Sum1DBE, QString::fromLatin1(c.first));
        if (c.answer)
            messages.answer(c.answer);
        // Moving the focus on is what starts the check, and the question opens inside this call,
        // so its answer has to be queued already.
        form->KursDBE->setFocus();
        EXPECT_EQ(amount(*form, "D_SUM2"), m(c.second));
        if (c.answer) {
            ASSERT_EQ(messages.messages().size(), 1);
            EXPECT_EQ(messages.last().text,
                      QStringLiteral("Перша сума оплати більша за загальну.\n\rПовернутись для виправлення ?"));
            EXPECT_EQ(messages.last().caption, QStringLiteral("Помилка"));
            EXPECT_EQ(messages.last().type, ui::mtWarning);
        } else {
            EXPECT_TRUE(messages.messages().empty());
        }
        // Compared both ways: after Yes the focus must be back in Sum1DBE, and in the other cases
        // it must have left it.
        EXPECT_EQ(QApplication::focusWidget() == form->Sum1DBE, c.focusBack);
        messages.clear();
    }
    // The negative second sum accepted by No is refused at save.
    messages.answer(ui::mrOk);
    // The form still holds 1200 and -200 from the last case, so saving refuses with a plain
    // message and puts the focus on the first sum.
    EXPECT_FALSE(form->SaveDoc());
    EXPECT_EQ(messages.last().text, QStringLiteral("\r\nПерша сума оплати більша за загальну."));
    EXPECT_EQ(QApplication::focusWidget(), form->Sum1DBE);
    messages.clear();
    closeUnsaved(*form);
}

TEST_F(ContractSums, ThePercentBoxSplitsTheTotalExactlyOrChangesNothing)
{
    addContract(5, QStringLiteral("5"));
    // The stored sums are 400 and 600, so that pair means nothing was changed: for 0, for a
    // cancelled box, and for text, out-of-range or fractional input. Blank input is accepted and
    // gives a first sum of 0. For 33, 1000.01 × 0.33 = 330.0033 becomes 330, and the second sum
    // takes the rest, 670.01.
    const struct {
        const char* answer; // nullptr: the box cancelled
        const char* total;
        const char* first;
        const char* second;
        bool error;
    } cases[] = {
        {"50", "1000", "500", "500", false},    {"0", "1000", "400", "600", false},
        {"", "1000", "0", "1000", false},       {"  ", "1000", "0", "1000", false},
        {"100", "1000", "1000", "0", false},    {"33", "1000.01", "330", "670.01", false},
        {"abc", "1000", "400", "600", true},    {"150", "1000", "400", "600", true},
        {"-5", "1000", "400", "600", true},     {"12.5", "1000", "400", "600", true},
        {nullptr, "1000", "400", "600", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "Cancel");
        // Nothing is saved in the loop, so a newly opened form starts each case from the stored
        // 400 and 600.
        auto form = editStored(5);
        field(*form, "D_TOTAL").setAsMoney(m(c.total));
        if (c.answer)
            messages.answerInput(QString::fromUtf8(c.answer));
        else
            messages.answer(ui::mrCancel);
        // The error box comes up after the input box, so its answer is queued second.
        if (c.error)
            messages.answer(ui::IDOK);
        form->PercentsBtn->click();
        ASSERT_GE(messages.messages().size(), 1);
        EXPECT_EQ(messages.messages().first().caption, QStringLiteral("Запит"));
        EXPECT_EQ(messages.messages().first().text, QStringLiteral("Введіть суму передоплати у відсотках"));
        // This is 100 whatever the case types, so it is the text the box offers and not the answer
        // given.
        EXPECT_EQ(*messages.messages().first().input, QStringLiteral("100"));
        if (c.error) {
            ASSERT_EQ(messages.messages().size(), 2);
            EXPECT_EQ(messages.last().text, QStringLiteral("Невірне число (повинно бути в діапазоні [0-100]) !"));
            EXPECT_EQ(messages.last().type, ui::mtError);
        }
        EXPECT_EQ(amount(*form, "D_SUM1"), m(c.first));
        EXPECT_EQ(amount(*form, "D_SUM2"), m(c.second));
        // The two sums must add up to the total to the cent, which two separately rounded shares
        // might not: 330 + 670.01 = 1000.01.
        EXPECT_EQ(amount(*form, "D_SUM1") + amount(*form, "D_SUM2"),
                  c.first == QLatin1String("400") ? m("1000") : m(c.total));
        messages.clear();
        closeUnsaved(*form);
    }
}

TEST_F(ContractSums, ValidationNamesEachMissingFieldAndTheLastKeepsTheFocus)
{
    // All complaints arrive in one message, each opened by its own line break. A first sum of -1
    // counts as missing, just as an unset one does.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> set; // column, text ("" clears)
        const char* text;
        const char* focus;
    } cases[] = {
        {"all but the firm and the sums", {}, "\r\nНе вибрана фірма!\r\nНе вказана сума!\r\nНе вказана перша сума платежу!",
         "Sum1DBE"},
        {"no first term, no rate",
         {{"D_COMP_ID", "1"}, {"D_TOTAL", "100"}, {"D_SUM1", "100"}, {"D_DATE1", ""}, {"D_KURS", ""}},
         "\r\nНе вказана дата першого платежу!\r\nНе вказаний курс!", "KursDBE"},
        {"a negative first sum, no number",
         {{"D_COMP_ID", "1"}, {"D_TOTAL", "100"}, {"D_SUM1", "-1"}, {"D_NUMBER", ""}},
         "\r\nНе вказаний номер документу!\r\nНе вказана перша сума платежу!", "Sum1DBE"},
        {"no date", {{"D_COMP_ID", "1"}, {"D_TOTAL", "100"}, {"D_SUM1", "10"}, {"D_DDATE", ""}},
         "\r\nНе вказана дата документу!", "DateDBE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The form must be shown and active, otherwise focusWidget() could not tell which field
        // received the focus.
        auto form = shownNewContract();
        for (const auto& [column, text] : c.set)
            field(*form, column).setAsString(QString::fromUtf8(text));
        // No lines: the total is what the header holds.
        messages.answer(ui::mrOk);
        EXPECT_FALSE(form->ValidateDoc());
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(messages.last().type, ui::mtInformation);
        EXPECT_EQ(QApplication::focusWidget(), form->findChild<QWidget*>(QLatin1String(c.focus)));
        messages.clear();
        closeUnsaved(*form);
    }
    // Validation writes nothing, so the table is still empty after all the cases.
    EXPECT_EQ(count(QStringLiteral("DOG")), 0);
}

TEST_F(ContractSums, AContractWithoutGoodsOrApplicationComesToZeroAndIsRefused)
{
    addContract(5, QStringLiteral("5"));
    auto form = editStored(5);
    EXPECT_TRUE(amount(*form, "D_TOTAL").isZero()) << "shown, the total is recomputed from no lines";
    messages.answer(ui::mrOk);
    EXPECT_FALSE(form->SaveDoc());
    // Only part of the text is compared, so other complaints in the same message do not matter
    // here.
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Не вказана сума!")));
    messages.clear();
    closeUnsaved(*form);
}

TEST_F(ContractSums, ChangedApplicationGoodsOrTextsAskTheCloseQuestion)
{
    // One line and two goods rows, so the cases have a row to change and a row to delete.
    addContract(5, QStringLiteral("5"), 1, 2);
    const QString question = QStringLiteral("В документ були внесені зміни !\n\rЗаписати?");
    const struct {
        const char* what;
        std::function<void(TDogForm&)> change;
    } cases[] = {
        {"a goods quantity", [](TDogForm& f) {
             f.ZUL2_CDS().last();
             f.ZUL2_CDS().edit();
             f.ZUL2_CDS().fieldByName(QStringLiteral("DZUL2_NUMBER")).setAsMoney(Money::fromUnits(3));
             f.ZUL2_CDS().post();
         }},
        {"a goods row deleted", [](TDogForm& f) { f.ZUL2_CDS().deleteRecord(); }},
        {"an application text", [](TDogForm& f) { field(f, "DZUL1_NOTES").setAsString(QStringLiteral("інше")); }},
    };
    {
        auto form = editStored(5);
        // An editor that was just opened counts as unchanged and closes without asking. Without
        // this check the cases below could pass on a form that always reports changes.
        EXPECT_FALSE(form->IsModified());
        form->CloseWithoutSaveBtnClick();
        EXPECT_TRUE(messages.messages().empty());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = editStored(5);
        c.change(*form);
        EXPECT_TRUE(form->IsModified());
        // No drops the change, so the next case opens the stored contract as it was before.
        messages.answer(ui::mrNo);
        form->CloseWithoutSaveBtnClick();
        EXPECT_EQ(messages.texts(), QStringList{question});
        messages.clear();
    }
}

TEST_F(ContractSums, TheFreeTextTabsAreHighlightedWhileTheyHoldText)
{
    addContract(5, QStringLiteral("5"));
    exec(QStringLiteral("UPDATE DOG SET D_PARAM2 = 'є текст', D_NOTES = 'примітка' WHERE D_KEY_ID = 5"));
    auto form = editStored(5);
    QTabBar* tabs = form->ParamsPageControl->tabBar();
    // Gives one character per tab, x for red text, so the state of all tabs compares as one
    // string.
    const auto highlighted = [&] {
        QString marks;
        for (int tab = 0; tab < tabs->count(); ++tab)
            marks += tabs->tabTextColor(tab) == QColor(Qt::red) ? u'x' : u'.';
        return marks;
    };
    EXPECT_EQ(tabs->tabText(5), QStringLiteral("Прим."));
    // Counted from 0, tab 1 holds D_PARAM2 and tab 5 holds D_NOTES, the two columns filled above.
    EXPECT_EQ(highlighted(), QStringLiteral(".x...x"));
    // The marks must follow the memos at once, without a save: tab 4 gains one, tab 1 loses its
    // own and tab 5 keeps the one it had.
    form->ParamDBMemos[4]->setPlainText(QStringLiteral("п'ятий"));
    form->ParamDBMemos[1]->clear();
    EXPECT_EQ(highlighted(), QStringLiteral("....xx"));
    closeUnsaved(*form);
}

} // namespace
