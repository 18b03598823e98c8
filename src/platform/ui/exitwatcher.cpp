/*
 * Listens to the focus changes of the whole application and runs the handler when the focus has
 * moved from the watched widget to another control of its window. A detour through another window
 * is kept in m_leftWindow until the focus returns.
 */
#include "platform/ui/exitwatcher.h"

#include "platform/ui/errorhandler.h"

#include <QApplication>
#include <QWidget>
#include <utility>

namespace ui {

ExitWatcher::ExitWatcher(QWidget& watched, std::function<void()> handler)
    : QObject(&watched), m_watched(&watched), m_handler(std::move(handler))
{
    connect(qApp, &QApplication::focusChanged, this, &ExitWatcher::focusChanged);
}

bool ExitWatcher::contains(const QWidget* widget) const
{
    return widget && (widget == m_watched || m_watched->isAncestorOf(widget));
}

void ExitWatcher::focusChanged(QWidget* old, QWidget* now)
{
    if (!m_watched)
        return;
    const bool inWindow = now && now->window() == m_watched->window();
    if (!inWindow) {
        // Gone to another window, or to none while the window system activates the next one.
        if (contains(old))
            m_leftWindow = true;
        return;
    }
    // Any return to the window ends the detour: on the watched widget it is forgotten, on another
    // control it counts as the exit.
    const bool cameBack = std::exchange(m_leftWindow, false);
    if ((contains(old) || cameBack) && !contains(now))
        guarded(m_handler);
}

ExitWatcher* onExit(QWidget* widget, std::function<void()> handler)
{
    return new ExitWatcher(*widget, std::move(handler));
}

} // namespace ui
