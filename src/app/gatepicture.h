#pragma once

#include <QPixmap>

namespace app {

// The splash window's picture, 378 x 227: the program's name on a dark ground; the lower
// middle is left plain for the progress texts.
QPixmap gatePicture();

} // namespace app
