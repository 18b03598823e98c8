/*
 * Triggers the delete command of the firm list through its action and checks which tables are
 * emptied. The command is bound to the actions, the host and the module, and finds its grid
 * through the host, so all of these are set up before the trigger.
 */
#include "documents/documentsfixture.h"
#include "refbooks/refbookcommands.h"

#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/datagrid.h"
#include "support/fakehost.h"

namespace {

class FirmDeleteCommand : public DocumentsTest {};

TEST_F(FirmDeleteCommand, TheFirmGoesWithItsDocumentsButPaymentOrders)
{
    addInvoice(4, QStringLiteral("4"), 2);
    exec(QStringLiteral("INSERT INTO PDRAFT (P_KEY_ID, P_NUMBER, P_DDATE, P_TOTAL, P_COMP_ID) "
                        "VALUES (1, '1', '2024-05-01', 5, 1)"));
    auto module = create();
    testsupport::FakeHost host;
    ui::ActionList actions;
    for (const char* name : {"RefreshFirmAction", "NewFirmAction", "EditFirmAction", "DeleteFirmAction"})
        actions.add(QString::fromLatin1(name))->setEnabled(true);
    ui::DataGrid grid;
    grid.setDataSet(module->FirmQuery);
    host.grids[module->FirmQuery] = &grid;
    refbooks::bindFirmCommands(actions, host, *module);
    // The test selects no row in the grid, so the firm to delete is the one the query stands on.
    ASSERT_TRUE(module->FirmQuery->locate(QStringLiteral("F_KEY_ID"), db::Value(1)));

    // The first Yes agrees to lose the documents, the second confirms the firm by name.
    messages.answer(ui::mrYes).answer(ui::mrYes);
    actions.find(u"DeleteFirmAction")->trigger();
    ASSERT_EQ(messages.messages().size(), 2);
    EXPECT_TRUE(messages.messages()[0].text.endsWith(
        QStringLiteral("Стерти разом з документами? (залишаться лише плат. доручення)")));
    EXPECT_EQ(messages.last().text, QStringLiteral("Стерти фірми: Альфа?"));
    EXPECT_EQ(count(QStringLiteral("FIRM")), 1);
    // Counts cannot be negative, so a zero sum means both tables are empty.
    EXPECT_EQ(count(QStringLiteral("SCHET")) + count(QStringLiteral("SCHET_T")), 0);
    EXPECT_EQ(count(QStringLiteral("PDRAFT")), 1);
}

} // namespace
