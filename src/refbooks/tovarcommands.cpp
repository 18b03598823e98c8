// The command of the goods catalogue.
#include "refbooks/refbookcommands.h"

#include "forms/commandbinding.h"
#include "platform/ui/modal.h"
#include "refbooks/tovarform.h"

#include <QApplication>

namespace refbooks {

void showTovarBook(forms::Host& host, TDBDataModule& module)
{
    TTovarForm book(module, host, QApplication::activeWindow());
    // The constructor reopens the goods with no scroll handler set, so the panel does not show the
    // current row yet and has to be loaded once by hand.
    book.LoadTovarRecord();
    ui::runModal(&book);
}

void bindTovarCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module)
{
    forms::bindCommand(actions, u"TovaryAction", [&host, &module] { showTovarBook(host, module); });
}

} // namespace refbooks
