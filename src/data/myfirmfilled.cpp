/*
 * Tells whether the current row of an open, non-empty data set has text in each of seven columns,
 * stopping at the first blank.
 */
#include "data/myfirmfilled.h"

#include "platform/dataset/dataset.h"

namespace data {

bool IsMyFirmFilled(const dataset::DataSet& MyFirmQuery)
{
    if (!MyFirmQuery.isActive() || MyFirmQuery.isEmpty())
        return false;
    for (const char* column : {"M_SNAME", "M_LNAME", "M_CODE", "M_1BANK", "M_1ACCOUNT", "M_1MFO", "M_VAT_VAL"})
        if (MyFirmQuery.fieldByName(QLatin1String(column)).asString().isEmpty())
            return false;
    return true;
}

} // namespace data
