#pragma once

#include "data/dockinds.h"
#include "data/keylist.h"

#include <vector>

class TDBDataModule;

// What goes when documents or firms are deleted. Links between tables are plain integers, so the
// program deletes the dependent rows itself: a document's lines always, and, once the user has
// agreed to the warning that lists them, the documents that refer to a deleted contract, invoice
// or firm. Everything of one delete runs in one write transaction.
namespace data {

using DeletedKind = DocKind;

// The documents of the kind with the chosen keys, their lines, and for contracts and invoices
// every document that refers to them with its lines, dependents first.
std::vector<KeyStatement> documentDeleteStatements(DeletedKind kind);
// The firms with their accounts, contact history and every document but payment orders.
std::vector<KeyStatement> firmDeleteStatements();

// Runs the statements of the kind over the keys in one write; a failure is rolled back,
// reported once and passed on marked as reported. No keys, no write.
void DeleteDocumentRows(TDBDataModule& module, DeletedKind kind, const KeyList& keys);
void DeleteFirmRows(TDBDataModule& module, const KeyList& keys);

// The own firms with their templates and every document of every kind, lines and archived payment
// orders included.
std::vector<KeyStatement> ownFirmDeleteStatements();
void DeleteOwnFirmRows(TDBDataModule& module, const KeyList& keys);

} // namespace data
