/*
 * Wraps each event delivery in the error guard.
 */
#include "platform/ui/application.h"

#include "platform/ui/errorhandler.h"

namespace ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // Stays false if delivery throws before returning a result.
    bool handled = false;
    guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace ui
