// The commands of the outgoing-letter journal: new, edit, delete and refresh. A letter has no copy.
#include "documents/documentcommands.h"

#include "documents/editorcommands.h"
#include "documents/mailoutform.h"

namespace documents {

void bindMailOutCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module)
{
    bindEditorCommands<TMailOutForm>(actions, host, module, data::DocKind::MailOut, &TMailOutForm::InitNewMailOut,
                                     false);
    forms::bindRefresh(actions, module, data::DocKind::MailOut);
}

} // namespace documents
