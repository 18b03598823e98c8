/*
 * Keeps one handler for the whole process, empty until a caller sets it, and looks it up afresh on
 * each modal run.
 */
#include "platform/ui/modal.h"

#include <QDialog>

namespace ui {

namespace {

ModalHandler& currentHandler()
{
    static ModalHandler handler;
    return handler;
}

} // namespace

ModalHandler setModalHandler(ModalHandler handler)
{
    return std::exchange(currentHandler(), std::move(handler));
}

int runModal(QDialog* dialog)
{
    if (currentHandler())
        return currentHandler()(dialog);
    return dialog->exec();
}

} // namespace ui
