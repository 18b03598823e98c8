// The commands of the tax-invoice journal.
#include "documents/documentcommands.h"

#include "data/dbdatamodule.h"
#include "forms/commandbinding.h"

namespace documents {

void bindNalogCommands(ui::ActionList& actions, forms::Host& /*host*/, TDBDataModule& module)
{
    forms::bindRefresh(actions, u"RefreshNalogAction", module, module.NalogQuery, QStringLiteral("N_KEY_ID"));
}

} // namespace documents
