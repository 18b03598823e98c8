/*
 * Wraps the test's callback in a lambda that counts dialogs or keeps requests before passing the
 * call on, and holds the callback it displaced until destruction. The lambdas capture this, so
 * when such objects nest, the inner one must end first.
 */
#include "modalhandler.h"

#include <gtest/gtest.h>

namespace testsupport {

ScopedModalHandler::ScopedModalHandler(ui::ModalHandler handler)
{
    m_previous = ui::setModalHandler([this, handler = std::move(handler)](QDialog* dialog) {
        ++m_runs;
        return handler(dialog);
    });
}

ScopedModalHandler::~ScopedModalHandler()
{
    // Restored before the check, so the lambda pointing at this object is no longer installed once
    // the object goes.
    ui::setModalHandler(std::move(m_previous));
    if (m_runs == 0)
        ADD_FAILURE() << "no modal dialog was run";
}

ScopedFilePicker::ScopedFilePicker(ui::FilePicker picker)
{
    m_previous = ui::setFilePicker([this, picker = std::move(picker)](const ui::FileRequest& r) {
        m_requests.append(r);
        return picker(r);
    });
}

ScopedFilePicker::~ScopedFilePicker()
{
    ui::setFilePicker(std::move(m_previous));
    if (m_requests.isEmpty())
        ADD_FAILURE() << "no file was asked for";
}

} // namespace testsupport
