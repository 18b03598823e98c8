#pragma once

#include <QDate>

class QLineEdit;

// A date edit's calendar button: opens the calendar on the edit's date (today when the edit is
// empty) and, on OK, puts the date chosen into the edit as short date text; Cancel leaves the
// edit as it was. CalendarDate is the data module's field the date travels through.
// A text that is no date is reported to the user and the calendar does not open.
void PickDate(QLineEdit* Edit, QDate& CalendarDate);
