#include "app/programinstance.h"

#include "platform/os/singleinstance.h"
#include "platform/ui/messages.h"

#include <QPointer>
#include <QWidget>

namespace app {

// Covers both sides of a second start: the new copy shows a message and knocks, and the running
// copy answers by raising its window.
void reportAlreadyRunning(const os::SingleInstance& instance)
{
    ui::ApplicationMessageBox(QStringLiteral("Программа вже працює!"), QStringLiteral("Інформація"),
                              ui::MB_ICONINFORMATION | ui::MB_SYSTEMMODAL);
    instance.knock();
}

void bringForwardOnKnock(os::SingleInstance& instance, QWidget* window)
{
    // The window is also the context object, so the connection ends with it.
    QObject::connect(&instance, &os::SingleInstance::activationRequested, window,
                     [target = QPointer<QWidget>(window)] { bringForward(target); });
}

void bringForward(QWidget* window)
{
    if (!window)
        return;
    // Clears only the minimised bit, so a maximised window stays maximised.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace app
