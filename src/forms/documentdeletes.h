#pragma once

#include "data/documentdeletion.h"

#include <QString>

class TDBDataModule;

// The journals' deletes, as the journal commands and the subordinate-documents window run them.
// A write that fails is reported once and passes on marked as reported: the command ends and
// the list is not reopened.
namespace forms {

// "В програмі є документи, що посилаються на <what>, які намагаєтесь стерти. ..." up to the
// list and its full stop: the opening of the delete warnings and the firms' dependent-documents
// message.
QString dependentDocumentsText(const QString& what, int count, const QString& list);

// Contracts and invoices: when documents refer to them, the warning that lists them and says
// they go too; true when nothing refers to them or the user agreed. Other kinds: true.
bool ConfirmDeleteWithDependents(TDBDataModule& module, data::DocKind kind, const data::KeyList& keys);

// "Відновлення буде неможливе! ..." and, on Yes, the documents (with their lines and, for
// contracts and invoices, the documents that refer to them) in one write; the journal is reopened
// on the key one less than that of the row it stood on. False when the user said No.
bool DeleteDocuments(TDBDataModule& module, data::DocKind kind, const data::KeyList& keys);

// The journal command: the dependents' warning, then the confirmed delete.
bool DeleteDocumentsCommand(TDBDataModule& module, data::DocKind kind, const data::KeyList& keys);

bool DeletePDrafts(TDBDataModule& module, const data::KeyList& keys);
bool DeleteDogs(TDBDataModule& module, const data::KeyList& keys);
bool DeleteSchets(TDBDataModule& module, const data::KeyList& keys);
bool DeleteRashods(TDBDataModule& module, const data::KeyList& keys);
bool DeleteNalogs(TDBDataModule& module, const data::KeyList& keys);
bool DeleteVypiskas(TDBDataModule& module, const data::KeyList& keys);
bool DeleteNalogIns(TDBDataModule& module, const data::KeyList& keys);
bool DeleteMailOuts(TDBDataModule& module, const data::KeyList& keys);

// The firms' delete: the warning when documents refer to them ("Стерти разом з документами?"),
// the names confirmed (cut after 1000 characters), then the firms with their accounts, contact
// history and every document but payment orders; the firm list reopened on the key one less.
bool DeleteFirms(TDBDataModule& module, const data::KeyList& keys, const QString& names);

} // namespace forms
