#include "platform/ui/exitwatcher.h"

#include "platform/ui/errorhandler.h"

#include <QApplication>
#include <QWidget>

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
    if (!m_watched || !contains(old) || !now || contains(now) || now->window() != m_watched->window())
        return;
    guarded(m_handler);
}

ExitWatcher* onExit(QWidget* widget, std::function<void()> handler)
{
    return new ExitWatcher(*widget, std::move(handler));
}

} // namespace ui
