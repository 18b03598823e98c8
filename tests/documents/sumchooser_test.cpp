/*
 * Checks the window that offers the sums a document based on a contract or an invoice can take as
 * its amount, and the totals behind those sums. A test stores documents linked to the master by
 * SQL, then either builds the form and reads its rows, or runs ChooseBasedOnSum with a modal
 * handler that presses keys or clicks in the grid. The rows start with the master's own sums; a
 * remainder and a sum follow for each kind of derived document, the remainder being the master's
 * total less that sum.
 */
#include "documents/sumchooser.h"
#include "documentsfixture.h"

#include "data/derivedtotals.h"
#include "platform/text/locale.h"
#include "support/modalhandler.h"

#include <QTableWidget>
#include <QTest>

namespace {

using documents::BasedOnMasterKind;
using documents::SumChooserMaster;
using types::Money;

// Takes a point as the decimal sign even under the Ukrainian locale, and expects valid text, since
// the parsed optional is unwrapped directly.
Money money(const char* text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// Contract 7 and invoice 5 of firm 1, and what is made from them.
class SumChooser : public DocumentsTest {
protected:
    SumChooser() { addOwnFirm(2, QStringLiteral("Інша")); }

    // A document of the table made from the master (its link column given), of the own firm.
    void addDerived(const QString& table, const QString& prefix, const QString& link, int master, double total,
                    int ownFirm = 1, const QString& date = QStringLiteral("2024-05-02"))
    {
        // The link column is passed apart from the prefix, since a statement can hang from a
        // contract by V_DOG_KEY or from an invoice by V_SCHET_KEY, and equal key numbers there
        // mean different masters.
        exec(QStringLiteral("INSERT INTO %1 (%2MY_COMP, %2NUMBER, %2DDATE, %2COMP_ID, %2TOTAL, %3) "
                            "VALUES (:M, 'X', :D, 1, :T, :K)")
                 .arg(table, prefix, link),
             {{"M", ownFirm}, {"D", date}, {"T", total}, {"K", master}});
    }
    void addContractInvoice(double total, int ownFirm = 1)
    {
        addDerived(QStringLiteral("SCHET"), QStringLiteral("S_"), QStringLiteral("S_DOG_KEY"), 7, total, ownFirm);
    }

    static SumChooserMaster contract(const char* total, const char* sum1 = nullptr, const char* sum2 = nullptr)
    {
        // A sum left out stays nullopt and not zero: its row is shown blank, yet choosing it gives
        // 0.
        SumChooserMaster master{BasedOnMasterKind::Dog, 7, money(total), std::nullopt, std::nullopt};
        if (sum1)
            master.sum1 = money(sum1);
        if (sum2)
            master.sum2 = money(sum2);
        return master;
    }

    // Each row as "description|shown amount", a remainder marked "*".
    static QStringList shown(const TSelectSumDocBasedForm& form)
    {
        QStringList rows;
        for (int row = 0; row < form.StringGrid1->rowCount(); ++row)
            rows << form.StringGrid1->item(row, 0)->text() + u'|' + form.StringGrid1->item(row, 1)->text() +
                        (form.Rows()[size_t(row)].remainder ? QStringLiteral("*") : QString());
        return rows;
    }

    // The chooser run as the user runs it: the keys pressed on the grid once it shows.
    std::optional<Money> choose(const SumChooserMaster& master, const std::function<void(QTableWidget*)>& user)
    {
        testsupport::ScopedModalHandler modal([&user](QDialog* dialog) {
            // The handler stands in for the modal loop, so it shows the dialog itself; key presses
            // and click positions need a visible grid. What they leave in result() is handed back
            // as the outcome.
            dialog->show();
            auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
            EXPECT_EQ(grid->currentRow(), 0) << "the master's total is selected at opening";
            user(grid);
            return dialog->result();
        });
        return documents::ChooseBasedOnSum(nullptr, *module, master, u's');
    }

    // Row 0 is selected at opening, so the count of Down presses is the number of the row chosen.
    static void press(QTableWidget* grid, int downs, Qt::Key key)
    {
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, key);
    }

    std::unique_ptr<TDBDataModule> module = create();
    text::ScopedLocale locale{text::Locale::ukrainian()};
};

TEST_F(SumChooser, AContractsRowsGiveItsSumsAndWhatItsDocumentsLeave)
{
    addContractInvoice(300);
    addContractInvoice(200);
    addDerived(QStringLiteral("RASHOD"), QStringLiteral("R_"), QStringLiteral("R_DOG_KEY"), 7, 1200.5);
    addDerived(QStringLiteral("NALOG"), QStringLiteral("N_"), QStringLiteral("N_DOG_KEY"), 7, 100);
    addDerived(QStringLiteral("SCHET"), QStringLiteral("S_"), QStringLiteral("S_DOG_KEY"), 8, 999); // another contract
    TSelectSumDocBasedForm form(*module, contract("1000", "300", "1234567.89"), u'v');
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Сума для документу на основі (виписка)"));
    // The invoices give 300 + 200 = 500 and leave 1000 - 500 = 500. The waybills give 1200.50, so
    // their remainder goes below zero, to -200.50. The first and second sums do not enter the
    // remainders, and a kind without documents gives 0 and leaves the full total.
    EXPECT_EQ(shown(form), (QStringList{
                               "Сума договору|1\u00a0000,00",
                               "Перша сума|300,00",
                               "Друга сума|1\u00a0234\u00a0567,89",
                               "Залишок по рахункам|500,00*",
                               "Сума рахунків|500,00",
                               "Залишок по видатковим|-200,50*",
                               "Сума видаткових|1\u00a0200,50",
                               "Залишок по податковим|900,00*",
                               "Сума податкових|100,00",
                               "Залишок по випискам|1\u00a0000,00*",
                               "Сума виписок|0,00",
                           }));
    const auto header = [&form](int column) { return form.StringGrid1->horizontalHeaderItem(column)->text(); };
    EXPECT_EQ(header(0), QStringLiteral("ОПИС СУМИ"));
    EXPECT_EQ(header(1), QStringLiteral("СУМА"));
}

TEST_F(SumChooser, AnInvoicesEightRowsCountWhatWasMadeFromItAlone)
{
    addInvoice(5, QStringLiteral("Р-5"));
    addDerived(QStringLiteral("RASHOD"), QStringLiteral("R_"), QStringLiteral("R_SCHET_KEY"), 5, 40);
    addDerived(QStringLiteral("VYPISKA"), QStringLiteral("V_"), QStringLiteral("V_SCHET_KEY"), 5, 60);
    addDerived(QStringLiteral("VYPISKA"), QStringLiteral("V_"), QStringLiteral("V_DOG_KEY"), 5, 1000); // of contract 5
    TSelectSumDocBasedForm form(*module, {BasedOnMasterKind::Schet, 5, money("100"), std::nullopt, std::nullopt},
                                u'r');
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Сума для документу на основі (видаткова/акт)"));
    // The statement of contract 5 shares the number 5 with the invoice but is linked by another
    // column, so statements give 60 and leave 100 - 60 = 40. The rows for invoices and for the
    // first and second sums do not appear here.
    EXPECT_EQ(shown(form), (QStringList{"Сума рахунку|100,00", "Залишок по видатковим|60,00*",
                                        "Сума видаткових|40,00", "Залишок по податковим|100,00*",
                                        "Сума податкових|0,00", "Залишок по випискам|40,00*", "Сума виписок|60,00"}));
}

TEST_F(SumChooser, EveryDocumentOfTheMasterCountsWhateverItsOwnFirmStatusOrDate)
{
    addContractInvoice(0.1);
    addContractInvoice(0.2, 2);
    addDerived(QStringLiteral("SCHET"), QStringLiteral("S_"), QStringLiteral("S_DOG_KEY"), 7, 0.3, 1,
               QStringLiteral("2001-01-01"));
    // The limit of 0.15 reaches just the invoice of 0.1, so the three differ from a plain one by
    // status, by own firm and by date.
    exec(QStringLiteral("UPDATE SCHET SET S_ACTIVE = 0, S_PAID = 1 WHERE S_TOTAL < 0.15"));
    const Money sum = data::derivedDocumentsTotal(*module, data::DocKind::Dog, 7, data::DocKind::Schet);
    EXPECT_EQ(sum, money("0.6")) << "added in fixed point, not as 0.1 + 0.2 + 0.3 in doubles";
    EXPECT_EQ(data::derivedDocumentsTotal(*module, data::DocKind::Dog, 7, data::DocKind::Vypiska), Money());
}

TEST_F(SumChooser, TheChosenRowsOwnAmountComesBackExactly)
{
    addContractInvoice(700);
    addContractInvoice(500);
    const SumChooserMaster master = contract("1234567.89", "300");
    // The invoices come to 1200, so row 3 is 1234567.89 - 1200 = 1233367.89. A chosen nullopt
    // means that nothing was picked, which differs from picking an amount of 0.
    const struct {
        const char* what;
        int downs;
        Qt::Key key;
        std::optional<Money> chosen;
    } cases[] = {
        {"Enter at once: the total, thousands and all", 0, Qt::Key_Return, money("1234567.89")},
        {"the keypad's Enter", 1, Qt::Key_Enter, money("300")},
        {"an empty second sum is 0", 2, Qt::Key_Return, Money()},
        {"the remainder after the invoices", 3, Qt::Key_Return, money("1233367.89")},
        {"Esc makes nothing", 1, Qt::Key_Escape, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(choose(master, [&c](QTableWidget* grid) { press(grid, c.downs, c.key); }), c.chosen);
    }

    // 1000 - 1200 = -200: a remainder below zero can be chosen and keeps its sign.
    const std::optional<Money> negative = choose(contract("1000"), [](QTableWidget* grid) { press(grid, 3, Qt::Key_Return); });
    EXPECT_EQ(negative, money("-200"));
    const std::optional<Money> clicked = choose(master, [](QTableWidget* grid) {
        // Item rectangles are in the viewport's coordinates, so the clicks go to the viewport and
        // not to the grid. Row 4 is the invoices' sum, while row 0 is still selected from the
        // opening.
        const QPoint sum = grid->visualItemRect(grid->item(4, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, sum); // a double click's first press
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, sum);
    });
    EXPECT_EQ(clicked, money("1200")) << "a double click chooses the row clicked";
}

TEST_F(SumChooser, ZeroesAreGreyRemaindersSkyBlueAndTealWhenSelectedEmptyAmountsBlank)
{
    addContractInvoice(300);
    TSelectSumDocBasedForm form(*module, contract("1000"), u's');
    form.show();
    QTableWidget* grid = form.StringGrid1;
    EXPECT_EQ(grid->item(2, 1)->text(), QString()) << "the empty second sum";
    grid->setCurrentCell(3, 0); // "Залишок по рахункам"
    // The picture is a snapshot, so the selection has to be set before it; the colour checks below
    // read this one image.
    const QImage image = grid->viewport()->grab().toImage();
    // Samples one pixel in from the lower left corner, away from the text, to get the background.
    // Cell rectangles match the image's pixels when the device pixel ratio is 1.
    const auto at = [&](int row, int column) {
        const QRect cell = grid->visualItemRect(grid->item(row, column));
        return image.pixelColor(cell.left() + 1, cell.bottom() - 1);
    };
    // Looks for one pixel of exactly that colour. Smoothed edges blend with the background, so a
    // text is found by a pixel drawn at full strength.
    const auto hasInk = [&](int row, int column, const QColor& ink) {
        const QRect cell = grid->visualItemRect(grid->item(row, column));
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                if (image.pixelColor(x, y) == ink)
                    return true;
        return false;
    };
    const QPalette palette = grid->palette();
    const struct {
        int row;
        QColor background;
    } backgrounds[] = {
        {0, palette.color(QPalette::Base)},
        {3, QColor(0, 128, 128)},
        {5, QColor(166, 202, 240)},
        {4, palette.color(QPalette::Base)},
    };
    for (const auto& b : backgrounds)
        for (int column : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "row " << b.row << " column " << column);
            EXPECT_EQ(at(b.row, column), b.background);
        }
    const QColor grey = palette.color(QPalette::Disabled, QPalette::Text);
    // If the palette gave both texts one colour, the checks below could not tell a greyed zero
    // from a normal amount.
    ASSERT_NE(grey, palette.color(QPalette::Text));
    EXPECT_TRUE(hasInk(10, 1, grey)) << "\"Сума виписок\" 0,00";
    EXPECT_FALSE(hasInk(10, 1, palette.color(QPalette::Text)));
    EXPECT_TRUE(hasInk(9, 1, palette.color(QPalette::Text))) << "\"Залишок по випискам\" 1 000,00";
    EXPECT_FALSE(hasInk(2, 1, grey)) << "an empty amount draws nothing";
    EXPECT_FALSE(hasInk(2, 1, palette.color(QPalette::Text)));
}

} // namespace
