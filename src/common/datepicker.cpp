#include "common/datepicker.h"

#include "common/formcalendar.h"
#include "platform/text/formatdatetime.h"
#include "platform/text/parsetext.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/os/clock.h"

#include <QLineEdit>

void PickDate(QLineEdit* Edit, QDate& CalendarDate)
{
    const QString shown = Edit->text();
    QDate start = os::today();
    if (!shown.trimmed().isEmpty()) {
        try {
            start = text::strToDate(shown);
        } catch (const text::ConvertError& error) {
            // The user's own typing: told here as the error handler would tell it, and nothing
            // is thrown, so the message comes once whatever the caller does around it.
            ui::reportException(error);
            return;
        }
    }
    CalendarDate = start;
    TFormCalendar form(CalendarDate, Edit->window());
    if (ui::runModal(&form) == ui::mrOk)
        Edit->setText(text::dateToStr(CalendarDate));
}
