// The commands of the outgoing-letter journal.
#include "documents/documentcommands.h"

#include "data/dbdatamodule.h"
#include "data/dockinds.h"
#include "forms/commandbinding.h"

namespace documents {

void bindMailOutCommands(ui::ActionList& actions, forms::Host& /*host*/, TDBDataModule& module)
{
    forms::bindRefresh(actions, module, data::DocKind::MailOut);
}

} // namespace documents
