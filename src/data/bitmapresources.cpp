/*
 * Keeps the check mark as XPM text compiled into the program and finds it by name, with a plain
 * coloured picture to return when the lookup yields nothing.
 */
#include "data/bitmapresources.h"

#include "platform/ui/messages.h"

#include <QColor>

namespace data {

namespace {

// Black tick on a clear ground, 13 x 13.
const char* const ImageChecked[] = {
    "13 13 2 1",
    "  c None",
    ". c #000000",
    "             ",
    "             ",
    "          .  ",
    "         ..  ",
    "  .     ...  ",
    "  ..   ...   ",
    "  ... ...    ",
    "   .....     ",
    "    ...      ",
    "     .       ",
    "             ",
    "             ",
    "             ",
};

} // namespace

QImage bitmapResource(QStringView name)
{
    // The match is case-sensitive. QImage parses the XPM text anew on each call.
    if (name == u"IMAGECHECKED")
        return QImage(ImageChecked);
    return {};
}

QImage loadCheckBitmap(QStringView resourceName)
{
    QImage image = bitmapResource(resourceName);
    if (!image.isNull())
        return image;
    image = QImage(10, 15, QImage::Format_RGB32);
    // A QImage made from a size alone has undefined pixels, so it must be filled before use.
    image.fill(QColor(Qt::blue));
    ui::ShowMessage(QStringLiteral("Помилка при завантаженні ресурсу"));
    return image;
}

} // namespace data
