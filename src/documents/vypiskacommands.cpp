// The commands of the bank-statement journal.
#include "documents/documentcommands.h"

#include "data/dbdatamodule.h"
#include "data/dockinds.h"
#include "forms/commandbinding.h"

namespace documents {

void bindVypiskaCommands(ui::ActionList& actions, forms::Host& /*host*/, TDBDataModule& module)
{
    forms::bindRefresh(actions, module, data::DocKind::Vypiska);
}

} // namespace documents
