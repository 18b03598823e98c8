#pragma once

class TDBDataModule;

namespace forms {
class Host;
}

namespace ui {
class ActionList;
}

// The commands of the reference books, bound by the main window once the data module exists;
// each book's handlers live in its own file (firmcommands.cpp binds the counterparty commands).
namespace refbooks {

void bindFirmCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module);
void bindBankCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module);
void bindMyFirmCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module);
// The own-firm book as its command opens it: the journals' positions kept, the card loaded.
void runMyFirmBook(forms::Host& host, TDBDataModule& module);

} // namespace refbooks
