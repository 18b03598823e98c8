// The commands of the payment-order journal.
#include "documents/documentcommands.h"

#include "data/dbdatamodule.h"
#include "data/dockinds.h"
#include "forms/commandbinding.h"

namespace documents {

void bindPDraftCommands(ui::ActionList& actions, forms::Host& /*host*/, TDBDataModule& module)
{
    forms::bindRefresh(actions, module, data::DocKind::PDraft);
}

} // namespace documents
