// The commands of the bank-statement journal.
#include "documents/documentcommands.h"

#include "data/dbdatamodule.h"
#include "forms/commandbinding.h"

namespace documents {

void bindVypiskaCommands(ui::ActionList& actions, forms::Host& /*host*/, TDBDataModule& module)
{
    forms::bindRefresh(actions, u"RefreshVypiskaAction", module, module.VypiskaQuery, QStringLiteral("V_KEY_ID"));
}

} // namespace documents
