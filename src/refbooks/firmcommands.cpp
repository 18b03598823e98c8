// The commands of the counterparty journal.
#include "refbooks/refbookcommands.h"

#include "data/dbdatamodule.h"
#include "forms/commandbinding.h"

namespace refbooks {

void bindFirmCommands(ui::ActionList& actions, forms::Host& /*host*/, TDBDataModule& module)
{
    forms::bindRefresh(actions, u"RefreshFirmAction", module, module.FirmQuery, QStringLiteral("F_KEY_ID"));
}

} // namespace refbooks
