// The commands of the incoming tax-invoice journal: new, edit, delete (there is no copy) and refresh.
#include "documents/documentcommands.h"

#include "documents/editorcommands.h"
#include "documents/naloginform.h"

namespace documents {

void bindNalogInCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module)
{
    bindEditorCommands<TNalogInForm>(actions, host, module, data::DocKind::NalogIn, &TNalogInForm::InitNewNalogIn,
                                     false);
    forms::bindRefresh(actions, module, data::DocKind::NalogIn);
}

} // namespace documents
