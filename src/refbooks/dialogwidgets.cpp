#include "refbooks/dialogwidgets.h"

#include "platform/ui/hint.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace refbooks {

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

} // namespace refbooks
