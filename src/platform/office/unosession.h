#pragma once

// Inside the office layer only: the UNO side of one running office.

#include "platform/office/libreoffice.h"
#include "platform/office/officeprocess.h"
#include "platform/office/watchdog.h"

#include <QTemporaryDir>

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ustring.hxx>

#include <atomic>
#include <string>

namespace office {

namespace css = com::sun::star;
using rtl::OUString;

inline OUString toUno(const QString& s) {
    return OUString(reinterpret_cast<const sal_Unicode*>(s.utf16()), s.size());
}

inline QString fromUno(const OUString& s) {
    return QString(reinterpret_cast<const QChar*>(s.getStr()), s.getLength());
}

OUString fileUrl(const QString& path);

struct LibreOffice::Session {
    Session(const LibreOfficeOptions& options);
    ~Session();

    // Runs one call under the time-out; a UNO failure becomes OfficeError naming what failed.
    template <class F>
    auto call(const char* what, F&& f) -> decltype(f()) {
        if (dead)
            throw OfficeError(std::string(what) + ": офісна програма вже не працює");
        try {
            ArmedCall armed(watchdog, options.callTimeoutMs);
            return f();
        } catch (const css::uno::Exception& e) {
            throw failure(what, fromUno(e.Message));
        }
    }
    OfficeError failure(const char* what, const QString& message);
    void end();

    css::uno::Reference<css::lang::XComponent> load(const QString& path);
    // A new, empty document of the office's factory ("private:factory/scalc"), hidden.
    css::uno::Reference<css::lang::XComponent> create(const char* factoryUrl);

    LibreOfficeOptions options;
    OfficeProcess process;
    std::atomic<qint64> pid{0};
    Watchdog watchdog;
    css::uno::Reference<css::uno::XComponentContext> context;
    css::uno::Reference<css::frame::XDesktop2> desktop;
    bool dead = false;
    QTemporaryDir copies;
    int nextCopy = 0;
};

std::unique_ptr<WriterDocument> makeWriterDocument(std::shared_ptr<LibreOffice::Session> session,
                                                   css::uno::Reference<css::lang::XComponent> doc);
std::unique_ptr<FormattedSheet> makeCalcDocument(std::shared_ptr<LibreOffice::Session> session,
                                                 css::uno::Reference<css::lang::XComponent> doc);

// Stores the document under path in the format its extension names.
void storeDocument(LibreOffice::Session& session, const css::uno::Reference<css::lang::XComponent>& doc,
                   const QString& path);
void printDocument(LibreOffice::Session& session, const css::uno::Reference<css::lang::XComponent>& doc);
void closeDocument(LibreOffice::Session& session, css::uno::Reference<css::lang::XComponent>& doc);
// A document opened as a kind it is not (the service that kind supports) is closed, and the open
// fails with the text given.
void requireService(LibreOffice::Session& session, css::uno::Reference<css::lang::XComponent>& doc,
                    const char* service, const char* notThatKind);

} // namespace office
