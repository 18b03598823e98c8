/*
 * Runs the office as a child process and drives its documents over a UNO connection. An open takes
 * the live session or starts one, loads or creates the document there, and hands it on together
 * with a shared pointer to that session. Work on a document goes through the session's call(), and
 * a watchdog kills the process when an armed call overruns. Once a session is marked dead it is
 * not used again: the next open replaces it, and closing a document that belonged to it only drops
 * the reference.
 */
#include "platform/office/libreoffice.h"

#include "platform/office/unosession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QThread>
#include <QUrl>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/view/XPrintable.hpp>
#include <cppuhelper/bootstrap.hxx>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <mutex>

using namespace com::sun::star;
using com::sun::star::uno::Reference;
using com::sun::star::uno::UNO_QUERY_THROW;

namespace office {

namespace {

// The bridge writes to the office's pipe: when the office has died, the write must fail the call,
// not end the program with SIGPIPE. Left alone where the program handles the signal itself.
void ignoreBrokenPipes() {
    struct sigaction current {};
    if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        ::signal(SIGPIPE, SIG_IGN);
}

// The client side of the bridge: one per program, from the office's own type libraries.
Reference<uno::XComponentContext> localContext() {
    // The set-up is tried once per program. A UNO exception is caught inside the lambda, so the
    // flag counts as done and every later call throws the same saved message instead of trying
    // again.
    static std::once_flag once;
    static Reference<uno::XComponentContext> context;
    static std::string failure;
    std::call_once(once, [] {
        ignoreBrokenPipes();
        // The variable has to be set before the context is built. The final 0 keeps a value that
        // is already in the environment.
        try {
            ::setenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:" KVX_OFFICE_PROGRAM_DIR "/fundamentalrc", 0);
            context = cppu::defaultBootstrap_InitialComponentContext();
        } catch (const uno::Exception& e) {
            failure = fromUno(e.Message).toStdString();
        }
    });
    if (!context.is())
        throw OfficeError("не вдалося підготувати зв'язок з офісною програмою: " + failure);
    return context;
}

// The name must be plain ASCII, since createFromAscii does no decoding.
beans::PropertyValue property(const char* name, const uno::Any& value) {
    beans::PropertyValue p;
    p.Name = OUString::createFromAscii(name);
    p.Value = value;
    return p;
}

uno::Sequence<beans::PropertyValue> properties(std::initializer_list<beans::PropertyValue> list) {
    return uno::Sequence<beans::PropertyValue>(list.begin(), static_cast<sal_Int32>(list.size()));
}

} // namespace

// The path is made absolute because the office is another process and need not share this one's
// working directory. Full encoding turns "a b.ods" into "a%20b.ods".
OUString fileUrl(const QString& path) {
    return toUno(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded));
}

// Blocks until the office answers or throws OfficeError. The watchdog signals the process group
// first (the negative id), then the process itself; the test for p > 0 matters because end() sets
// the id to 0, and kill() with 0 would hit this program's own group.
LibreOffice::Session::Session(const LibreOfficeOptions& o)
    : options(o), watchdog([this] {
          // Another thread: only the signal, by the process's own id.
          if (qint64 p = pid.load(); p > 0) {
              ::kill(-static_cast<pid_t>(p), SIGKILL);
              ::kill(static_cast<pid_t>(p), SIGKILL);
          }
      }) {
    // Obtained before the process starts, so a failure here leaves no office running.
    Reference<uno::XComponentContext> local = localContext();
    QString program = options.program.isEmpty() ? QStringLiteral(KVX_OFFICE_PROGRAM_DIR "/soffice.bin")
                                                : options.program;
    process.start(program);
    pid = process.processId();
    Reference<bridge::XUnoUrlResolver> resolver = bridge::UnoUrlResolver::create(local);
    // Fixed once, so a restart does not extend the time allowed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.startTimeoutMs);
    QString lastError;
    int restarts = 0;
    while (!context.is()) {
        // At most two restarts: the counter is 0, then 1, and at 2 the test fails and the branch
        // below reports the exit. It moves only when the process has gone and asks to be started
        // again.
        if (!process.isRunning() && process.wantsRestart() && restarts++ < 2) {
            process.start(program);
            pid = process.processId();
            continue;
        }
        if (!process.isRunning()) {
            // A destructor does not run for an object whose constructor throws, so end() is called
            // by hand before this throw and those below.
            end();
            throw OfficeError("офісна програма завершилася під час запуску");
        }
        if (std::chrono::steady_clock::now() > deadline) {
            end();
            throw OfficeError("офісна програма не відповіла за відведений час запуску");
        }
        try {
            ArmedCall armed(watchdog, options.startTimeoutMs);
            context.set(resolver->resolve(toUno(process.connectString())), uno::UNO_QUERY);
        } catch (const connection::NoConnectException&) {
            // The office is not listening yet, which is normal while it starts, so the loop pauses
            // and tries again.
            QThread::msleep(100);
        } catch (const uno::Exception& e) {
            lastError = fromUno(e.Message);
            QThread::msleep(100);
        }
    }
    try {
        ArmedCall armed(watchdog, options.callTimeoutMs);
        desktop = frame::Desktop::create(context);
    } catch (const uno::Exception& e) {
        end();
        throw OfficeError("офісна програма не готова: " + fromUno(e.Message).toStdString());
    }
}

LibreOffice::Session::~Session() { end(); }

// Builds the error for a failed call and decides whether the session survives it. The watchdog is
// asked first because its kill also stops the process, and the time-out would otherwise be
// reported as a plain exit. If neither test holds, the office merely refused the call and the
// session stays usable.
OfficeError LibreOffice::Session::failure(const char* what, const QString& message) {
    std::string text = what;
    if (watchdog.expired()) {
        dead = true;
        end();
        return OfficeError(text + ": офісна програма не відповіла вчасно і була завершена");
    }
    if (!process.isRunning()) {
        dead = true;
        end();
        return OfficeError(text + ": офісна програма завершилася");
    }
    return OfficeError(text + ": " + message.toStdString());
}

// May be called repeatedly: the first call clears desktop, so later ones skip the polite request.
// Nothing thrown by terminate() gets out, as the destructor also comes through here. The id is
// zeroed before the process is killed, so the watchdog cannot signal a number the system has since
// given to another process.
void LibreOffice::Session::end() {
    dead = true;
    bool clean = false;
    if (desktop.is() && process.isRunning()) {
        try {
            ArmedCall armed(watchdog, 3000);
            desktop->terminate();
            clean = true;
        } catch (...) {
        }
    }
    desktop.clear();
    context.clear();
    pid = 0;
    process.kill(clean);
}

Reference<lang::XComponent> LibreOffice::Session::load(const QString& path) {
    if (!QFileInfo::exists(path))
        throw OfficeError("файл не знайдено: " + path.toStdString());
    // The office opens a private copy: a template in a shared folder gets no lock file beside
    // it (one left by an office that died would bar it for everyone) and is never changed.
    if (!copies.isValid())
        throw OfficeError("не вдалося створити тимчасову папку для документа");
    // Each copy gets a numbered folder and keeps its file name. With nextCopy at 4, opening a.xls
    // twice gives 4/a.xls and 5/a.xls; in one shared folder the second copy would fail, since
    // QFile::copy does not overwrite.
    const QString copy = copies.filePath(QStringLiteral("%1/%2").arg(nextCopy++).arg(QFileInfo(path).fileName()));
    QDir().mkpath(QFileInfo(copy).absolutePath());
    if (!QFile::copy(path, copy))
        throw OfficeError("не вдалося прочитати файл " + path.toStdString());
    // The copy takes over the source's permissions, so one made from a read-only template would be
    // read-only too.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return call("відкриття документа", [&] {
        Reference<frame::XComponentLoader> loader(desktop, UNO_QUERY_THROW);
        // NO_UPDATE leaves links as they were last saved, and ReadOnly is false because the copy
        // is there to be edited.
        const uno::Sequence<beans::PropertyValue> args = properties({
            property("Hidden", uno::Any(true)),
            property("MacroExecutionMode", uno::Any(document::MacroExecMode::NEVER_EXECUTE)),
            property("UpdateDocMode", uno::Any(document::UpdateDocMode::NO_UPDATE)),
            property("ReadOnly", uno::Any(false)),
        });
        Reference<lang::XComponent> doc = loader->loadComponentFromURL(fileUrl(copy), "_blank", 0, args);
        // The loader can refuse a file by returning null without an exception, so that case is
        // raised as a UNO error here.
        if (!doc.is())
            throw uno::RuntimeException(toUno(QStringLiteral("документ не відкрився: ") + path));
        // Locked controllers keep the view from being refreshed at every change; printDocument()
        // lifts the lock.
        Reference<frame::XModel> model(doc, uno::UNO_QUERY);
        if (model.is())
            model->lockControllers();
        return doc;
    });
}

// There is no source file to protect, so no private copy is made, and unlike in load() the
// controllers stay unlocked.
Reference<lang::XComponent> LibreOffice::Session::create(const char* factoryUrl) {
    return call("створення документа", [&] {
        Reference<frame::XComponentLoader> loader(desktop, UNO_QUERY_THROW);
        const uno::Sequence<beans::PropertyValue> args = properties({
            property("Hidden", uno::Any(true)),
            property("MacroExecutionMode", uno::Any(document::MacroExecMode::NEVER_EXECUTE)),
        });
        Reference<lang::XComponent> doc =
            loader->loadComponentFromURL(OUString::createFromAscii(factoryUrl), "_blank", 0, args);
        if (!doc.is())
            throw uno::RuntimeException(toUno(QStringLiteral("документ не створено")));
        return doc;
    });
}

// The last extension picks the export filter in any letter case: "a.b.ODS" is stored with "calc8".
// An unknown extension throws before a folder is created or the office is called.
void storeDocument(LibreOffice::Session& session, const Reference<lang::XComponent>& doc, const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    const char* filter = ext == "doc"   ? "MS Word 97"
                         : ext == "xls" ? "MS Excel 97"
                         : ext == "odt" ? "writer8"
                         : ext == "ods" ? "calc8"
                         : ext == "fodt" ? "OpenDocument Text Flat XML"
                         : ext == "fods" ? "OpenDocument Spreadsheet Flat XML"
                         : ext == "txt" ? "Text (encoded)"
                                        : nullptr;
    // PDF has a separate filter for each kind of document, so the document itself is asked;
    // anything that is not a spreadsheet goes out as Writer text.
    if (ext == "pdf") {
        Reference<lang::XServiceInfo> info(doc, uno::UNO_QUERY);
        filter = info.is() && info->supportsService("com.sun.star.sheet.SpreadsheetDocument") ? "calc_pdf_Export"
                                                                                              : "writer_pdf_Export";
    }
    if (!filter)
        throw OfficeError("невідомий формат файлу: " + path.toStdString());
    QDir().mkpath(QFileInfo(path).absolutePath());
    session.call("запис документа", [&] {
        Reference<frame::XStorable> storable(doc, UNO_QUERY_THROW);
        const beans::PropertyValue name = property("FilterName", uno::Any(OUString::createFromAscii(filter)));
        const beans::PropertyValue overwrite = property("Overwrite", uno::Any(true));
        const uno::Sequence<beans::PropertyValue> args =
            ext == "txt" ? properties({name, overwrite, property("FilterOptions", uno::Any(OUString("UTF8,LF")))})
                         : properties({name, overwrite});
        // storeToURL writes a copy and leaves the document attached to its current location, so
        // later edits do not touch the stored file.
        storable->storeToURL(fileUrl(path), args);
    });
}

void printDocument(LibreOffice::Session& session, const Reference<lang::XComponent>& doc) {
    session.call("друк документа", [&] {
        // Documents from create() were never locked, hence the test before unlocking.
        Reference<frame::XModel> model(doc, uno::UNO_QUERY);
        if (model.is() && model->hasControllersLocked())
            model->unlockControllers();
        Reference<view::XPrintable> printable(doc, UNO_QUERY_THROW);
        // Wait makes print() synchronous, so the document is not closed under a running job.
        // CopyCount must be a UNO short, hence the cast.
        printable->print(properties({property("Wait", uno::Any(true)), property("CopyCount", uno::Any(sal_Int16(1)))}));
    });
}

void closeDocument(LibreOffice::Session& session, Reference<lang::XComponent>& doc) {
    if (!doc.is() || session.dead) {
        doc.clear();
        return;
    }
    Reference<lang::XComponent> closing = doc;
    // Cleared before the call, so a repeated close does nothing even if this one fails.
    doc.clear();
    session.call("закриття документа", [&] {
        Reference<util::XCloseable> closeable(closing, uno::UNO_QUERY);
        // With true, ownership passes to whoever vetoes the close, who must then close the
        // document later.
        if (closeable.is())
            closeable->close(true);
        else
            closing->dispose();
    });
}

void requireService(LibreOffice::Session& session, Reference<lang::XComponent>& doc, const char* service,
                    const char* notThatKind) {
    Reference<lang::XServiceInfo> info(doc, uno::UNO_QUERY);
    if (info.is() && info->supportsService(OUString::createFromAscii(service)))
        return;
    // Closed before the throw, or a document of the wrong kind would stay open, hidden, in the
    // office.
    closeDocument(session, doc);
    throw OfficeError(notThatKind);
}

LibreOffice::LibreOffice(LibreOfficeOptions options) : options_(std::move(options)) {}

LibreOffice::~LibreOffice() { shutdown(); }

// Dropping a dead session releases only this reference; the object lives on while others hold it.
std::shared_ptr<LibreOffice::Session> LibreOffice::session() {
    if (session_ && session_->dead)
        session_.reset();
    if (!session_)
        session_ = std::make_shared<Session>(options_);
    return session_;
}

namespace {

// An office that finds its profile left behind by one that died may stop to be started again;
// one more start is enough.
template <class StartSession>
Reference<lang::XComponent> loadDocument(const QString& path, std::shared_ptr<LibreOffice::Session>& s,
                                         StartSession start) {
    s = start();
    try {
        return s->load(path);
    } catch (const OfficeError&) {
        // Only a dead session earns the second try. A missing or refused file would fail the same
        // way again, so that error is passed on.
        if (!s->dead)
            throw;
        // s is replaced as well, so the caller pairs the document with the session that really
        // loaded it.
        s = start();
        return s->load(path);
    }
}

} // namespace

std::unique_ptr<WriterDocument> LibreOffice::openWriter(const QString& path) {
    std::shared_ptr<Session> s;
    auto doc = loadDocument(path, s, [this] { return session(); });
    return makeWriterDocument(s, doc);
}

std::unique_ptr<CalcDocument> LibreOffice::openCalc(const QString& path) { return openSheet(path); }

std::unique_ptr<FormattedSheet> LibreOffice::openSheet(const QString& path) {
    std::shared_ptr<Session> s;
    auto doc = loadDocument(path, s, [this] { return session(); });
    return makeCalcDocument(s, doc);
}

std::unique_ptr<FormattedSheet> LibreOffice::newSheet() {
    std::shared_ptr<Session> s = session();
    Reference<lang::XComponent> doc;
    try {
        doc = s->create("private:factory/scalc");
    } catch (const OfficeError&) {
        // The same single retry as in loadDocument(), for a workbook that has no file.
        if (!s->dead)
            throw;
        s = session();
        doc = s->create("private:factory/scalc");
    }
    return makeCalcDocument(s, doc);
}

void LibreOffice::shutdown() {
    // Ended explicitly, because other holders of the pointer would keep the process running after
    // a mere reset.
    if (session_)
        session_->end();
    session_.reset();
}

// A dead session stays in session_ until the next open or shutdown, so the pointer alone does not
// show that an office runs.
qint64 LibreOffice::processId() const { return session_ && !session_->dead ? session_->pid.load() : 0; }

bool hasDefaultPrinter() { return !QPrinterInfo::defaultPrinter().isNull(); }

} // namespace office
