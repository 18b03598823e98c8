// The command of the bank registry.
#include "refbooks/refbookcommands.h"

#include "forms/commandbinding.h"
#include "platform/ui/modal.h"
#include "refbooks/banksform.h"

#include <QApplication>

namespace refbooks {

void bindBankCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module)
{
    // The handler keeps references to host and module, so both must outlive the action list; the
    // form itself lives for one modal run.
    forms::bindCommand(actions, u"BanksAction", [&host, &module] {
        TBanksForm banks(module, host, QApplication::activeWindow());
        ui::runModal(&banks);
    });
}

} // namespace refbooks
