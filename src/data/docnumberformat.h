#pragma once

#include <QDate>
#include <QString>

namespace data {

// A document number from the own firm's template: "_номер_" is the counter, "_день_", "_месяц_",
// "_год_" and "_квартал_" the day, month, four-digit year and quarter of the date, each without
// leading zeros; any other text stays. An empty template is the counter alone.
QString formatDocNumber(const QString& number, const QString& numberTemplate, QDate date);

// A document numbered after its master: the master's number, "-" and the master's sub-counter.
QString numberAfterMaster(const QString& masterNumber, int subNumber);

// A correcting tax invoice takes the corrected invoice's number and draws none.
QString correctionNumber(const QString& correctedNumber);

} // namespace data
