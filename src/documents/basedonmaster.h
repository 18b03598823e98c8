#pragma once

#include "data/dockinds.h"
#include "documents/sumchooserrows.h"
#include "platform/db/value.h"
#include "platform/types/money.h"

#include <QDate>
#include <QString>
#include <optional>

class TDBDataModule;

namespace documents {

// The contract or invoice a new document is made from, as its journal's current row held it when
// the command started: what the creators read of the master, taken once, so nothing later depends
// on where the journal's cursor stands. The lines are read by the key when they are copied.
struct BasedOnMaster {
    data::DocKind kind = data::DocKind::Dog;
    int key = 0;
    QString number;
    // The master's date as its journal's field shows it ("01.02.2024").
    QString dateText;
    db::Value firm;
    QString firmShortName;
    QString ownAccount;
    std::optional<types::Money> total;
    // A contract's payments, their terms and its goods for a one-line document; empty for an invoice.
    std::optional<types::Money> sum1;
    std::optional<types::Money> sum2;
    QDate term1;
    QDate term2;
    QString goodsName;
    types::Money goodsCount;
};

// The current row of the master kind's journal (a contract or an invoice); key 0 while the
// journal is empty.
BasedOnMaster TakeMasterSnapshot(TDBDataModule& module, data::DocKind master);

// What the sum chooser shows of the master.
SumChooserMaster ChooserMasterOf(const BasedOnMaster& master);

} // namespace documents
