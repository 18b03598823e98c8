// The commands of the incoming tax-invoice journal.
#include "documents/documentcommands.h"

#include "data/dbdatamodule.h"
#include "forms/commandbinding.h"

namespace documents {

void bindNalogInCommands(ui::ActionList& actions, forms::Host& /*host*/, TDBDataModule& module)
{
    forms::bindRefresh(actions, u"RefreshNalogInAction", module, module.NalogInQuery, QStringLiteral("NIN_KEY_ID"));
}

} // namespace documents
