// The commands of the counterparty journal.
#include "refbooks/refbookcommands.h"

#include "data/dbdatamodule.h"
#include "forms/commandbinding.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/modal.h"
#include "refbooks/firmsform.h"

#include <QApplication>
#include <QLineEdit>

namespace refbooks {

namespace {

void newFirm(forms::Host& host, TDBDataModule& module)
{
    TFirmsForm card(module, host, QApplication::activeWindow());
    card.IsNew = 1;
    card.ClearFirmCard();
    module.FirmHisQuery->close();
    module.FirmBankQuery->close();
    card.UpdateActions();
    card.SNameEdit->setFocus();
    ui::runModal(&card);
}

void editFirm(forms::Host& host, TDBDataModule& module)
{
    TFirmsForm card(module, host, QApplication::activeWindow());
    card.IsNew = 0;
    module.ReopenDataSet(true, module.FirmBankQuery);
    module.ReopenDataSet(true, module.FirmHisQuery);
    card.LoadFirmRecord();
    ui::runModal(&card);
}

} // namespace

void bindFirmCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module)
{
    forms::bindRefresh(actions, u"RefreshFirmAction", module, module.FirmQuery, QStringLiteral("F_KEY_ID"));
    forms::bindCommand(actions, u"NewFirmAction", [&host, &module] { newFirm(host, module); });
    forms::bindCommand(actions, u"EditFirmAction", [&host, &module] { editFirm(host, module); });
}

} // namespace refbooks
