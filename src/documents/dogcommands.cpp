// The commands of the contract journal.
#include "documents/documentcommands.h"

#include "data/dbdatamodule.h"
#include "forms/commandbinding.h"

namespace documents {

void bindDogCommands(ui::ActionList& actions, forms::Host& /*host*/, TDBDataModule& module)
{
    forms::bindRefresh(actions, u"RefreshDogAction", module, module.DogQuery, QStringLiteral("D_KEY_ID"));
    forms::showTodayAsCaption(actions, u"S6_DAction");
}

} // namespace documents
