#pragma once

namespace mainwindow {

// A journal column's width when the window's client width goes from the width the columns
// were made for to the present one: to the nearest pixel, halves to the even one.
int rescaledColumnWidth(int width, int clientWidth, int savedClientWidth);

} // namespace mainwindow
