// The commands of the waybill journal.
#include "documents/documentcommands.h"

#include "documents/editorcommands.h"
#include "documents/rashodform.h"

namespace documents {

void bindRashodCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module)
{
    bindEditorCommands<TRashodForm>(actions, host, module, data::DocKind::Rashod, &TRashodForm::InitNewRashod);
    forms::bindRefresh(actions, module, data::DocKind::Rashod);
    forms::showTodayAsCaption(actions, u"S6_RAction");
}

} // namespace documents
