#pragma once

#include "platform/types/money.h"

#include <QChar>
#include <QString>
#include <optional>
#include <vector>

class TDBDataModule;

namespace documents {

enum class BasedOnMasterKind { Dog, Schet };

// The master's values the chooser needs, taken once by the command when it starts (never the
// journal's cursor later).
struct SumChooserMaster {
    BasedOnMasterKind kind = BasedOnMasterKind::Dog;
    int key = 0;                            // D_KEY_ID / S_KEY_ID
    std::optional<types::Money> total;      // D_TOTAL / S_TOTAL (empty when NULL)
    std::optional<types::Money> sum1, sum2; // D_SUM1, D_SUM2 (contract only)
};

// One amount the new document may be made for. A remainder is the master's total less what the
// documents of a kind already made from it add up to.
struct SumChooserRow {
    QString description;
    std::optional<types::Money> amount; // empty: the master's field is empty; chosen as 0
    bool remainder = false;

    types::Money chosenAmount() const { return amount.value_or(types::Money()); }
    friend bool operator==(const SumChooserRow&, const SumChooserRow&) = default;
};

// A contract's 12 rows less the title (total, first and second sums, then per kind its
// remainder and its sum), an invoice's 8 less the title (its total, then per kind the same). The
// documents' totals are read on the read transaction.
std::vector<SumChooserRow> sumChooserRows(TDBDataModule& module, const SumChooserMaster& master);

// The window's caption for the kind about to be made: 's', 'r', 'n', 'v'.
QString sumChooserCaption(QChar basedOnKind);

} // namespace documents
