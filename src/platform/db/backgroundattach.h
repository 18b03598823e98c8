#pragma once

#include "platform/db/attachment.h"

#include <QString>

#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace db {

// An attach that runs on a thread of its own while the caller goes on with other work, and is
// then handed to the attachment that is to own the connection. What fails in the attach is kept
// and thrown to the one who takes the connection, as the attach itself would have thrown it.
// Attached, the thread prepares the statements it was given and drops them, one after another
// in a read transaction of its own, until the connection is asked for: the engine then knows
// their tables when the owner prepares them. A statement that fails there is left to the owner.
class BackgroundAttach {
public:
    explicit BackgroundAttach(ConnectionParams params, std::vector<QString> statementsToRead = {});
    // Waits for the attach; a connection nobody took is closed.
    ~BackgroundAttach();
    BackgroundAttach(const BackgroundAttach&) = delete;
    BackgroundAttach& operator=(const BackgroundAttach&) = delete;

    const ConnectionParams& params() const { return m_params; }

    // Waits for the attach and the statement being prepared, then the target takes the
    // connection over, or the attach's error is thrown. Once only.
    void handTo(Attachment& target);

private:
    void wait();
    void readStatements();

    const ConnectionParams m_params;
    const std::vector<QString> m_statementsToRead;
    Attachment m_attachment;
    std::exception_ptr m_failure;
    std::atomic<bool> m_wanted{false};
    std::thread m_thread;
};

} // namespace db
