/*
 * Drives one open text document through the office's UNO interfaces: replaces text, refreshes
 * fields, saves, prints and reads the content back as plain text. The factory checks the
 * document's kind and hands it to the wrapper together with a share of the session, through which
 * the calls go. One search descriptor is made at the first replacement and kept for later ones, so
 * close() drops it before it closes the document.
 */
#include "platform/office/unosession.h"

#include <QFile>
#include <QTemporaryDir>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>
#include <com/sun/star/util/XRefreshable.hpp>
#include <com/sun/star/util/XReplaceable.hpp>
#include <com/sun/star/util/XReplaceDescriptor.hpp>

using namespace com::sun::star;
using com::sun::star::uno::Reference;
using com::sun::star::uno::UNO_QUERY_THROW;

namespace office {

namespace {

class UnoWriterDocument : public WriterDocument {
public:
    UnoWriterDocument(std::shared_ptr<LibreOffice::Session> session, Reference<lang::XComponent> doc)
        : session_(std::move(session)), doc_(std::move(doc)) {}
    // An exception that left a destructor would end the program, so a failed close is swallowed
    // here. A caller who wants to see the failure has to call close() directly.
    ~UnoWriterDocument() override {
        try {
            close();
        } catch (...) {
        }
    }

    // The text export holds the body and its tables in reading order; one call, however many
    // tables the form has.
    QString text() override {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("text.txt"));
        // The export goes into a temporary folder that is deleted when this function returns, so
        // the file is read whole before then.
        storeDocument(*session_, doc_, path);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw OfficeError("не вдалося прочитати текст документа");
        QString text = QString::fromUtf8(file.readAll());
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }

    int replaceAll(const QString& what, const QString& with, bool wholeWord) override {
        return session_->call("заміна тексту", [&] {
            if (!descriptor_.is()) {
                Reference<util::XReplaceable> replaceable(doc_, UNO_QUERY_THROW);
                descriptor_ = replaceable->createReplaceDescriptor();
                Reference<beans::XPropertySet> props(descriptor_, UNO_QUERY_THROW);
                props->setPropertyValue("SearchCaseSensitive", uno::Any(false));
                props->setPropertyValue("SearchRegularExpression", uno::Any(false));
                props->setPropertyValue("SearchSimilarity", uno::Any(false));
            }
            // The option is sent at the first call and when it changes: calls with false, false,
            // true set it at the first and the third. wholeWordSet_ marks the first call, because
            // wholeWord_ starts as false and a first false would look already sent.
            if (!wholeWordSet_ || wholeWord != wholeWord_) {
                Reference<beans::XPropertySet> props(descriptor_, UNO_QUERY_THROW);
                props->setPropertyValue("SearchWords", uno::Any(wholeWord));
                wholeWord_ = wholeWord;
                wholeWordSet_ = true;
            }
            descriptor_->setSearchString(toUno(what));
            descriptor_->setReplaceString(toUno(with));
            Reference<util::XReplaceable> replaceable(doc_, UNO_QUERY_THROW);
            return static_cast<int>(replaceable->replaceAll(Reference<util::XSearchDescriptor>(descriptor_, UNO_QUERY_THROW)));
        });
    }

    void updateFields() override {
        session_->call("оновлення полів", [&] {
            Reference<text::XTextFieldsSupplier> supplier(doc_, UNO_QUERY_THROW);
            Reference<util::XRefreshable> fields(supplier->getTextFields(), UNO_QUERY_THROW);
            fields->refresh();
        });
    }

    void saveAs(const QString& path) override { storeDocument(*session_, doc_, path); }
    void print() override { printDocument(*session_, doc_); }
    void close() override {
        descriptor_.clear();
        closeDocument(*session_, doc_);
    }

private:
    // Members are destroyed in reverse order, so the descriptor and document references go before
    // this share of the session.
    std::shared_ptr<LibreOffice::Session> session_;
    Reference<lang::XComponent> doc_;
    Reference<util::XReplaceDescriptor> descriptor_;
    bool wholeWord_ = false;
    bool wholeWordSet_ = false;
};

} // namespace

std::unique_ptr<WriterDocument> makeWriterDocument(std::shared_ptr<LibreOffice::Session> session,
                                                   Reference<lang::XComponent> doc) {
    // Has to run before the moves below, which leave session and doc empty.
    requireService(*session, doc, "com.sun.star.text.TextDocument", "файл не є текстовим документом");
    return std::make_unique<UnoWriterDocument>(std::move(session), std::move(doc));
}

} // namespace office
