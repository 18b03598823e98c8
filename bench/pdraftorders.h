#pragma once

#include "platform/db/attachment.h"

#include <QTemporaryDir>

namespace bench {

// A fresh database in a temporary folder holding N payment orders of own firm 1, every column
// filled as the editor fills it.
struct PaymentOrdersDatabase {
    explicit PaymentOrdersDatabase(int orders);
    QTemporaryDir folder;
    db::ConnectionParams params;
};

} // namespace bench
