#include "platform/db/backgroundattach.h"

#include "platform/db/databaseerror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <utility>

namespace db {

BackgroundAttach::BackgroundAttach(ConnectionParams params, std::vector<QString> statementsToRead)
    : m_params(std::move(params)), m_statementsToRead(std::move(statementsToRead))
{
    // The environment is set here, never on the thread, which others may read it beside.
    prepareEmbeddedEngine();
    m_thread = std::thread([this] {
        try {
            m_attachment.attach(m_params);
        } catch (...) {
            m_failure = std::current_exception();
            return;
        }
        readStatements();
    });
}

void BackgroundAttach::readStatements()
{
    try {
        Transaction transaction(m_attachment, TransactionOptions::reading());
        for (const QString& sql : m_statementsToRead) {
            if (m_wanted)
                break;
            try {
                Statement(m_attachment, transaction).prepare(sql);
            } catch (const std::exception&) {
                // The owner prepares it again and reports what fails.
            }
        }
        transaction.rollback();
    } catch (const std::exception&) {
        // A connection that fails here fails the owner's first statement, which reports it.
    }
}

BackgroundAttach::~BackgroundAttach()
{
    m_wanted = true;
    wait();
}

void BackgroundAttach::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundAttach::handTo(Attachment& target)
{
    m_wanted = true;
    wait();
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
    if (!m_attachment.isAttached())
        throw UsageError(QStringLiteral("Підключення до бази даних уже передано."));
    target.takeOver(m_attachment);
}

} // namespace db
