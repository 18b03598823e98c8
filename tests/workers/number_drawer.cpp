// One workstation drawing invoice numbers, started several times at once by the server tests:
//   test_number_drawer DATABASE OWN_FIRM_KEY COUNT BARRIER_FILE
// The password comes in KVX_TEST_SERVER_PASSWORD. Prints "ready" once attached, then waits at the
// barrier: the test holds an exclusive lock on BARRIER_FILE and lets it go when every workstation
// is ready, so all of them start drawing at the same moment. Prints "start T", each counter it
// drew, and "end T" (T the system's monotonic clock in microseconds).
#include "data/docnumbering.h"
#include "platform/db/attachment.h"
#include "platform/db/databaseerror.h"

#include <QDate>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace {

long long now()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void waitAtBarrier(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::flock(fd, LOCK_SH) != 0)
        throw std::runtime_error(std::string("cannot wait at the barrier ") + path);
    ::close(fd);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: test_number_drawer DATABASE OWN_FIRM_KEY COUNT BARRIER_FILE\n";
        return 2;
    }
    try {
        db::ConnectionParams params;
        params.database = QString::fromLocal8Bit(argv[1]);
        params.user = QStringLiteral("SYSDBA");
        params.password = qEnvironmentVariable("KVX_TEST_SERVER_PASSWORD");
        const int firm = std::stoi(argv[2]);
        const int count = std::stoi(argv[3]);

        db::Attachment attachment;
        attachment.attach(params);
        std::cout << "ready" << std::endl;
        waitAtBarrier(argv[4]);
        std::cout << "start " << now() << '\n';
        for (int i = 0; i < count; ++i) {
            const auto drawn =
                data::drawOwnFirmNumber(attachment, firm, data::NumberedKind::Schet, QDate::currentDate());
            std::cout << drawn.counter << '\n';
        }
        std::cout << "end " << now() << std::endl;
        return 0;
    } catch (const db::DatabaseError& error) {
        std::cerr << error.message().toStdString() << '\n';
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
    }
    return 1;
}
