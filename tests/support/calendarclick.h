#pragma once

#include <QDate>

class QCalendarWidget;

namespace testsupport {

// Clicks (or double-clicks) a day of the month the calendar shows, with the mouse on its cell,
// as a user would. The calendar must be shown (offscreen is enough) so its cells have a place.
// Fails the test when the day is not in the month shown.
void clickDay(QCalendarWidget* calendar, QDate day);
void doubleClickDay(QCalendarWidget* calendar, QDate day);

} // namespace testsupport
