// One workstation drawing invoice numbers, started several times at once by the server tests:
//   test_number_drawer DATABASE OWN_FIRM_KEY COUNT
// The password comes in KVX_TEST_SERVER_PASSWORD. Prints "ready" once attached, waits for a line
// on its input so that every workstation starts together, then prints each counter it drew.
#include "data/docnumbering.h"
#include "platform/db/attachment.h"
#include "platform/db/databaseerror.h"

#include <QDate>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: test_number_drawer DATABASE OWN_FIRM_KEY COUNT\n";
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
        std::string go;
        std::getline(std::cin, go);
        for (int i = 0; i < count; ++i) {
            const auto drawn =
                data::drawOwnFirmNumber(attachment, firm, data::NumberedKind::Schet, QDate::currentDate());
            std::cout << drawn.counter << '\n';
        }
        std::cout.flush();
        return 0;
    } catch (const db::DatabaseError& error) {
        std::cerr << error.message().toStdString() << '\n';
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
    }
    return 1;
}
