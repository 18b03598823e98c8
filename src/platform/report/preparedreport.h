#pragma once

#include "platform/report/layout.h"

#include <QFont>
#include <QSizeF>
#include <vector>

class QPainter;

namespace report {

// One object as it stands on a prepared page: its place on the page in millimetres and the
// text with every expression replaced.
struct PreparedItem {
    ObjectKind kind = ObjectKind::Text;
    QRectF rect;
    QString text;
    QFont font;
    QColor color = Qt::black;
    QColor fill;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    int frame = 0;
    double frameWidth = 0.2;
    // A picture's image file; one that cannot be read paints an empty frame.
    QString imagePath;
};

struct PreparedPage {
    QSizeF size; // millimetres
    std::vector<PreparedItem> items;
};

// A report made ready for output: its pages, painted the same way to a preview, a printer or a PDF.
class PreparedReport {
public:
    std::vector<PreparedPage> pages;

    int pageCount() const { return int(pages.size()); }
    // Paints a page onto a device whose origin is the page's top left corner.
    void paintPage(QPainter& painter, int page) const;
    // Throws ReportError when the file cannot be written.
    void writePdf(const QString& path) const;
};

// The text flags the preparation measures with and the painting draws with.
int textFlags(const PreparedItem& item);
// The inner room of a text object: a small padding inside its frame.
QRectF textArea(const QRectF& rect);

} // namespace report
