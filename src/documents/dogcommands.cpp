// The commands of the contract journal: new, edit, copy, delete and refresh.
#include "documents/documentcommands.h"

#include "data/dbdatamodule.h"
#include "data/dockinds.h"
#include "documents/dogform.h"
#include "documents/editorcommands.h"
#include "documents/flagcommands.h"
#include "forms/commandbinding.h"

namespace documents {

// The New, Edit, Copy and Delete handlers keep references to host and module, so both must outlive
// the actions.
void bindDogCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module)
{
    // Copy is bound too, since withCopy defaults to true. InitNewDog then runs after the stored
    // contract is loaded, so its defaults replace the loaded values; for New it runs on a fresh
    // document.
    bindEditorCommands<TDogForm>(actions, host, module, data::DocKind::Dog, &TDogForm::InitNewDog);
    forms::bindRefresh(actions, module, data::DocKind::Dog);
    bindPaidCommands(actions, host, module, module.DogQuery, {"Paid1DogAction", "P11_DAction", "P12_DAction", "D_PAID1", 1});
    bindPaidCommands(actions, host, module, module.DogQuery, {"Paid2DogAction", "P21_DAction", "P22_DAction", "D_PAID2", 2});
    bindStatusCommands(actions, host, module, module.DogQuery, "StatusDogAction",
                       {"S1_DAction", "S2_DAction", "S3_DAction", "S4_DAction", "S5_DAction", "S6_DAction"});
}

} // namespace documents
