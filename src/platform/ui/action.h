#pragma once

#include <QAction>
#include <functional>

namespace ui {

class ActionList;

// A command as the toolkit's action list keeps it: caption, shortcut, hint, category, and two
// handlers. The update handler decides whether the command is enabled; the action list runs it
// whenever the event loop goes idle (tests call update() directly). The execute handler runs
// when the command is triggered by a menu, a button or its shortcut.
//
// A command without an execute handler has no window behind it yet: it stays hidden and
// disabled, whatever its update handler says, so nothing that does nothing looks as if it works.
class Action : public QAction {
    Q_OBJECT
public:
    using Handler = std::function<void(Action&)>;

    Action(const QString& name, ActionList& list);

    QString category() const { return m_category; }
    void setCategory(const QString& category) { m_category = category; }
    // "short|long" as the toolkit wrote it: the short part is the tooltip, the long part the
    // status-bar text; a hint without a bar is both.
    QString hint() const { return m_hint; }
    void setHint(const QString& hint);

    void setOnUpdate(Handler handler) { m_update = std::move(handler); }
    bool hasUpdateHandler() const { return bool(m_update); }
    // Also makes the action available.
    void setOnExecute(Handler handler);
    bool hasExecuteHandler() const { return bool(m_execute); }
    bool isAvailable() const { return m_available; }
    // For a command whose only work is to open a menu of other commands.
    void setAvailable(bool available);

    // Runs the update handler; an unavailable command is hidden and disabled.
    void update();

protected:
    bool event(QEvent* event) override;

private:
    void runExecute();

    ActionList& m_list;
    QString m_category;
    QString m_hint;
    Handler m_update;
    Handler m_execute;
    bool m_available = false;
};

} // namespace ui
