#pragma once

#include <ibase.h>

namespace db {

class Attachment;

struct TransactionOptions {
    bool readOnly = false;
    // Read committed: with record versions a reader sees the last committed version and never
    // waits; without, it waits for a writer's uncommitted change to settle.
    bool recordVersion = true;
    bool wait = true;
    // Snapshot instead of read committed: the transaction sees the database as it was when it
    // started, and a write to a row another transaction changed since then is an update conflict.
    bool snapshot = false;

    static TransactionOptions reading() { return {true, true, true}; }
    static TransactionOptions writing() { return {false, false, true}; }
    static TransactionOptions writingSnapshot() { return {false, false, true, true}; }
};

// A transaction on one attachment; several may run on the same attachment at once.
class Transaction {
public:
    Transaction(Attachment& attachment, TransactionOptions options = {});
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void start();
    void commit();
    void rollback();
    bool inTransaction() const { return m_handle != 0; }
    // Starts the transaction when it is not running.
    void ensureStarted();

    Attachment& attachment() const { return m_attachment; }
    const TransactionOptions& options() const { return m_options; }
    isc_tr_handle* handle() { return &m_handle; }

private:
    Attachment& m_attachment;
    TransactionOptions m_options;
    isc_tr_handle m_handle = 0;
};

// Rolls the transaction back unless committed: a write of several statements that fails
// half-way leaves nothing behind.
class TransactionGuard {
public:
    explicit TransactionGuard(Transaction& transaction);
    ~TransactionGuard();
    void commit();

private:
    Transaction& m_transaction;
    bool m_done = false;
};

} // namespace db
