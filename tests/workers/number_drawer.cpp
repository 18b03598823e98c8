// One workstation drawing invoice numbers, started several times at once by the server tests:
//   test_number_drawer DATABASE OWN_FIRM_KEY COUNT BARRIER_FILE
// The password comes in KVX_TEST_SERVER_PASSWORD. Prints "ready" once attached, then waits at the
// barrier: the test holds an exclusive lock on BARRIER_FILE and lets it go when every workstation
// is ready, so all of them start drawing at the same moment. Prints "start T", each counter it
// drew, and "end T" (T the system's monotonic clock in microseconds).
#include "data/docnumbering.h"
#include "workers/worker.h"

#include <QDate>
#include <chrono>
#include <iostream>
#include <string>

namespace {

long long now()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: test_number_drawer DATABASE OWN_FIRM_KEY COUNT BARRIER_FILE\n";
        return 2;
    }
    return worker::run([&] {
        const int firm = std::stoi(argv[2]);
        const int count = std::stoi(argv[3]);
        db::Attachment attachment;
        attachment.attach(worker::serverParams(argv[1]));
        std::cout << "ready" << std::endl;
        worker::waitAtBarrier(argv[4]);
        std::cout << "start " << now() << '\n';
        for (int i = 0; i < count; ++i) {
            const auto drawn =
                data::drawOwnFirmNumber(attachment, firm, data::NumberedKind::Schet, QDate::currentDate());
            std::cout << drawn.counter << '\n';
        }
        std::cout << "end " << now() << std::endl;
    });
}
