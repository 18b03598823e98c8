// The commands of the counterparty journal.
#include "refbooks/refbookcommands.h"

#include "data/dbdatamodule.h"
#include "forms/commandbinding.h"
#include "forms/documentdeletes.h"
#include "forms/host.h"
#include "forms/selectedvalues.h"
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

// The firms go with their accounts, contact history and every document but payment orders, once
// the user agreed to the warning that lists those documents.
void deleteFirms(forms::Host& host, TDBDataModule& module)
{
    QString names;
    const data::KeyList keys = forms::selectedKeys(host, host.GridOfList(module.FirmQuery), QStringLiteral("F_KEY_ID"),
                                                   QStringLiteral("F_SNAME"), names);
    if (!keys.empty())
        forms::DeleteFirms(module, keys, names);
}

} // namespace

void bindFirmCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module)
{
    forms::bindRefresh(actions, u"RefreshFirmAction", module, module.FirmQuery, QStringLiteral("F_KEY_ID"));
    forms::bindCommand(actions, u"NewFirmAction", [&host, &module] { newFirm(host, module); });
    forms::bindCommand(actions, u"EditFirmAction", [&host, &module] { editFirm(host, module); });
    forms::bindCommand(actions, u"DeleteFirmAction", [&host, &module] { deleteFirms(host, module); });
}

} // namespace refbooks
