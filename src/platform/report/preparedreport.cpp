/*
 * Paints prepared pages onto any paint device and writes them to a PDF through the same painting
 * code. Item positions stay in millimetres until paintPage() derives one scale from the device's
 * resolution. Each item then draws its fill first, so that its frame, picture or text lies on top.
 * The text flags and text area are shared with the code that measures texts, so both must break
 * lines alike.
 */
#include "platform/report/preparedreport.h"

#include "platform/report/reporterror.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace report {

namespace {

constexpr double kPadding = 0.5; // mm between a text and its frame

QRectF toDevice(const QRectF& rect, double scale)
{
    return QRectF(rect.left() * scale, rect.top() * scale, rect.width() * scale, rect.height() * scale);
}

QPen penOf(const PreparedItem& item, double scale)
{
    QPen pen(Qt::black);
    // At least one device unit wide: 0.2 mm at 96 dpi is about 0.76 and is raised to 1.
    pen.setWidthF(std::max(item.frameWidth * scale, 1.0));
    return pen;
}

void paintFrame(QPainter& painter, const PreparedItem& item, const QRectF& rect, double scale)
{
    if (!item.frame)
        return;
    painter.setPen(penOf(item, scale));
    if (item.frame & FrameLeft)
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
    if (item.frame & FrameTop)
        painter.drawLine(rect.topLeft(), rect.topRight());
    if (item.frame & FrameRight)
        painter.drawLine(rect.topRight(), rect.bottomRight());
    if (item.frame & FrameBottom)
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
}

// The image scaled to fit its rectangle, its proportions kept and centred; an image that cannot
// be read leaves the rectangle framed and empty.
void paintPicture(QPainter& painter, const PreparedItem& item, const QRectF& rect, double scale)
{
    const QImage image = item.imagePath.isEmpty() ? QImage() : QImage(item.imagePath);
    if (image.isNull()) {
        painter.setPen(penOf(item, scale));
        painter.setBrush(QBrush());
        painter.drawRect(rect);
        return;
    }
    // Scales by the tighter side: a 200 by 100 image in a 100 by 100 rectangle becomes 100 by 50,
    // with 25 left free above and below.
    QSizeF size = image.size();
    size.scale(rect.size(), Qt::KeepAspectRatio);
    const QRectF target(rect.left() + (rect.width() - size.width()) / 2, rect.top() + (rect.height() - size.height()) / 2,
                        size.width(), size.height());
    painter.drawImage(target, image);
    paintFrame(painter, item, rect, scale);
}

void paintItem(QPainter& painter, const PreparedItem& item, double scale)
{
    const QRectF rect = toDevice(item.rect, scale);
    switch (item.kind) {
    case ObjectKind::Line:
        painter.setPen(penOf(item, scale));
        // The line is the rectangle's diagonal, so height 0 gives a horizontal line and width 0 a
        // vertical one.
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        return;
    case ObjectKind::Rectangle:
        painter.setPen(penOf(item, scale));
        painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush());
        painter.drawRect(rect);
        painter.setBrush(QBrush());
        return;
    case ObjectKind::Picture:
        if (item.fill.isValid())
            painter.fillRect(rect, item.fill);
        paintPicture(painter, item, rect, scale);
        return;
    case ObjectKind::Text:
        break;
    }
    if (item.fill.isValid())
        painter.fillRect(rect, item.fill);
    paintFrame(painter, item, rect, scale);
    // Set after paintFrame(), which may leave its black pen in the painter.
    painter.setPen(item.color);
    painter.setFont(item.font);
    painter.drawText(toDevice(textArea(item.rect), scale), textFlags(item), item.text);
}

} // namespace

int textFlags(const PreparedItem& item)
{
    return int(item.alignment) | (item.wordWrap ? Qt::TextWordWrap : 0);
}

// Only the sides are padded: a 40 mm wide object leaves 39 mm for its text and keeps its full
// height.
QRectF textArea(const QRectF& rect)
{
    return rect.adjusted(kPadding, 0, -kPadding, 0);
}

void PreparedReport::paintPage(QPainter& painter, int page) const
{
    // Device units per millimetre: 300 dpi gives about 11.81. The horizontal resolution serves
    // both directions.
    const double scale = painter.device()->logicalDpiX() / 25.4;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PreparedItem& item : pages.at(size_t(page)).items)
        paintItem(painter, item, scale);
    painter.restore();
}

void PreparedReport::writePdf(const QString& path) const
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    // Prepared positions already include the layout's margins, so the writer must add none.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    for (int i = 0; i < pageCount(); ++i) {
        // The size applies to the page that starts next, so it is set before begin() or newPage().
        writer.setPageSize(QPageSize(pages[size_t(i)].size, QPageSize::Millimeter));
        if (i == 0) {
            if (!painter.begin(&writer))
                throw ReportError(QStringLiteral("Не вдалося записати PDF «%1».").arg(path));
        } else
            writer.newPage();
        paintPage(painter, i);
    }
    // A report without pages never starts the painter; it is reported as a failure below.
    if (painter.isActive())
        painter.end();
    if (pages.empty() || !QFile::exists(path))
        throw ReportError(QStringLiteral("Не вдалося записати PDF «%1».").arg(path));
}

} // namespace report
