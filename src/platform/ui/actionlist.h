#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <functional>

namespace ui {

class Action;

// The commands of a window. Their update handlers run each time the event loop is about to
// wait for the next event, as the toolkit did when the application went idle.
class ActionList : public QObject {
    Q_OBJECT
public:
    explicit ActionList(QObject* parent = nullptr);

    Action* add(const QString& name);
    // A command as a window's table of commands gives it: caption and hint as UTF-8, the shortcut in
    // portable text ("Ctrl+N"; empty for none) and an optional category.
    Action* add(const char* name, const char* caption, const char* hint, const char* shortcut,
                const char* category = "");
    // Null when there is no such command.
    Action* find(QAnyStringView name) const;
    const QList<Action*>& actions() const { return m_actions; }

    // Every update handler, in list order. A handler that throws leaves its command disabled.
    void updateActions();

    // Chooses the command for a shortcut that several enabled commands share (Qt would fire
    // none of them); null lets none fire.
    using ShortcutRouter = std::function<Action*(const QKeySequence&)>;
    void setShortcutRouter(ShortcutRouter router) { m_router = std::move(router); }
    // Triggers the chosen command when it is enabled; false when none fired.
    bool routeShortcut(const QKeySequence& key);

signals:
    // Before the update handlers run: the owner gathers what they read.
    void aboutToUpdate();

private:
    QList<Action*> m_actions;
    // The commands by name, the first of a name kept: windows look their commands up by name
    // as they build their menus, buttons and handlers.
    QHash<QString, Action*> m_byName;
    ShortcutRouter m_router;
    bool m_updating = false;
};

} // namespace ui
