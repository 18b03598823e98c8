#include "refbooks/dialogwidgets.h"

#include "platform/ui/errorhandler.h"
#include "platform/ui/hint.h"

#include <QLabel>
#include <QPushButton>
#include <QEvent>
#include <QToolButton>

namespace refbooks {

namespace {

class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> handler) : QObject(parent), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            ui::guarded(m_handler);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_handler;
};

} // namespace

QPushButton* dialogButton(const QString& name, const QString& caption, const QString& hint, QWidget* parent)
{
    auto* button = named(new QPushButton(caption, parent), name);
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

QToolButton* commandButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

void onClick(QWidget* widget, std::function<void()> handler)
{
    widget->installEventFilter(new ClickFilter(widget, std::move(handler)));
}

} // namespace refbooks
