#pragma once

#include "data/dockinds.h"

class TDBDataModule;

namespace forms {
class Host;
}
namespace ui {
class ActionList;
}

namespace printing {

// The commands that print a contract, an invoice, a waybill or act, a tax invoice and a
// contract's exhibition application through the own firm's templates.
void bindPrintCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module);

// The template list of the current own firm for the kind (a correction's kind for a correcting
// tax invoice), standing on the document's template, else on its first.
void openTemplateList(TDBDataModule& module, data::DocKind kind, bool correction, int templateKey);

// Prints the current document of the kind's journal through the dialog.
void printCurrentDocument(TDBDataModule& module, forms::Host& host, data::DocKind kind, bool application);

} // namespace printing
