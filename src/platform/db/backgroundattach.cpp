#include "platform/db/backgroundattach.h"

#include "platform/db/databaseerror.h"

#include <utility>

namespace db {

BackgroundAttach::BackgroundAttach(ConnectionParams params) : m_params(std::move(params))
{
    // The environment is set here, never on the thread, which others may read it beside.
    prepareEmbeddedEngine();
    m_thread = std::thread([this] {
        try {
            m_attachment.attach(m_params);
        } catch (...) {
            m_failure = std::current_exception();
        }
    });
}

BackgroundAttach::~BackgroundAttach()
{
    wait();
}

void BackgroundAttach::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundAttach::handTo(Attachment& target)
{
    wait();
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
    if (!m_attachment.isAttached())
        throw UsageError(QStringLiteral("Підключення до бази даних уже передано."));
    target.takeOver(m_attachment);
}

} // namespace db
