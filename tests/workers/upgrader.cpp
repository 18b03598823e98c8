// A start on the server computer running the schema upgrade, started by the server tests:
//   test_upgrader DATABASE DATABASE_FILE BARRIER_FILE
// The password comes in KVX_TEST_SERVER_PASSWORD. Prints "ready", waits at the barrier, prints
// every progress text as it is shown and "ran N" for each script it ran.
#include "common/statustext.h"
#include "data/schemaupgrade.h"
#include "workers/worker.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: test_upgrader DATABASE DATABASE_FILE BARRIER_FILE\n";
        return 2;
    }
    return worker::run([&] {
        common::setStatusTextTarget([](const QString& text) { std::cout << text.toStdString() << std::endl; });
        std::cout << "ready" << std::endl;
        worker::waitAtBarrier(argv[3]);
        const auto result = data::upgradeDatabase(worker::serverParams(argv[1]), QString::fromLocal8Bit(argv[2]));
        for (int n : result.scriptsRun)
            std::cout << "ran " << n << '\n';
    });
}
