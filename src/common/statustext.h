#pragma once

#include <QString>

#include <functional>

namespace common {

// Where progress and status texts go: the splash window's label during start-up, the main
// window's status bar afterwards. The program block sets the one, then the other; with none
// set a text goes nowhere. The target shows the text at once, before the long work that
// follows it returns to the event loop.
using StatusTextTarget = std::function<void(const QString&)>;

// Replaces the target and returns the one before.
StatusTextTarget setStatusTextTarget(StatusTextTarget target);

// The progress texts of a window's loading: shown as any status text while it lives, gone when
// it ends, however the loading ends, so none is left standing once the window is open. Within
// another one it leaves the clearing to the outermost.
class LoadingStatus {
public:
    LoadingStatus();
    // Shows the text at once.
    explicit LoadingStatus(const QString& text);
    ~LoadingStatus();
    LoadingStatus(const LoadingStatus&) = delete;
    LoadingStatus& operator=(const LoadingStatus&) = delete;
};

} // namespace common

// Shows a progress or status text on the current target.
void SetStatusText(const QString& text);
