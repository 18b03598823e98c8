// The journals' "Розширений пошук" commands: the advanced search beside the main window over the
// journal's list.
#include "data/dbdatamodule.h"
#include "forms/commandbinding.h"
#include "forms/host.h"
#include "refbooks/refbookcommands.h"

namespace refbooks {

// The nine journals only; the goods list has no command here. host and module are captured by
// reference, so both must outlive the actions bound to them.
void bindSearchCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module)
{
    // Member pointers rather than the datasets themselves: module.*list is evaluated each time a
    // command runs, so the command gets whatever dataset the module holds at that moment.
    const std::pair<const char*, dataset::QueryDataSet* TDBDataModule::*> commands[] = {
        {"FindFirmAction", &TDBDataModule::FirmQuery},       {"FindPDraftAction", &TDBDataModule::PDraftQuery},
        {"FindDogAction", &TDBDataModule::DogQuery},         {"FindSchetAction", &TDBDataModule::SchetQuery},
        {"FindRashodAction", &TDBDataModule::RashodQuery},   {"FindNalogAction", &TDBDataModule::NalogQuery},
        {"FindVypiskaAction", &TDBDataModule::VypiskaQuery}, {"FindMailOutAction", &TDBDataModule::MailOutQuery},
        {"FindNalogInAction", &TDBDataModule::NalogInQuery},
    };
    for (const auto& [name, list] : commands)
        forms::bindCommand(actions, QLatin1String(name), [&host, &module, list] { host.ShowAdvancedSearch(module.*list); });
}

} // namespace refbooks
