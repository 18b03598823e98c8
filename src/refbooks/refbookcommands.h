#pragma once

class TDBDataModule;

namespace forms {
class Host;
}

namespace ui {
class ActionList;
}

namespace db {
class Value;
}

// The commands of the reference books, bound by the main window once the data module exists;
// each book's handlers live in its own file (firmcommands.cpp binds the counterparty commands).
namespace refbooks {

void bindFirmCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module);
// GetFirm<Kind>Action of every document journal: the card of the current document's firm.
void bindDocumentFirmCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module);
// The counterparty card on that firm, the firm journal moved to it first: the card's modal result,
// or ui::mrNone and no card when no firm has that key. As the editors' chooser the card's close
// button picks the firm and ends with ui::mrOk (the journal then stands on the picked firm).
int openFirmCard(forms::Host& host, TDBDataModule& module, const db::Value& firmKey, bool chooser = false);
void bindBankCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module);
void bindMyFirmCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module);
// The own-firm book as its command opens it: the journals' positions kept, the card loaded.
void runMyFirmBook(forms::Host& host, TDBDataModule& module);
void bindTovarCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module);

// The journals' Find commands: the advanced search beside the main window over their lists.
void bindSearchCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module);

// The goods catalogue, a new book each time, run modally.
void showTovarBook(forms::Host& host, TDBDataModule& module);

} // namespace refbooks
