#pragma once

namespace dataset {
class DataSet;
}

namespace data {

// The own firm stands on a row whose short and full name, company code, first bank, account and
// bank code and VAT percent are all filled: documents can be made for it.
bool IsMyFirmFilled(const dataset::DataSet& MyFirmQuery);

} // namespace data
