// The commands of the tax-invoice journal.
#include "documents/documentcommands.h"

#include "data/dbdatamodule.h"
#include "data/dockinds.h"
#include "forms/commandbinding.h"

namespace documents {

void bindNalogCommands(ui::ActionList& actions, forms::Host& /*host*/, TDBDataModule& module)
{
    forms::bindRefresh(actions, module, data::DocKind::Nalog);
}

} // namespace documents
