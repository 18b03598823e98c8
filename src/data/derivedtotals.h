#pragma once

#include "data/dockinds.h"
#include "platform/types/money.h"

#include <vector>

class TDBDataModule;

// What the documents made from one contract or invoice add up to, per derived kind.
namespace data {

// The kinds whose totals are added under a master, in the order the sum chooser lists them:
// invoices, waybills and acts, tax invoices, statements (an invoice has no invoices).
const std::vector<DocKind>& totalledDerivedKinds(DocKind master);

// The totals of every document of the kind made from the master (whatever its own firm, status,
// payment mark or date), each taken to 1/10000 and added exactly. No document: 0. One statement
// on the read transaction, the key bound. Errors go on to the caller.
types::Money derivedDocumentsTotal(TDBDataModule& module, DocKind master, int masterKey, DocKind derived);

} // namespace data
