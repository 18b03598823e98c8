#pragma once

#include "platform/types/money.h"

namespace documents {

class DocEditor;
struct BasedOnMaster;

// The goods of a document made from a contract or an invoice, into the editor's lines (whose
// rates, the document's own, are set). An amount that is exactly the master's total takes every
// line of the master as values, read by its key, the lines held before dropped; any other amount
// adds one line "АВТОМАТИЧНО" whose price is the amount's net part: for a contract named after
// its goods (D_TOV_NAME) and, under "Use NumberTovar for Price" with a count above 0, that many
// "шт.", else 1 "грн."; for an invoice 1 "грн." of "Предоплата".
void CopyDogLines(DocEditor& target, const BasedOnMaster& contract, types::Money sum);
void CopySchetLines(DocEditor& target, const BasedOnMaster& invoice, types::Money sum);

} // namespace documents
