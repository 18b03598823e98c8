// The commands of the waybill journal.
#include "documents/documentcommands.h"

#include "data/dbdatamodule.h"
#include "documents/editorcommands.h"
#include "documents/flagcommands.h"
#include "documents/rashodform.h"
#include "forms/commandbinding.h"

namespace documents {

// The editor commands receive TRashodForm as the window to open and InitNewRashod as the method
// that fills a new row. The refresh command is bound by kind, the status commands by the journal
// query and their action names.
void bindRashodCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module)
{
    bindEditorCommands<TRashodForm>(actions, host, module, data::DocKind::Rashod, &TRashodForm::InitNewRashod);
    forms::bindRefresh(actions, module, data::DocKind::Rashod);
    bindStatusCommands(actions, host, module, module.RashodQuery, "StatusRashodAction",
                       {"S1_RAction", "S2_RAction", "S3_RAction", "S4_RAction", "S5_RAction", "S6_RAction"});
}

} // namespace documents
