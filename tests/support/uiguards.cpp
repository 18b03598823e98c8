/*
 * Installs fallback callbacks for messages, modal dialogs and file choosers that record a test
 * failure and return at once. A test's own scoped handlers displace them and put them back when
 * they end.
 */
#include "uiguards.h"

#include "platform/ui/filepicker.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace testsupport {

void installUiGuards()
{
    ui::setMessageSink([](const ui::Message& m) {
        ADD_FAILURE() << "message without a recorder: \"" << m.caption.toStdString() << "\": \""
                      << m.text.toStdString() << "\"";
        // ADD_FAILURE does not stop the test, so the calling code still needs a valid answer to
        // carry on with.
        return ui::resultOf(m.defaultButton);
    });
    ui::setModalHandler([](QDialog* dialog) {
        ADD_FAILURE() << "modal dialog without a handler: " << dialog->metaObject()->className()
                      << " \"" << dialog->objectName().toStdString() << "\"";
        return int(QDialog::Rejected);
    });
    ui::setFilePicker([](const ui::FileRequest& r) {
        ADD_FAILURE() << "file chooser without a picker: \"" << r.caption.toStdString() << "\"";
        return QString();
    });
}

} // namespace testsupport
