// The commands of the invoice journal: new, edit, copy, delete and refresh.
#include "documents/documentcommands.h"

#include "data/dbdatamodule.h"
#include "documents/editorcommands.h"
#include "documents/flagcommands.h"
#include "documents/schetform.h"

namespace documents {

void bindSchetCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module)
{
    bindEditorCommands<TSchetForm>(actions, host, module, data::DocKind::Schet, &TSchetForm::InitNewSchet);
    forms::bindRefresh(actions, u"RefreshSchetAction", module, module.SchetQuery, QStringLiteral("S_KEY_ID"));
    bindPaidCommands(actions, host, module, module.SchetQuery, {"PaidSchetAction", "P1_SAction", "P2_SAction", "S_PAID", 0});
}

} // namespace documents
