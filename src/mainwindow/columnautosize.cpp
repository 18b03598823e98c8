#include "mainwindow/columnautosize.h"

#include <cstdint>

namespace mainwindow {

int rescaledColumnWidth(int width, int clientWidth, int savedClientWidth)
{
    if (savedClientWidth <= 0)
        return width;
    // Exact in integers: quotient and remainder of width * client / saved.
    const std::int64_t product = std::int64_t(width) * clientWidth;
    std::int64_t quotient = product / savedClientWidth;
    const std::int64_t twiceRemainder = 2 * (product % savedClientWidth);
    if (twiceRemainder > savedClientWidth || (twiceRemainder == savedClientWidth && quotient % 2 != 0))
        ++quotient;
    return int(quotient);
}

} // namespace mainwindow
