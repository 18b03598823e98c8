#pragma once

#include "platform/office/formattedsheet.h"
#include "platform/office/office.h"

#include <memory>

namespace office {

struct LibreOfficeOptions {
    QString program;               // empty: the office's soffice.bin
    int startTimeoutMs = 60000;    // from the start until the office answers on its pipe
    int callTimeoutMs = 60000;     // any one call into the office
};

// The office as its own process, started at the first open and ended by shutdown() or the
// destructor. A call that outlasts its time-out ends the process; the call then fails with
// OfficeError, as every call does once the office has died, until the next open starts it again.
class LibreOffice : public Office, public SheetOffice {
public:
    explicit LibreOffice(LibreOfficeOptions options = {});
    ~LibreOffice() override;

    std::unique_ptr<WriterDocument> openWriter(const QString& path) override;
    std::unique_ptr<CalcDocument> openCalc(const QString& path) override;
    std::unique_ptr<FormattedSheet> newSheet() override;
    std::unique_ptr<FormattedSheet> openSheet(const QString& path) override;
    void shutdown() override;

    // 0 while no office runs.
    qint64 processId() const;

    struct Session;

private:
    std::shared_ptr<Session> session();

    LibreOfficeOptions options_;
    std::shared_ptr<Session> session_;
};

// Whether the system has a default printer to print on.
bool hasDefaultPrinter();

} // namespace office
