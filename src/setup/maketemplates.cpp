// Makes the program's template sets from their flat ODF sources with the office; a build step.
//   kvx_maketemplates SOURCE_FOLDER OUTPUT_FOLDER
#include "platform/office/libreoffice.h"
#include "printing/shippedtemplates.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: kvx_maketemplates SOURCE_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    // An office that could not start or died (a loaded machine) gets two more tries; a source
    // that cannot be made fails at once.
    for (int attempt = 1;; ++attempt) {
        try {
            office::LibreOffice office;
            printing::makeShippedTemplates(office, args[1], args[2]);
            office.shutdown();
            return 0;
        } catch (const office::OfficeError& e) {
            std::fprintf(stderr, "kvx_maketemplates: %s\n", e.what());
            if (attempt == 3)
                return 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kvx_maketemplates: %s\n", e.what());
            return 1;
        }
    }
}
