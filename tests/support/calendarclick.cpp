/*
 * Turns a date into mouse events on its cell in a QCalendarWidget. dayCell() finds the table
 * inside the widget, computes the row and column of the day and checks the cell's text; the click
 * functions send their events only when it returns true.
 */
#include "calendarclick.h"

#include <QCalendarWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

// The grid Qt draws: a row of day names, then six weeks starting with the week before the
// first of the month when the first falls at the start of a week.
bool dayCell(QCalendarWidget* calendar, QDate day, QTableView*& view, QPoint& centre)
{
    view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    EXPECT_TRUE(view) << "the calendar has no month grid";
    if (!view)
        return false;
    EXPECT_EQ(calendar->yearShown(), day.year());
    EXPECT_EQ(calendar->monthShown(), day.month());
    const QDate first(day.year(), day.month(), 1);
    // Counts the cells before the 1st. With weeks starting on Monday, 1 May 2024 is a Wednesday,
    // so (3 - 1 + 7) % 7 = 2.
    int lead = (first.dayOfWeek() - calendar->firstDayOfWeek() + 7) % 7;
    // A month starting on the first weekday, such as July 2024 with Monday weeks, still has a full
    // week of the previous month above it.
    if (lead == 0)
        lead = 7;
    const int offset = lead + day.day() - 1;
    const int headerRow = calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
    const int weekColumn = calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    // For 15 May 2024 the offset is 2 + 15 - 1 = 16, so week row 2 and day column 2; with both
    // headers shown that is cell 3, 3.
    const QModelIndex cell = view->model()->index(headerRow + offset / 7, weekColumn + offset % 7);
    EXPECT_EQ(cell.data().toString(), QString::number(day.day())) << "the cell found is another day";
    if (cell.data().toString() != QString::number(day.day()))
        return false;
    // visualRect() is in viewport coordinates, which is why the clicks go to the viewport and not
    // to the view.
    centre = view->visualRect(cell).center();
    return true;
}

} // namespace

void clickDay(QCalendarWidget* calendar, QDate day)
{
    QTableView* view = nullptr;
    QPoint centre;
    if (dayCell(calendar, day, view, centre))
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
}

void doubleClickDay(QCalendarWidget* calendar, QDate day)
{
    QTableView* view = nullptr;
    QPoint centre;
    if (dayCell(calendar, day, view, centre)) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
    }
}

} // namespace testsupport
