#pragma once

#include <QString>

class QWidget;

namespace os {
class SingleInstance;
}

namespace app {

// The name under which the program's copy of one user is found.
inline const QString InstanceKey = QStringLiteral("kvx_pro");

// A second start: tells the user the program runs already and asks the running copy to come
// forward. Nothing else is touched, the settings file least of all.
void reportAlreadyRunning(const os::SingleInstance& instance);

// The running copy: when a second start knocks, the window comes back from the notification
// area or the task bar and takes the focus.
void bringForwardOnKnock(os::SingleInstance& instance, QWidget* window);

// Brings the window to the front, shown and not minimised.
void bringForward(QWidget* window);

} // namespace app
