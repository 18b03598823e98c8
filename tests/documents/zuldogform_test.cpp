/*
 * Checks the dialog that works out a contract's sum from areas, prices, a fee and goods rows,
 * running it against a contract editor opened on a stored row. The tests put input into the
 * editor's header and goods data sets, build the dialog on that editor, and then read the results
 * back from the same data sets, because the dialog edits them in place. OK carries the result on
 * into the contract's own columns, while cancelling has to put back what stood there before the
 * dialog was built. Message boxes are answered from a queue that must be filled before the click
 * or call that raises them.
 */
#include "contractfixture.h"

#include "documents/zuldogform.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcombobox.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dbmemo.h"
#include "support/modalhandler.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using types::Money;

// Holds one open editor per test. Tests that build several dialogs in a loop reuse that editor, so
// whatever one round leaves in the data sets is the starting point of the next.
class Application : public ContractEditorTest {
protected:
    Application()
    {
        // The row is completed before the editor opens on it. The old texts in D_PARAM2 to
        // D_PARAM4 make it visible whether OK replaces, keeps or empties them, and the currency
        // lets a save pass without each test choosing one.
        addContract(5, QStringLiteral("5"));
        exec(QStringLiteral("UPDATE DOG SET D_PARAM2 = 'старий 2', D_PARAM3 = 'старий 3', D_PARAM4 = 'старий 4', "
                            "DZUL1_CURRENCY = 'UAH' WHERE D_KEY_ID = 5"));
        editor = editStored(5);
    }

    ~Application() override
    {
        // The answer No is queued before done(), for the question about unsaved changes, and just
        // when the editor reports changes. This body runs before the editor member and the base
        // fixture are destroyed, so both are still usable here.
        if (editor->IsModified())
            messages.answer(ui::mrNo);
        editor->done(ui::mrCancel);
    }

    // Values go in as text, so numbers are written with a decimal comma, as in "12,5", while the
    // expected amounts passed to m() use a point.
    void set(const char* column, const char* text) { field(*editor, column).setAsString(QString::fromUtf8(text)); }
    Money amount(const char* column) const { return editor->Header().fieldByName(QLatin1String(column)).asMoney(); }
    QString text(const char* column) const { return editor->Header().fieldByName(QLatin1String(column)).asString(); }

    // The header row and the goods as plain texts, to compare whole.
    QStringList state() const
    {
        // Header entries read "NAME=value" and goods entries "row:NAME=value", so a changed value,
        // a missing row or a different row order all make two snapshots unequal.
        QStringList texts;
        const dataset::MemoryDataSet& header = editor->Header();
        for (int i = 0; i < header.fieldCount(); ++i)
            texts << header.field(i).fieldName() + u'=' + header.field(i).asString();
        const dataset::MemoryDataSet& goods = editor->ZUL2_CDS();
        // Rows are read by index, so the snapshot does not depend on which goods row is current.
        // The field name and the value go into one arg() call, which keeps a percent sign in the
        // name from being taken as a placeholder for the value.
        for (int row = 0; row < goods.bufferedRowCount(); ++row)
            for (int i = 0; i < goods.fieldCount(); ++i)
                texts << QStringLiteral("%1:%2=%3").arg(row).arg(goods.field(i).fieldName(), goods.value(row, i).toString());
        return texts;
    }

    // Stores a template with fixed prices 120 and 90 and fee 40, plus one goods row of quantity 2
    // at 15 for each name in the list. The long name and the file name are derived from the short
    // name, so a test can tell from them which template was applied.
    void addTemplate(int key, const QString& name, const QStringList& goods)
    {
        exec(QStringLiteral("INSERT INTO ZUL_DEF1 (ZULD1_KEY_ID, ZULD1_SNAME, ZULD1_LNAME, ZULD1_PRICE1, ZULD1_PRICE2, "
                            "ZULD1_USER1, ZULD1_USER2, ZULD1_REG, ZULD1_FILENAME) VALUES (:K, :N, :L, 120, 90, 'кут', "
                            "'світло', 40, :F)"),
             {{"K", key}, {"N", name}, {"L", name + QStringLiteral(" повна")}, {"F", name + QStringLiteral(".doc")}});
        for (const QString& item : goods)
            exec(QStringLiteral("INSERT INTO ZUL_DEF2 (ZULD2_DOG, ZULD2_SNAME, ZULD2_LNAME, ZULD2_UNIT, ZULD2_PRICE, "
                                "ZULD2_NUMBER) VALUES (:K, :S, :S, 'шт.', 15, 2)"),
                 {{"K", key}, {"S", item}});
        // The template list is a query that may already be open, so it is reopened to pick up the
        // inserted rows.
        dataModule().ReopenDataSet(true, dataModule().ZULdef1_Query);
    }

    std::unique_ptr<TDogForm> editor;
};

TEST_F(Application, TheTotalsAreTheAreasAtTheirPricesTheFeeAndTheGoodsAtTheRateAndTaxes)
{
    // The application sum is area times price for both floors, plus the fee and the goods; the
    // contract sum is that times the rate, raised by both tax percentages. In the second row 12 ×
    // 100 + 50 + 15 × 2 = 1280, and 1280 × 2 × 1.2 = 3072. In the fourth the taxes add up to 22.5
    // percent: 0.1666 × 1.225 = 0.204085, kept as 0.2041.
    const struct {
        const char* area1;
        const char* price1;
        const char* area2;
        const char* price2;
        const char* fee;
        const char* goodsPrice; // nullptr: no goods
        const char* rate;
        const char* vat;
        const char* adTax;
        const char* application;
        const char* contract;
    } cases[] = {
        {"12", "100", "", "", "50", nullptr, "1", "20", "0", "1250", "1500"},
        {"12", "100", "", "", "50", "15", "2", "20", "0", "1280", "3072"},
        {"12", "100", "3", "80", "50", nullptr, "1", "20", "0", "1490", "1788"},
        // Each product rounded once: 0.3333 × 0.5 is 0.16665, to even 0.1666; the gross 0.1666 × 1.225.
        {"0,3333", "0,5", "", "", "", nullptr, "1", "20", "2,5", "0.1666", "0.2041"},
        {"", "", "", "", "", nullptr, "1", "20", "0", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.application);
        for (const auto& [column, value] : {std::pair{"DZUL1_NUMBER1", c.area1}, std::pair{"DZUL1_PRICE1", c.price1},
                                            std::pair{"DZUL1_NUMBER2", c.area2}, std::pair{"DZUL1_PRICE2", c.price2},
                                            std::pair{"DZUL1_REG", c.fee}, std::pair{"D_KURS", c.rate},
                                            std::pair{"D_VAT_VAL", c.vat}, std::pair{"D_NR_VAL", c.adTax}})
            set(column, value);
        // Goods must be in place before the dialog is built, because the totals are expected
        // straight after construction, with no call to recalculate.
        editor->ZUL2_CDS().emptyDataSet();
        if (c.goodsPrice)
            addGoods(*editor, QStringLiteral("Стіл"), c.goodsPrice, "2");
        TZULDogForm dialog(*editor);
        EXPECT_EQ(amount("DZUL1_TOTAL"), m(c.application));
        EXPECT_EQ(amount("D_TOTAL"), m(c.contract));
        // The goods sum is blank rather than zero when there are no rows; 15 × 2 shows as "30,00".
        EXPECT_EQ(dialog.ZUL_TovarTotalDBEdit->text(), c.goodsPrice ? QStringLiteral("30,00") : QString());
        EXPECT_TRUE(messages.messages().empty());
        dialog.CancelBtn->click();
    }
}

TEST_F(Application, OkWritesTheGeneralGoodsAndTheGoodsTextsIntoTheContract)
{
    set("DZUL1_LNAME", "Площа в павільйоні 2");
    set("DZUL1_NUMBER1", "12,5");
    set("DZUL1_PRICE1", "100");
    set("DZUL1_USER1", "кутовий");
    set("DZUL1_USER2", "Додатково:");
    // Goods worth 20 × 2 + 7.5 = 47.5 join the area's 12.5 × 100 = 1250, giving 1297.5, and 1557
    // with 20 percent tax.
    addGoods(*editor, QStringLiteral("Стенд"), "20", "2");
    addGoods(*editor, QStringLiteral("Стіл"), "7.5", "1", QStringLiteral("шт."));
    {
        TZULDogForm dialog(*editor);
        dialog.SaveBtn->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(text("D_TOV_NAME"), QStringLiteral("Площа в павільйоні 2"));
    EXPECT_EQ(amount("D_TOV_NUM"), m("12.5"));
    EXPECT_EQ(text("D_PARAM1"), QStringLiteral("кутовий"));
    // The same goods list is written twice: after the text of DZUL1_USER2 and joined by "; " here,
    // then alone and joined by "^p" in D_PARAM3.
    EXPECT_EQ(text("D_PARAM2"), QStringLiteral("Додатково: Стенд - 2 шт.; Стіл - 1 шт."));
    EXPECT_EQ(text("D_PARAM3"), QStringLiteral("Стенд - 2 шт.^pСтіл - 1 шт."));
    EXPECT_EQ(text("D_PARAM4"), QStringLiteral("47,5")) << "the general number format";
    EXPECT_EQ(amount("DZUL1_TOTAL"), m("1297.5"));
    EXPECT_EQ(amount("D_TOTAL"), m("1557"));

    // Without goods the texts of the goods stay and the goods' sum is empty.
    editor->ZUL2_CDS().emptyDataSet();
    {
        TZULDogForm dialog(*editor);
        dialog.SaveBtn->click();
    }
    EXPECT_EQ(text("D_PARAM2"), QStringLiteral("Додатково: Стенд - 2 шт.; Стіл - 1 шт."));
    EXPECT_EQ(text("D_PARAM3"), QStringLiteral("Стенд - 2 шт.^pСтіл - 1 шт."));
    EXPECT_TRUE(text("D_PARAM4").isEmpty());

    // Saved with the contract.
    ASSERT_TRUE(editor->SaveDoc());
    // Read with SQL from the table, so the check covers the stored row and not just the editor's
    // copy.
    EXPECT_EQ(scalar(QStringLiteral("SELECT D_TOV_NAME FROM DOG WHERE D_KEY_ID = 5")).toString(),
              QStringLiteral("Площа в павільйоні 2"));
}

TEST_F(Application, NothingEnteredOrNoCurrencyKeepsTheDialogOpen)
{
    // A missing currency adds a line to the message and also decides the focus: it goes to the
    // currency box, otherwise to the first area.
    const struct {
        const char* currency;
        const char* text;
    } cases[] = {
        {"UAH", "\r\nНічого не введено!\r\nЗбереження неможливе!"},
        {"", "\r\nНічого не введено!\r\nВведіть валюту!\r\nЗбереження неможливе!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency);
        set("DZUL1_CURRENCY", c.currency);
        TZULDogForm dialog(*editor);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // Qt reports a focus widget only for an active window, so the focus check below would fail
        // without this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        messages.answer(ui::mrOk);
        dialog.SaveBtn->click();
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.text)});
        EXPECT_TRUE(dialog.isVisible());
        // An empty currency string begins with a null character and so counts as false. The casts
        // give both branches one common pointer type.
        EXPECT_EQ(QApplication::focusWidget(), *c.currency ? static_cast<QWidget*>(dialog.Number1DBEdit)
                                                           : static_cast<QWidget*>(dialog.CurrCB));
        // A refused save must not have written anything of the application into the contract.
        EXPECT_TRUE(text("D_TOV_NAME").isEmpty());
        messages.clear();
        dialog.CancelBtn->click();
    }
}

TEST_F(Application, CancelEscAndTheCloseBoxGiveBackTheContractAsItWasWhenTheDialogOpened)
{
    set("DZUL1_NUMBER1", "10");
    set("DZUL1_PRICE1", "100");
    addGoods(*editor, QStringLiteral("Стенд"), "20", "2");
    addGoods(*editor, QStringLiteral("Стіл"), "7.5", "1");
    // Taken before any dialog exists. Building one already changes the totals, so cancelling has
    // to return to this snapshot and not to the one taken after opening.
    const QStringList before = state();
    const struct {
        const char* how;
        std::function<void(TZULDogForm&)> leave;
    } cases[] = {
        {"Cancel", [](TZULDogForm& d) { d.CancelBtn->click(); }},
        {"Esc", [](TZULDogForm& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"the close box", [](TZULDogForm& d) { d.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TZULDogForm dialog(*editor);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        const QStringList opened = state();
        EXPECT_NE(opened, before) << "opening computes the totals";
        // Areas typed, a goods row changed, one deleted and one added.
        dialog.Number1DBEdit->setFocus();
        dialog.Number1DBEdit->selectAll();
        QTest::keyClicks(dialog.Number1DBEdit, QStringLiteral("25"));
        dialog.Price1DBEdit->setFocus();
        // The first row gets a new quantity and is posted, and the delete button then acts on the
        // current row. Together with the added row this covers change, deletion and insertion in
        // one restore.
        editor->ZUL2_CDS().first();
        editor->ZUL2_CDS().edit();
        editor->ZUL2_CDS().fieldByName(QStringLiteral("DZUL2_NUMBER")).setAsMoney(Money::fromUnits(9));
        editor->ZUL2_CDS().post();
        dialog.DeleteTovarBtn->click();
        addGoods(*editor, QStringLiteral("Банер"), "3", "4");
        dialog.CalcApplication();
        EXPECT_NE(state(), opened);
        c.leave(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(state(), before);
    }
    // Neither deleting a row nor leaving by any of the three ways may ask a question.
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(Application, ATemplateChosenReplacesTheApplicationAndItsGoodsTheSameAgainChangesNothing)
{
    addTemplate(1, QStringLiteral("Малий"), {QStringLiteral("Стілець")});
    addTemplate(2, QStringLiteral("Великий"), {QStringLiteral("Стенд"), QStringLiteral("Банер")});
    set("DZUL1_NUMBER1", "10");
    set("DZUL1_NUMBER2", "4");
    set("DZUL1_NOTES", "наші примітки");
    addGoods(*editor, QStringLiteral("Своє"), "1", "1");
    TZULDogForm dialog(*editor);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The list stands on another template than the one chosen.
    dataModule().ZULdef1_Query->locate(QStringLiteral("ZULD1_KEY_ID"), db::Value(1));

    dialog.SelectDBLookupComboBox->setFocus();
    // Template 2 is chosen by key, then the query is moved back to template 1 before the focus
    // leaves the box. Getting "Великий" below shows that the chosen key decides, not the query's
    // current row.
    dialog.SelectDBLookupComboBox->choose(dialog.SelectDBLookupComboBox->rowOfKey(db::Value(2)));
    dataModule().ZULdef1_Query->locate(QStringLiteral("ZULD1_KEY_ID"), db::Value(1));
    dialog.CurrCB->setFocus();
    EXPECT_EQ(text("DZUL1_SNAME"), QStringLiteral("Великий"));
    EXPECT_EQ(text("DZUL1_LNAME"), QStringLiteral("Великий повна"));
    EXPECT_EQ(text("DZUL1_FILENAME"), QStringLiteral("Великий.doc"));
    EXPECT_EQ(amount("DZUL1_PRICE1"), m("120"));
    EXPECT_EQ(amount("DZUL1_PRICE2"), m("90"));
    EXPECT_EQ(amount("DZUL1_REG"), m("40"));
    EXPECT_EQ(text("DZUL1_USER1"), QStringLiteral("кут"));
    // Areas are cleared because they belong to the contract, not the template, whereas the notes
    // and the currency below survive the change.
    EXPECT_TRUE(amount("DZUL1_NUMBER1").isZero());
    EXPECT_TRUE(amount("DZUL1_NUMBER2").isZero());
    EXPECT_EQ(text("DZUL1_NOTES"), QStringLiteral("наші примітки"));
    EXPECT_EQ(text("DZUL1_CURRENCY"), QStringLiteral("UAH"));
    // The user's own row is gone, and the template's goods come out as Банер before Стенд although
    // they were inserted the other way round.
    EXPECT_EQ(dialog.GoodsListText(QStringLiteral("; ")), QStringLiteral("Банер - 2 шт.; Стенд - 2 шт."));

    // The same template again: what was typed since stays.
    set("DZUL1_NUMBER1", "7");
    dialog.SelectDBLookupComboBox->setFocus();
    dialog.SelectDBLookupComboBox->choose(dialog.SelectDBLookupComboBox->rowOfKey(db::Value(2)));
    dialog.CurrCB->setFocus();
    EXPECT_EQ(amount("DZUL1_NUMBER1"), m("7"));
    // Two rows again: choosing the same template must not append its goods a second time.
    EXPECT_EQ(editor->ZUL2_CDS().recordCount(), 2);
    dialog.CancelBtn->click();
}

TEST_F(Application, ASumBeyondRangeKeepsTheTotalsAndIsShownOnce)
{
    set("DZUL1_NUMBER1", "10");
    set("DZUL1_PRICE1", "5");
    TZULDogForm dialog(*editor);
    EXPECT_EQ(amount("DZUL1_TOTAL"), m("50"));
    // Each factor can be entered, but the product, 8.1 × 10^21, is out of range. In the second
    // case the area still gives a valid 10 × 5, so the goods alone cause the failure.
    const struct {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"an area at its price", [&] {
             set("DZUL1_NUMBER1", "90000000000");
             set("DZUL1_PRICE1", "90000000000");
         }},
        {"the goods", [&] { addGoods(*editor, QStringLiteral("Золото"), "90000000000", "90000000000"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        messages.answer(ui::mrOk);
        dialog.CalcApplication();
        // Comparing with a one-element list also proves that the message came up once. The totals
        // keep the last good result, 50 and, with 20 percent tax, 60.
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("Не вдалося підсумувати документ: сума виходить за допустимі межі.")});
        EXPECT_EQ(messages.last().type, ui::mtError);
        EXPECT_EQ(amount("DZUL1_TOTAL"), m("50"));
        EXPECT_EQ(amount("D_TOTAL"), m("60"));
        messages.clear();
        set("DZUL1_NUMBER1", "10");
        set("DZUL1_PRICE1", "5");
        editor->ZUL2_CDS().emptyDataSet();
    }
    dialog.CancelBtn->click();
}

TEST_F(Application, TabSkipsTheSecondFloorEnterMovesOnAndCtrlDelDeletesAGoodsRow)
{
    addGoods(*editor, QStringLiteral("Стенд"), "20", "2");
    addGoods(*editor, QStringLiteral("Стіл"), "7.5", "1");
    TZULDogForm dialog(*editor);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.Number1DBEdit->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.Price1DBEdit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.User1DBEdit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.User2DBEdit) << "past the second floor";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), dialog.User2DBEdit);

    dialog.TovarDBGrid->setFocus();
    // Making the first row current decides what Ctrl+Del removes: the row worth 40 goes and 7.50
    // remains.
    editor->ZUL2_CDS().first();
    QTest::keyClick(dialog.TovarDBGrid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(editor->ZUL2_CDS().recordCount(), 1);
    EXPECT_EQ(dialog.ZUL_TovarTotalDBEdit->text(), QStringLiteral("7,50"));
    QTest::keyClick(dialog.TovarDBGrid, Qt::Key_Return);
    // Focus may sit on a child widget of the grid, so both the grid and its descendants are ruled
    // out.
    EXPECT_FALSE(dialog.TovarDBGrid->hasFocus() || dialog.TovarDBGrid->isAncestorOf(QApplication::focusWidget()))
        << "Enter moves on from the grid too";
    dialog.CancelBtn->click();
    // Cancelling brings back the row deleted by keyboard.
    EXPECT_EQ(editor->ZUL2_CDS().recordCount(), 2);
}

TEST_F(Application, TheEditorsButtonOpensTheDialogOnItsWorkingCopy)
{
    set("DZUL1_NUMBER1", "12");
    set("DZUL1_PRICE1", "100");
    set("DZUL1_REG", "50");
    // Installed before the click because the dialog runs modally inside it. The lambda returns a
    // value, so a fatal assertion cannot be used in it; a wrong dialog type is recorded and then
    // rejected by hand.
    testsupport::ScopedModalHandler ok([](QDialog* dialog) {
        auto* application = qobject_cast<TZULDogForm*>(dialog);
        EXPECT_NE(application, nullptr);
        if (!application)
            return int(QDialog::Rejected);
        EXPECT_EQ(application->windowTitle(), QStringLiteral("Сумма договору"));
        application->SaveBtn->click();
        return application->result();
    });
    editor->ZUL_SB->click();
    // 12 × 100 + 50 = 1250, with 20 percent tax 1500; the area becomes the contract's quantity.
    EXPECT_EQ(amount("D_TOTAL"), m("1500"));
    EXPECT_EQ(amount("D_TOV_NUM"), m("12"));
    // Leaving the quantity makes the goods carry the new total.
    editor->TotalDBEExit();
    // Fatal on purpose, since the checks below read the current goods line and mean nothing unless
    // exactly one exists.
    ASSERT_EQ(editor->Lines().recordCount(), 1);
    EXPECT_EQ(editor->Lines().fieldByName(QStringLiteral("DT_GRP")).asString(), QStringLiteral("АВТОМАТИЧНО"));
    EXPECT_EQ(editor->Lines().fieldByName(QStringLiteral("DT_NUMBER")).asMoney(), m("12"));
    EXPECT_EQ(amount("D_TOTAL"), m("1500"));
    EXPECT_EQ(amount("D_SUM2"), m("1100"));
}

} // namespace
