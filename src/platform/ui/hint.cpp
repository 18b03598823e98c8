/*
 * Splits a hint at its first bar into tooltip and status tip.
 */
#include "platform/ui/hint.h"

#include <QWidget>

namespace ui {

void setHint(QWidget* widget, const QString& hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    widget->setToolTip(bar < 0 ? hint : hint.left(bar));
    // Later bars stay in the long part: "a|b|c" gives "a" and "b|c".
    widget->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

} // namespace ui
