#pragma once

#include "platform/db/attachment.h"

#include <exception>
#include <thread>

namespace db {

// An attach that runs on a thread of its own while the caller goes on with other work, and is
// then handed to the attachment that is to own the connection. The thread only attaches: what
// fails there is kept and thrown to the one who takes the connection, as the attach itself
// would have thrown it.
class BackgroundAttach {
public:
    explicit BackgroundAttach(ConnectionParams params);
    // Waits for the attach; a connection nobody took is closed.
    ~BackgroundAttach();
    BackgroundAttach(const BackgroundAttach&) = delete;
    BackgroundAttach& operator=(const BackgroundAttach&) = delete;

    const ConnectionParams& params() const { return m_params; }

    // Waits for the attach, then the target takes the connection over, or the attach's error is
    // thrown. Once only.
    void handTo(Attachment& target);

private:
    void wait();

    const ConnectionParams m_params;
    Attachment m_attachment;
    std::exception_ptr m_failure;
    std::thread m_thread;
};

} // namespace db
