#pragma once

#include "platform/types/money.h"

#include <QString>
#include <QStringList>
#include <optional>

// The VAT-rate codes of tax invoices: what each means and what choosing one does to the document's
// VAT percent. Issued tax invoices offer the first four; incoming ones also "+ng" and "+6".
namespace documents {

const QStringList& vatRateCodes();
const QStringList& incomingVatRateCodes();

// The document's VAT percent once the code is chosen: "+" the own firm's percent, "01", "02" and
// "-" none; any other code (or none) leaves the percent as it is.
std::optional<types::Money> vatPercentOfRateCode(const QString& code, types::Money ownFirmPercent);

// The explanation the "?" button beside the codes shows, one line for each of the codes given.
QString vatRateCodesHelp(const QStringList& codes);

} // namespace documents
