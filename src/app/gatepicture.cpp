#include "app/gatepicture.h"

#include <QFont>
#include <QPainter>
#include <QRadialGradient>

namespace app {

// Paints the splash picture at a fixed size, layer over layer: the gradient, the title, then a
// line under it.
QPixmap gatePicture()
{
    QPixmap picture(378, 227);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QRadialGradient ground(QPointF(189, 90), 230);
    ground.setColorAt(0, QColor(40, 70, 140));
    ground.setColorAt(1, QColor(5, 10, 35));
    // A new QPixmap has undefined content, so this fill must cover the whole rectangle.
    painter.fillRect(picture.rect(), ground);

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(40);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 55, 378, 55), Qt::AlignCenter, QStringLiteral("Калвікс Pro"));

    painter.setPen(QPen(QColor(230, 190, 80), 2));
    // Centred, with 94 pixels free on either side (378 - 284 = 94).
    painter.drawLine(QPointF(94, 118), QPointF(284, 118));
    return picture;
}

} // namespace app
