#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace ui {

// The toolkit's exit event: runs a handler when the focus leaves a control (or anything inside
// it, for a panel) for another control of the same window. The focus passing to a message box or
// another window is no exit, nor is its coming back; the exit happens when the user then moves
// on within the window, or when the focus comes back to another control of it (the window's
// control changed meanwhile, as when a click outside had a refusal shown first and the window
// system activates the window again later). An exception from the handler goes to the
// application's error handler.
// Owned by the watched widget.
class ExitWatcher : public QObject {
    Q_OBJECT
public:
    ExitWatcher(QWidget& watched, std::function<void()> handler);

private:
    void focusChanged(QWidget* old, QWidget* now);
    bool contains(const QWidget* widget) const;

    QPointer<QWidget> m_watched;
    std::function<void()> m_handler;
    // The focus left the watched widget for another window or for none.
    bool m_leftWindow = false;
};

// Installs an exit handler on the widget.
ExitWatcher* onExit(QWidget* widget, std::function<void()> handler);

} // namespace ui
