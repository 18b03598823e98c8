#pragma once

#include "platform/db/attachment.h"
#include "platform/db/databaseerror.h"

#include <fcntl.h>
#include <iostream>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <unistd.h>

// What the server tests' worker processes share.
namespace worker {

// The database through the test server, as SYSDBA with the run's password.
inline db::ConnectionParams serverParams(const char* database)
{
    db::ConnectionParams params;
    params.database = QString::fromLocal8Bit(database);
    params.user = QStringLiteral("SYSDBA");
    params.password = qEnvironmentVariable("KVX_TEST_SERVER_PASSWORD");
    return params;
}

// The worker's side of the barrier at which the tests release their workstations: the test holds
// an exclusive lock on the file until every worker waits for a shared one.
inline void waitAtBarrier(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::flock(fd, LOCK_SH) != 0)
        throw std::runtime_error(std::string("cannot wait at the barrier ") + path);
    ::close(fd);
}

// Runs the work: 0 when it ends, 1 with the error on the standard error when it fails.
template <class Work>
int run(Work&& work)
{
    try {
        work();
        std::cout.flush();
        return 0;
    } catch (const db::DatabaseError& error) {
        std::cerr << error.message().toStdString() << '\n';
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
    }
    return 1;
}

} // namespace worker
