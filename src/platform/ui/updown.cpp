/*
 * Sets two arrow buttons side by side without a gap and merges their clicks into one signal that
 * says which was pressed.
 */
#include "platform/ui/updown.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace ui {

namespace {

QToolButton* arrowButton(Qt::ArrowType arrow, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    // A button held down keeps emitting clicked(), so the owner gets one step per repeat and not
    // one per press.
    button->setAutoRepeat(true);
    return button;
}

} // namespace

// Both buttons are children of this widget and are deleted with it.
UpDown::UpDown(QWidget* parent)
    : QWidget(parent),
      m_prev(arrowButton(Qt::LeftArrow, QStringLiteral("PrevButton"), this)),
      m_next(arrowButton(Qt::RightArrow, QStringLiteral("NextButton"), this))
{
    // The buttons carry no hint of their own, so tooltip and status events reach the control's.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_prev);
    layout->addWidget(m_next);
    connect(m_prev, &QToolButton::clicked, this, [this] { emit clicked(btPrev); });
    connect(m_next, &QToolButton::clicked, this, [this] { emit clicked(btNext); });
}

QToolButton* UpDown::button(Button which) const
{
    // Any value other than btNext gives the left button.
    return which == btNext ? m_next : m_prev;
}

} // namespace ui
