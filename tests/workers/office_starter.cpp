// Starts the office on a document, prints the office's process id and waits to be killed: the
// office must not outlive it.
#include "platform/office/libreoffice.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    office::LibreOffice office;
    auto doc = office.openWriter(QString::fromLocal8Bit(argv[1]));
    std::printf("%lld\n", static_cast<long long>(office.processId()));
    std::fflush(stdout);
    for (;;)
        ::pause();
}
