/*
 * Filters the whole application's events for status tips and hands their text to one handler.
 */
#include "platform/ui/hintrouter.h"

#include <QCoreApplication>
#include <QStatusTipEvent>

namespace ui {

HintRouter::HintRouter(Handler handler, QObject* parent) : QObject(parent), m_handler(std::move(handler))
{
    QCoreApplication::instance()->installEventFilter(this);
}

HintRouter::~HintRouter()
{
    // The router may outlive the application object, and instance() is null by then.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool HintRouter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::StatusTip && m_handler) {
        m_handler(static_cast<QStatusTipEvent*>(event)->tip());
        // Consuming the event keeps it from travelling on to a main window's status bar.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
