// The commands of the invoice journal.
#include "documents/documentcommands.h"

#include "data/dbdatamodule.h"
#include "forms/commandbinding.h"

namespace documents {

void bindSchetCommands(ui::ActionList& actions, forms::Host& /*host*/, TDBDataModule& module)
{
    forms::bindRefresh(actions, u"RefreshSchetAction", module, module.SchetQuery, QStringLiteral("S_KEY_ID"));
}

} // namespace documents
