// The commands that make a document from the current contract or invoice: the kind chosen from
// "Документ на основі", the amount in the sum chooser, then the creator.
#include "documents/documentcommands.h"

#include "data/dbdatamodule.h"
#include "data/listqueries.h"
#include "documents/basedon.h"
#include "documents/sumchooser.h"
#include "forms/commandbinding.h"
#include "forms/host.h"
#include "platform/ui/datagrid.h"

namespace documents {

void bindBasedOnCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module, BasedOnChoice& choice)
{
    // The parents of the kinds' menus do nothing themselves.
    for (const char* parent : {"NewDogDocAction", "NewSchetDocAction"})
        forms::bindCommand(actions, parent, [] {});
    for (const BasedOnMember& member : basedOnMembers())
        forms::bindCommand(actions, member.action, [&host, &module, &choice, &member] {
            const BasedOnMaster master = TakeMasterSnapshot(module, member.master);
            choice.kind = member.letter;
            const std::optional<types::Money> sum =
                ChooseBasedOnSum(host.GridOfList(data::journalQuery(module, member.master)), module,
                                 ChooserMasterOf(master), member.letter);
            if (!sum)
                return;
            choice.sum = *sum;
            NewBasedOn(host, module, member, master, *sum);
        });
}

} // namespace documents
