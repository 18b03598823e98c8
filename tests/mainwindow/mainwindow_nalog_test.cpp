/*
 * Checks when the command for correcting a tax invoice is enabled: with exactly one invoice
 * chosen, and only if that invoice does not itself correct another. The test moves the cursor and
 * the selection, calls UpdateActions after each change and reads the action's state, then checks
 * the toolbar button whose menu holds the command.
 */
#include "mainwindowfixture.h"

#include "platform/ui/actionbutton.h"
#include "platform/ui/datagrid.h"

#include <QItemSelectionModel>
#include <QMenu>

using namespace mainwindow;

TEST_F(MainWindowTest, TheCorrectionCommandIsOfferedOnOneTaxInvoiceThatCorrectsNone)
{
    addFirm(1, QStringLiteral("Альфа"));
    open(NalogTab);
    form->UpdateActions();
    ui::Action* correction = form->Action(u"NewNalogKoregAction");
    EXPECT_TRUE(correction->isVisible());
    EXPECT_FALSE(correction->isEnabled()) << "the journal is empty";

    // An empty corrected key is read as 0.
    const std::pair<int, const char*> invoices[] = {{1, "NULL"}, {2, "0"}, {3, "1"}};
    for (const auto& [key, corrects] : invoices)
        exec(QStringLiteral("INSERT INTO NALOG (N_KEY_ID, N_MY_COMP, N_DDATE, N_NUMBER, N_COMP_ID, N_K_NALOG_KEY) "
                            "VALUES (%1, 1, '2024-02-01', '%1', 1, %2)")
                 .arg(key)
                 .arg(QLatin1String(corrects)));
    // The rows were inserted past the open list, which shows them only after a refresh.
    form->Action(u"RefreshNalogAction")->trigger();
    const std::pair<int, bool> cases[] = {{1, true}, {2, true}, {3, false}};
    for (const auto& [key, offered] : cases) {
        ASSERT_TRUE(module->NalogQuery->locate(QStringLiteral("N_KEY_ID"), db::Value(key)));
        form->UpdateActions();
        EXPECT_EQ(correction->isEnabled(), offered) << key;
    }

    // Two selected: none.
    ASSERT_TRUE(module->NalogQuery->locate(QStringLiteral("N_KEY_ID"), db::Value(1)));
    ui::DataGrid* grid = form->DBGridNalog();
    grid->setMultiSelect(true);
    for (int row : {0, 1})
        grid->selectionModel()->select(grid->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    form->UpdateActions();
    EXPECT_FALSE(correction->isEnabled());
    // Without a selection the current invoice counts again.
    grid->selectionModel()->clearSelection();
    form->UpdateActions();
    EXPECT_TRUE(correction->isEnabled());

    // The toolbar's "Документ на основі" opens its menu on a click.
    ui::ActionButton* button = form->findChild<ui::ActionButton*>(QStringLiteral("NewDocBasedOnTB"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->action()->objectName(), QStringLiteral("NewNalogDocAction"));
    EXPECT_EQ(button->action()->text(), QStringLiteral("Документ на основі"));
    // The form is never shown here, so isVisible() would be false for any child; isVisibleTo asks
    // whether the button would appear along with the form.
    EXPECT_TRUE(button->isVisibleTo(form.get()));
    EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
    ASSERT_TRUE(button->dropDownMenu());
    EXPECT_TRUE(button->dropDownMenu()->actions().contains(correction));
}
