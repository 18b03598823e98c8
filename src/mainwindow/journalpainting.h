#pragma once

#include "mainwindow/journaltabs.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;

namespace ui {
struct GridCell;
}

namespace mainwindow {

// The payment-order purpose as its cell shows it: line breaks as spaces, and a text that does
// not fit the column cut so that it and "..." fit within the column width minus 2.
QString shortenedPurpose(const QString& displayText, int columnWidth,
                         const std::function<int(const QString&)>& textWidth);

// The fields whose cells paintJournalCell may paint on a tab; it leaves every other cell as it is.
QStringList journalPaintedFields(JournalTab tab);

// Paints over a journal cell after the grid drew it: inactive documents in grey (red when
// selected), check marks in the flag columns, the shortened purpose of payment orders and the
// numbers of corrections in bold red.
void paintJournalCell(JournalTab tab, QPainter& painter, const ui::GridCell& cell, const QImage& checkMark);

} // namespace mainwindow
