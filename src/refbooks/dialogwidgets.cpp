/*
 * Builds preset widgets for the reference-book windows and attaches handlers to the raw events of
 * a widget. The builders hand each widget to a parent that owns it, while buttonRow returns a
 * layout without a parent for the caller to place. onClick and onDropDown install an EventHook,
 * which runs the handler and then lets the event go on.
 */
#include "refbooks/dialogwidgets.h"

#include "platform/ui/errorhandler.h"
#include "platform/ui/hint.h"

#include <QLabel>
#include <QPushButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

namespace refbooks {

namespace {

// Runs a handler on the events it picks, before the widget gets them.
class EventHook : public QObject {
public:
    // Both uses below pass the watched widget as parent, so the hook is destroyed with it and
    // needs no removal.
    EventHook(QObject* parent, std::function<bool(const QEvent&)> picks, std::function<void()> handler)
        : QObject(parent), m_picks(std::move(picks)), m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_picks(*event))
            ui::guarded(m_handler);
        // The base filter returns false, so the widget still gets the event after the handler has
        // run.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(const QEvent&)> m_picks;
    std::function<void()> m_handler;
};

} // namespace

QPushButton* dialogButton(const QString& name, const QString& caption, const QString& hint, QWidget* parent)
{
    auto* button = named(new QPushButton(caption, parent), name);
    // A push button inside a QDialog is auto-default unless told otherwise, and Enter would then
    // press it.
    button->setAutoDefault(false);
    ui::setHint(button, hint);
    return button;
}

QLabel* buddyLabel(const QString& caption, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

QPushButton* helpButton(QWidget* parent)
{
    return dialogButton(QStringLiteral("HelpBtn"), QStringLiteral("&Довідка"), QStringLiteral("Довідка"), parent);
}

QHBoxLayout* buttonRow(QWidget* help, std::initializer_list<QWidget*> right)
{
    auto* row = new QHBoxLayout;
    // With a null help the stretch comes first and still pushes the other buttons to the right.
    if (help)
        row->addWidget(help);
    row->addStretch();
    for (QWidget* button : right)
        row->addWidget(button);
    return row;
}

QToolButton* commandButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

void onClick(QWidget* widget, std::function<void()> handler)
{
    widget->installEventFilter(new EventHook(
        widget, [](const QEvent& e) { return e.type() == QEvent::MouseButtonRelease; }, std::move(handler)));
}

void onDropDown(QWidget* combo, std::function<void()> handler)
{
    // Picks what is about to open the list: a mouse press, F4 or Alt+Down. Down without Alt is not
    // picked.
    const auto dropsDown = [](const QEvent& e) {
        if (e.type() == QEvent::MouseButtonPress)
            return true;
        if (e.type() != QEvent::KeyPress)
            return false;
        // The cast relies on the KeyPress test above, which has to stay before it.
        const auto& key = static_cast<const QKeyEvent&>(e);
        return key.key() == Qt::Key_F4 || (key.key() == Qt::Key_Down && key.modifiers() & Qt::AltModifier);
    };
    combo->installEventFilter(new EventHook(combo, dropsDown, std::move(handler)));
}

} // namespace refbooks
