// The commands of the waybill journal.
#include "documents/documentcommands.h"

#include "data/dbdatamodule.h"
#include "data/dockinds.h"
#include "forms/commandbinding.h"

namespace documents {

void bindRashodCommands(ui::ActionList& actions, forms::Host& /*host*/, TDBDataModule& module)
{
    forms::bindRefresh(actions, module, data::DocKind::Rashod);
    forms::showTodayAsCaption(actions, u"S6_RAction");
}

} // namespace documents
