#pragma once

#include <QImage>
#include <QStringView>

namespace data {

// The program's own pictures by resource name; a null image for a name there is none of.
QImage bitmapResource(QStringView name);

// The check mark the journal grids draw in flag columns. When the resource cannot be loaded,
// a blue 10 x 15 placeholder, after telling the user; the caller goes on either way.
QImage loadCheckBitmap(QStringView resourceName = u"IMAGECHECKED");

} // namespace data
