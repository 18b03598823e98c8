/*
 * Drives the dialog that takes an item from the goods list, turns one of its prices into a
 * document price and appends a line to an in-memory set. A test stands the list on an item, builds
 * a picker for a target query, picks a price or types figures, and then reads the edits or the
 * added line. The target query decides which set receives the line and which column prefix it
 * uses. Messages are answered from a queue, so an answer is put in before the call that shows the
 * message.
 */
#include "refbooks/refbookfixture.h"

#include "data/doctotals.h"
#include "platform/dataset/memorydataset.h"
#include "platform/text/locale.h"
#include "refbooks/selecttovarform.h"
#include "refbooks/selecttovarrules.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using types::Money;

// Money keeps four decimals: ten units have the raw value 100000, and raw 1 is 0.0001.
Money units(std::int64_t n) { return Money::fromUnits(n); }

// Gives every test two items, empty line sets and a decimal comma. The items are inserted before
// open(), and the line sets are built after it.
class GoodsPicker : public RefbookWindows {
protected:
    GoodsPicker()
    {
        // The three prices of this item serve different cases: 5 with factor 1, 120 with factor
        // 12, which gives 10 apiece, and 7 with factor 0, which cannot be divided.
        exec(QStringLiteral("INSERT INTO tovar (TV_SNAME, TV_LNAME, TV_UNIT, TV_GRP, TV_USER1, TV_USER2, TV_PRICE1, "
                            "TV_FACTOR1, TV_PRICE2, TV_FACTOR2, TV_PRICE3, TV_FACTOR3) VALUES ('Папір', 'Папір А4', "
                            "'пач', 'Канцтовари', 'білий', '80 г', 5, 1, 120, 12, 7, 0)"));
        exec(QStringLiteral("INSERT INTO tovar (TV_SNAME, TV_LNAME, TV_UNIT, TV_PRICE1, TV_FACTOR1) "
                            "VALUES ('Ручка', 'Ручка кулькова', 'шт', 100, 1)"));
        open();
        lines(*module->_DocTDataSet, QStringLiteral("SCHET_T"));
        lines(applicationLines, QStringLiteral("DOG_ZUL2"));
    }
    // The line set as an editor's working copy holds it: the line table's columns.
    void lines(dataset::MemoryDataSet& set, const QString& table)
    {
        // WHERE 1 = 0 brings the table's columns without any row. The set is closed and its old
        // definitions cleared before the new ones are copied, so the same set can take the shape
        // of another table. Calling this again also drops the lines already added.
        dataset::QueryDataSet shape(module->MainDatabase, module->MainTransaction);
        shape.setSql(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
        shape.open();
        set.close();
        set.clearFieldDefs();
        set.copyFieldDefs(shape);
        set.createDataSet();
    }
    // Builds a picker for the given target. Both rates are percentages, and the line set for
    // applications is passed in every time although only one target uses it.
    std::unique_ptr<TSelectTovarForm> picker(dataset::DataSet* target, Money vat = units(20), Money adTax = Money())
    {
        auto form = std::make_unique<TSelectTovarForm>(*module, host);
        form->TargetDocQuery = target;
        form->ApplicationLines = &applicationLines;
        form->Rates = {vat, adTax};
        return form;
    }
    // ASSERT_TRUE leaves only this helper, not the test that called it. After a failed locate the
    // test is marked as failed but carries on with whatever item the list stands on.
    void standOn(const char* shortName)
    {
        ASSERT_TRUE(module->TovarQuery->locate(QStringLiteral("TV_SNAME"), QString::fromUtf8(shortName)));
    }
    // The order is price, net, tax, total, and the expected lists in the tests follow it.
    QStringList shown(const TSelectTovarForm& form)
    {
        return {form.EditPrice->text(), form.EditTotalWithoutTax->text(), form.EditTax->text(),
                form.EditTotalWithTax->text()};
    }
    QString value(dataset::DataSet& set, const QString& column) { return set.fieldByName(column).asString(); }

    dataset::MemoryDataSet applicationLines;
    // The expected texts are written with a comma. As a member initialiser this takes effect
    // before the constructor body runs, so the data is opened under the same separator.
    text::ScopedLocale locale{[] {
        text::Locale l = text::Locale::current();
        l.decimalSeparator = u',';
        return l;
    }()};
};

TEST(GoodsPickerPrice, IsRoundedOnceHalfToEvenAndRefusesAZeroFactor)
{
    // The price is multiplied by the rate, divided by the factor and kept to four decimals. An
    // empty raw value stands for a refusal, which only the zero factor causes: 1 × 1 / 3 gives
    // 0.3333, that is raw 3333.
    struct Case {
        Money price;
        Money rate;
        std::int64_t factor;
        std::optional<std::int64_t> raw;
    };
    for (const Case& c : std::initializer_list<Case>{
             {units(120), units(1), 12, 100000},
             {units(5), units(8), 1, 400000},
             {units(1), units(1), 3, 3333},
             {Money::fromRaw(1), Money::fromRaw(5000), 1, 0}, // 0.00005 goes to the even 0
             {Money::fromRaw(3), Money::fromRaw(5000), 1, 2}, // 0.00015 to 0.0002
             {units(7), units(1), 0, std::nullopt}}) {
        const auto price = refbooks::pickedPrice(c.price, c.rate, c.factor);
        EXPECT_EQ(price ? std::optional(price->raw()) : std::nullopt, c.raw) << c.price.toString(4).toStdString();
    }
}

TEST_F(GoodsPicker, ThePriceButtonsAndTheAmountsShownAreTheLinesRecalculation)
{
    struct Case {
        const char* item;
        const char* kurs;
        int button;
        const char* quantity;
        Money vat;
        Money adTax;
        QStringList expected;
    };
    // Worked through, the first case is 120 / 12 = 10, times 3 = 30, plus 20% = 36. In the third,
    // the additional 5% has no edit of its own and appears only in the total: 100 + 20 + 5 = 125.
    // The last is 100 × 0.5 = 50, times 2.5 = 125, with 7% = 8.75 on top.
    const std::vector<Case> cases = {
        {"Папір", "1", 2, "3", units(20), Money(), {"10,0000", "30,0000", "6,0000", "36,0000"}},
        {"Папір", "8", 1, "1", units(20), Money(), {"40,0000", "40,0000", "8,0000", "48,0000"}},
        {"Ручка", "1", 1, "1", units(20), units(5), {"100,0000", "100,0000", "20,0000", "125,0000"}},
        {"Ручка", "0,5", 1, "2,5", units(7), Money(), {"50,0000", "125,0000", "8,7500", "133,7500"}},
    };
    for (const Case& c : cases) {
        standOn(c.item);
        auto form = picker(module->SchetQuery, c.vat, c.adTax);
        form->SetKurs(QString::fromUtf8(c.kurs));
        form->show();
        form->PickPrice(c.button);
        form->EditNumber->setText(QString::fromUtf8(c.quantity));
        // Called directly in place of moving the focus away. It recalculates the amounts from the
        // price and the quantity, and false would mean that the text was refused.
        ASSERT_TRUE(form->EditExit(form->EditNumber));
        EXPECT_EQ(shown(*form), c.expected) << c.item << " " << c.kurs;

        form->btnSelectClick();
        // The set is not emptied between the cases, so the reads below rely on it standing on the
        // line just added.
        dataset::MemoryDataSet& added = *module->_DocTDataSet;
        // The stored price and quantity go through the document's own recalculation with the same
        // rates. If the picker rounded in another order, the user would see amounts that differ
        // from those in the document.
        const data::DocLineAmounts line = data::recalcDocLine(
            {added.fieldByName(QStringLiteral("ST_PRICE")).asMoney(), added.fieldByName(QStringLiteral("ST_NUMBER")).asMoney()},
            {c.vat, c.adTax}, data::DocLineMode::Ordinary);
        EXPECT_EQ(line.net.toString(4, u','), form->EditTotalWithoutTax->text());
        EXPECT_EQ(line.vat->toString(4, u','), form->EditTax->text());
        EXPECT_EQ(line.total.toString(4, u','), form->EditTotalWithTax->text());
    }
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(GoodsPicker, AZeroFactorAndAWrongRateAreToldAndLeaveTheirFigures)
{
    standOn("Папір");
    auto form = picker(module->SchetQuery);
    form->show();
    form->EditPrice->setText(QStringLiteral("3,5"));
    messages.answer(ui::mrOk);
    // The third price has factor 0. The pick is given up with a message, and the price typed
    // earlier stays in the edit.
    form->PickPrice(3);
    EXPECT_EQ(messages.last().text, QStringLiteral("Помилка при розрахунку суми!"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("Помилка"));
    EXPECT_EQ(form->EditPrice->text(), QStringLiteral("3,5"));

    form->KursTEdit->setText(QStringLiteral("abc"));
    messages.answer(ui::mrOk);
    // A rate that is no number does not stop the pick. It is reset to 1 with a message, and the
    // price is then worked out with it: 5 × 1 / 1 = 5,0000.
    form->PickPrice(1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Невірний курс! Встановлений рівним 1!"));
    EXPECT_EQ(form->KursTEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(form->EditPrice->text(), QStringLiteral("5,0000"));
    EXPECT_EQ(messages.messages().size(), 2);
}

TEST_F(GoodsPicker, LeavingRulesFillEmptyEditsAndRefuseWrongText)
{
    standOn("Ручка");
    auto form = picker(module->SchetQuery);
    form->show();
    struct Case {
        QLineEdit* edit;
        const char* typed;
        bool accepted;
        const char* after;
        const char* message;
    };
    // An empty edit is filled with a default, 1 for the quantity and the rate and 0 for the price,
    // without a message. Text that is no number is refused and left as typed so the user can
    // correct it. The quantity and the price have slightly different wordings.
    for (const Case& c : {Case{form->EditNumber, "", true, "1", nullptr},
                          Case{form->KursTEdit, "", true, "1", nullptr},
                          Case{form->EditPrice, "", true, "0", nullptr},
                          Case{form->EditNumber, ",", false, ",", "Помилка у виразі. Перевірте число !"},
                          Case{form->EditPrice, "1,2,3", false, "1,2,3", "Помилка у виразі. Перевірте числа !"}}) {
        c.edit->setText(QString::fromUtf8(c.typed));
        if (c.message)
            messages.answer(ui::mrOk);
        EXPECT_EQ(form->EditExit(c.edit), c.accepted) << c.typed;
        EXPECT_EQ(c.edit->text(), QString::fromUtf8(c.after));
        if (c.message)
            EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
        // Puts a readable figure back, so that a wrong text left by one case cannot disturb the
        // next one.
        c.edit->setText(c.edit == form->EditPrice ? QStringLiteral("0") : QStringLiteral("1"));
    }
    form->EditPrice->setText(QStringLiteral("4"));
    form->EditNumber->setText(QStringLiteral("2"));
    // The net amount is derived, not entered: leaving the edit replaces 999 with 4 × 2 = 8.
    form->EditTotalWithoutTax->setText(QStringLiteral("999"));
    ASSERT_TRUE(form->EditExit(form->EditTotalWithoutTax));
    EXPECT_EQ(form->EditTotalWithoutTax->text(), QStringLiteral("8,0000")) << "a net typed by hand does not survive";
}

TEST_F(GoodsPicker, MovingToAnotherItemResetsAndTheSameItemTwiceGivesTwoLines)
{
    standOn("Папір");
    auto form = picker(module->SchetQuery);
    form->show();
    form->PickPrice(1);
    form->EditNumber->setText(QStringLiteral("4"));
    form->btnSelectClick();
    // The second click comes without moving the list, so it has to add a second line and not
    // change the first. The quantity of 4 is still in force afterwards.
    form->btnSelectClick();
    dataset::MemoryDataSet& added = *module->_DocTDataSet;
    EXPECT_EQ(TDBDataModule::CountRecords(&added), 2);
    EXPECT_EQ(value(added, QStringLiteral("ST_SNAME")), QStringLiteral("Папір"));
    EXPECT_EQ(value(added, QStringLiteral("ST_LNAME")), QStringLiteral("Папір А4"));
    EXPECT_EQ(value(added, QStringLiteral("ST_UNIT")), QStringLiteral("пач"));
    EXPECT_EQ(value(added, QStringLiteral("ST_GRP")), QStringLiteral("Канцтовари"));
    EXPECT_EQ(value(added, QStringLiteral("ST_USER2")), QStringLiteral("80 г"));
    EXPECT_EQ(added.fieldByName(QStringLiteral("ST_NUMBER")).asMoney(), units(4));

    // Moving the list while the picker is open clears the figures of the previous item. The price
    // becomes a plain "0", while the calculated amounts are written with four decimals.
    standOn("Ручка");
    EXPECT_EQ(shown(*form), (QStringList{"0", "0,0000", "0,0000", "0,0000"}));
    EXPECT_EQ(form->EditNumber->text(), QStringLiteral("1"));
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(GoodsPicker, AZeroAmountIsAddedOnlyWhenZeroSumsAreAllowed)
{
    standOn("Ручка");
    // The refused pass runs first and adds nothing, so the count of 1 in the second pass is that
    // pass's own line.
    for (const bool allowed : {false, true}) {
        module->AllowZeroSum = allowed;
        auto form = picker(module->SchetQuery);
        form->show();
        // 0.0001 × 0.4 = 0.00004, which rounds to zero at four decimals although neither figure is
        // zero. The check therefore has to look at the amount and not only at the typed price and
        // quantity.
        form->EditPrice->setText(QStringLiteral("0,0001"));
        form->EditNumber->setText(QStringLiteral("0,4"));
        ASSERT_TRUE(form->EditExit(form->EditNumber));
        if (!allowed)
            messages.answer(ui::mrOk);
        form->btnSelectClick();
        if (!allowed)
            EXPECT_EQ(messages.last().text,
                      QStringLiteral("Не вибраний товар! Виберіть потрібний и вкажіть ціну та кількість"));
        EXPECT_EQ(TDBDataModule::CountRecords(module->_DocTDataSet), allowed ? 1 : 0)
            << "0.0001 × 0.4 is 0 in the document as well";
    }
}

TEST_F(GoodsPicker, CtrlAndTheKeypadPlusAddWhatIsTypedWithoutLeavingTheEdit)
{
    standOn("Ручка");
    auto form = picker(module->SchetQuery);
    form->show();
    form->activateWindow();
    // Without an active window QApplication::focusWidget() returns null, so the focus check below
    // would fail whatever the form did.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->PickPrice(1);
    ASSERT_EQ(QApplication::focusWidget(), form->EditNumber);
    // The line must end up with exactly 7, so the digit has to replace what stood in the quantity
    // edit after the pick.
    QTest::keyClick(form->EditNumber, Qt::Key_7);
    // The edit keeps the focus here, so no leaving rule runs first. The shortcut itself has to
    // take over the typed 7 and recalculate: 7 × 100 = 700, plus 20% = 840.
    QTest::keyClick(form->EditNumber, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    ASSERT_EQ(TDBDataModule::CountRecords(module->_DocTDataSet), 1);
    EXPECT_EQ(module->_DocTDataSet->fieldByName(QStringLiteral("ST_NUMBER")).asMoney(), units(7));
    EXPECT_EQ(form->EditTotalWithTax->text(), QStringLiteral("840,0000"));
}

TEST_F(GoodsPicker, EachTargetTakesItsPrefixAndSet)
{
    struct Case {
        dataset::DataSet* query;
        const char* table;
        const char* prefix;
        bool application;
    };
    for (const Case& c : {Case{module->SchetQuery, "SCHET_T", "ST_", false},
                          Case{module->DogQuery, "DOG_T", "DT_", false},
                          Case{module->NalogQuery, "NALOG_T", "NT_", false},
                          Case{module->RashodQuery, "RASHOD_T", "RT_", false},
                          Case{module->DogZUL2_Query, "DOG_ZUL2", "DZUL2_", true}}) {
        dataset::MemoryDataSet& set = c.application ? applicationLines : *module->_DocTDataSet;
        // Four of the targets share one set, so it is rebuilt with the columns of the current
        // table before each case. This also empties it, which is why the expected count is 1 every
        // time.
        lines(set, QString::fromLatin1(c.table));
        standOn("Ручка");
        auto form = picker(c.query);
        form->show();
        form->PickPrice(1);
        form->btnSelectClick();
        ASSERT_EQ(TDBDataModule::CountRecords(&set), 1) << c.prefix;
        EXPECT_EQ(value(set, QString::fromLatin1(c.prefix) + QStringLiteral("SNAME")), QStringLiteral("Ручка"));
        EXPECT_EQ(set.fieldByName(QString::fromLatin1(c.prefix) + QStringLiteral("PRICE")).asMoney(), units(100));
    }
    // The firm list is not a document that takes goods lines. Choosing an item for such a target
    // has to end without a message.
    auto form = picker(module->FirmQuery);
    form->show();
    form->PickPrice(1);
    form->btnSelectClick();
    EXPECT_TRUE(messages.messages().isEmpty());
}

} // namespace
