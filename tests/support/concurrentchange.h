#pragma once

#include "platform/db/attachment.h"
#include "platform/db/transaction.h"

#include <QString>
#include <chrono>
#include <thread>

namespace testing_support {

// Another workstation whose change slips in while a write of ours has read the row and is still
// on its way, as happens on a busy server: our write then fails with an update conflict.
// gateUpdatesOf() puts a gate before every update of a table (a before-update trigger that
// touches the one row of KVX_GATE); a ConcurrentChange holds the gate from its construction, and
// commitAfter() makes its change after the pause and commits, which opens the gate. A write of
// ours started meanwhile reads the row, waits at the gate, and finds the row changed.
class ConcurrentChange {
public:
    static void gateUpdatesOf(const db::ConnectionParams& params, const QString& table);

    explicit ConcurrentChange(const db::ConnectionParams& params);
    ~ConcurrentChange();
    ConcurrentChange(const ConcurrentChange&) = delete;
    ConcurrentChange& operator=(const ConcurrentChange&) = delete;

    void commitAfter(std::chrono::milliseconds pause, const QString& sql);

private:
    db::Attachment m_attachment;
    db::Transaction m_transaction{m_attachment, db::TransactionOptions::writing()};
    std::thread m_committer;
};

} // namespace testing_support
