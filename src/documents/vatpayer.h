#pragma once

class QWidget;
class TDBDataModule;

namespace db {
class Value;
}

namespace dataset {
class Field;
}

namespace documents {

// The counterparty's VAT-payer mark from its card, the firm read by its key: with both the VAT
// certificate number and the individual tax number the mark is 1, with neither 0. With only one of
// them the mark stays as it is and the user is told which is missing and asked whether to open the
// card ("Помилка", OK and Cancel). An empty key, or a firm that is not there, leaves the mark and
// asks nothing. The working copy holding the mark is put into edit mode when the mark is written. Returns true
// when the user answered OK: the caller opens the card.
bool CheckVatPayer(TDBDataModule& module, const db::Value& firmKey, dataset::Field& vatPayerMark,
                   QWidget* parent = nullptr);

} // namespace documents
