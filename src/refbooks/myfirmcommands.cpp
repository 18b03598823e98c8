// The command of the own-firm book (also run by clicks on the own-firm panel of the status bar).
#include "refbooks/refbookcommands.h"

#include "data/dbdatamodule.h"
#include "forms/commandbinding.h"
#include "platform/ui/modal.h"
#include "refbooks/myfirmform.h"

#include <QApplication>

namespace refbooks {

void runMyFirmBook(forms::Host& host, TDBDataModule& module)
{
    module.SaveLastPositions();
    TMyFirmForm book(module, host, QApplication::activeWindow());
    book.LoadMyFirmRecord();
    ui::runModal(&book);
}

void bindMyFirmCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module)
{
    forms::bindCommand(actions, u"MyFirmAction", [&host, &module] { runMyFirmBook(host, module); });
}

} // namespace refbooks
