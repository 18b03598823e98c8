// The commands of the bank-statement journal: edit, delete and refresh. Statements are made only
// from a contract or an invoice, so the journal has no new or copy.
#include "documents/documentcommands.h"

#include "documents/editorcommands.h"
#include "documents/vypiskaform.h"

namespace documents {

void bindVypiskaCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module)
{
    bindEditAndDeleteCommands<TVypiskaForm>(actions, host, module, data::DocKind::Vypiska);
    forms::bindRefresh(actions, module, data::DocKind::Vypiska);
}

} // namespace documents
