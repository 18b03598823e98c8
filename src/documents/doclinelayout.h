#pragma once

#include "platform/dataset/gridcolumn.h"

#include <QString>
#include <vector>

namespace documents {

// The line grid of the contract, invoice, waybill and tax invoice editors: eleven columns over
// the kind's line prefix ("ST" gives ST_SNAME, ST_LNAME, ...).
std::vector<dataset::GridColumn> docLineLayout(const QString& linePrefix);

// The lines of a correcting tax invoice: fourteen columns, the reason and the changes of quantity
// and price first, in the tooltip colour; the corrected price and quantity take no input.
std::vector<dataset::GridColumn> nalogCorrLineLayout();

} // namespace documents
