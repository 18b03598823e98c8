#include "platform/ui/action.h"

#include "platform/ui/actionlist.h"
#include "platform/ui/errorhandler.h"

#include <QShortcutEvent>

namespace ui {

Action::Action(const QString& name, ActionList& list) : QAction(&list), m_list(list)
{
    setObjectName(name);
    setVisible(false);
    setEnabled(false);
    connect(this, &QAction::triggered, this, [this] { runExecute(); });
}

void Action::setHint(const QString& hint)
{
    m_hint = hint;
    const qsizetype bar = hint.indexOf(u'|');
    setToolTip(bar < 0 ? hint : hint.left(bar));
    setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

void Action::setOnExecute(Handler handler)
{
    m_execute = std::move(handler);
    setAvailable(bool(m_execute));
}

void Action::setAvailable(bool available)
{
    m_available = available;
    setVisible(available);
    // Until its update handler first runs, an available command is enabled, as the toolkit's were.
    setEnabled(available);
}

void Action::update()
{
    if (m_update)
        m_update(*this);
    if (!m_available)
        setEnabled(false);
}

void Action::runExecute()
{
    if (m_execute)
        guarded([this] { m_execute(*this); });
}

bool Action::event(QEvent* event)
{
    // Qt fires none of several enabled actions that share a shortcut; the list decides which.
    if (event->type() == QEvent::Shortcut) {
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (shortcut->isAmbiguous()) {
            m_list.routeShortcut(shortcut->key());
            return true;
        }
    }
    return QAction::event(event);
}

} // namespace ui
