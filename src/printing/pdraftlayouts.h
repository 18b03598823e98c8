#pragma once

#include "platform/report/layout.h"

// The payment-order layouts the template sets ship: one order to a page (plat_1.frf) or two
// (plat_2.frf), from the order's own columns (the names, codes, accounts and banks it stores).
namespace printing {

report::Layout paymentOrderLayout(int ordersPerPage);

} // namespace printing
