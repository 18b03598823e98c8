#pragma once

#include "platform/types/money.h"

#include <QChar>
#include <QString>

class QComboBox;
class QWidget;
class TDBDataModule;

namespace forms {
class Host;
}

namespace ui {
class ActionList;
}

// The commands of each document journal, bound by the main window once the data module exists;
// each journal's handlers live in its own file (schetcommands.cpp binds the invoice commands).
namespace documents {

void bindPDraftCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module);
void bindDogCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module);
void bindSchetCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module);
void bindRashodCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module);
void bindNalogCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module);
void bindVypiskaCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module);
void bindMailOutCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module);
void bindNalogInCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module);
// What the last command of "Документ на основі" asked: the kind about to be made ('s', 'r', 'n',
// 'v') and the amount chosen for it.
struct BasedOnChoice {
    QChar kind;
    types::Money sum;
};
// The seven commands of "Документ на основі" of the contract and invoice journals (and their two
// parent items): the master taken from the journal's current row, the amount asked in the sum
// chooser, the document made and shown.
void bindBasedOnCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module, BasedOnChoice& choice);
// "Параметри" (Properties<word>Action) of the seven journals that have it: the properties dialog
// on the journal's current document.
void bindPropertiesCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module);

// The kind combos beside the firm, contract and invoice grids, whose items and choice the
// subordinate-documents window takes.
struct SlaveDocsCombos {
    const QComboBox* firm;
    const QComboBox* dog;
    const QComboBox* schet;
};
void bindSlaveDocsCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module,
                           const SlaveDocsCombos& combos);
// From an editor: the documents of the firm for viewing only, the kind word chosen.
void ShowFirmSlaveDocs(forms::Host& host, TDBDataModule& module, int firmKey, const QString& kindWord,
                       QWidget* parent);

} // namespace documents
