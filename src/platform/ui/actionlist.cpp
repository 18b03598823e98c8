/*
 * Builds a window's commands and keeps their state current. Each command is owned by the list
 * through QObject parenting and kept both in order and by name. When the thread's dispatcher is
 * about to block, owners refresh shared data first, then the update handlers run.
 */
#include "platform/ui/actionlist.h"

#include "platform/ui/action.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QThread>

namespace ui {

ActionList::ActionList(QObject* parent) : QObject(parent)
{
    // Without a dispatcher, as before the application object exists, nothing connects and updates
    // run only when called.
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &ActionList::updateActions);
}

Action* ActionList::add(const char* name, const char* caption, const char* hint, const char* shortcut,
                        const char* category)
{
    Action* action = add(QString::fromLatin1(name));
    action->setText(QString::fromUtf8(caption));
    action->setHint(QString::fromUtf8(hint));
    if (*category)
        action->setCategory(QString::fromLatin1(category));
    if (*shortcut)
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut), QKeySequence::PortableText));
    return action;
}

Action* ActionList::add(const QString& name)
{
    auto* action = new Action(name, *this);
    m_actions.append(action);
    // A second command of the same name is still updated, but lookups keep returning the first.
    if (!m_byName.contains(name))
        m_byName.insert(name, action);
    return action;
}

Action* ActionList::find(QAnyStringView name) const
{
    return m_byName.value(name.toString());
}

void ActionList::updateActions()
{
    // An update handler that spins a nested event loop would otherwise re-enter here.
    if (m_updating)
        return;
    QScopedValueRollback updating(m_updating, true);
    emit aboutToUpdate();
    for (Action* action : m_actions) {
        try {
            action->update();
        } catch (const std::exception&) {
            // Reported each idle moment the message would never end; the command stays off.
            action->setEnabled(false);
        }
    }
}

bool ActionList::routeShortcut(const QKeySequence& key)
{
    Action* chosen = m_router ? m_router(key) : nullptr;
    if (!chosen || !chosen->isEnabled() || !chosen->isVisible())
        return false;
    chosen->trigger();
    return true;
}

} // namespace ui
