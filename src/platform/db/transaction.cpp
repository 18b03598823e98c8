/*
 * Starts and ends a database transaction, with one handle as its whole state: non-zero means it is
 * running. Starting twice is an error, while committing or rolling back an idle transaction does
 * nothing. A guard starts the transaction if needed and, unless its own commit succeeded, rolls it
 * back at the end of its scope.
 */
#include "platform/db/transaction.h"

#include "platform/db/attachment.h"
#include "platform/db/databaseerror.h"
#include "platform/db/status.h"

namespace db {

Transaction::Transaction(Attachment& attachment, TransactionOptions options)
    : m_attachment(attachment), m_options(options)
{
}

Transaction::~Transaction()
{
    // The status is left unread, since a destructor must not throw.
    if (m_handle) {
        detail::Status status;
        isc_rollback_transaction(&status, &m_handle);
    }
}

void Transaction::start()
{
    if (m_handle)
        throw UsageError(QStringLiteral("Транзакція вже розпочата."));
    if (!m_attachment.isAttached())
        throw UsageError(QStringLiteral("Немає з'єднання з базою даних."));
    const char readCommitted[] = {
        isc_tpb_version3,
        char(m_options.readOnly ? isc_tpb_read : isc_tpb_write),
        isc_tpb_read_committed,
        char(m_options.recordVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version),
        char(m_options.wait ? isc_tpb_wait : isc_tpb_nowait),
    };
    const char snapshot[] = {
        isc_tpb_version3,
        char(m_options.readOnly ? isc_tpb_read : isc_tpb_write),
        isc_tpb_concurrency,
        char(m_options.wait ? isc_tpb_wait : isc_tpb_nowait),
    };
    const char* tpb = m_options.snapshot ? snapshot : readCommitted;
    // The length must match the chosen block: 4 bytes for a snapshot, which takes no record
    // version option, else 5.
    const short tpbLength = m_options.snapshot ? short(sizeof snapshot) : short(sizeof readCommitted);
    detail::Status status;
    isc_start_transaction(&status, &m_handle, 1, m_attachment.handle(), tpbLength, tpb);
    if (status.failed()) {
        m_handle = 0;
        detail::check(status);
    }
}

void Transaction::ensureStarted()
{
    if (!m_handle)
        start();
}

void Transaction::commit()
{
    if (!m_handle)
        return;
    detail::Status status;
    isc_commit_transaction(&status, &m_handle);
    // Throws before the handle is cleared, so after a failed commit the guard or the destructor
    // can still roll back.
    detail::check(status);
    m_handle = 0;
}

void Transaction::rollback()
{
    if (!m_handle)
        return;
    detail::Status status;
    isc_rollback_transaction(&status, &m_handle);
    // Cleared before the check, so a failed rollback is not tried again and start may follow.
    m_handle = 0;
    detail::check(status);
}

TransactionGuard::TransactionGuard(Transaction& transaction) : m_transaction(transaction)
{
    // A transaction already running is joined, so the guard's rollback undoes its earlier work
    // too.
    m_transaction.ensureStarted();
}

TransactionGuard::~TransactionGuard()
{
    if (!m_done) {
        try {
            m_transaction.rollback();
        } catch (...) {
            // The connection may be gone; there is nothing left to undo then.
        }
    }
}

void TransactionGuard::commit()
{
    m_transaction.commit();
    m_done = true;
}

} // namespace db
