/*
 * Drives PickDate from the text of an edit through the calendar dialog and back into the edit.
 * Three of the tests install a modal handler that plays the user, call PickDate while that handler
 * is in scope, and then compare the date the calendar opened on with the edit's text and the date
 * variable. The last test installs no handler, because a text that is no date has to end in a
 * message. The fixture is built anew for each test, so nothing carries over between them.
 */
#include "common/datepicker.h"
#include "common/formcalendar.h"
#include "platform/text/locale.h"
#include "platform/ui/messages.h"
#include "support/calendarclick.h"
#include "support/messagerecorder.h"
#include "support/modalhandler.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::MessageRecorder;
using testsupport::ScopedModalHandler;

namespace {

struct CalendarRun {
    QDate openedOn;
    int runs = 0;
};

// The user in front of the calendar: notes the date it opened on, clicks a day (when one is
// given) and closes it with the button given.
ui::ModalHandler clickDayAndPress(CalendarRun& run, QDate day, QPushButton* TFormCalendar::*button)
{
    // The run is captured by reference and must outlive the handler. The button is a pointer to
    // member because the form does not exist yet when the handler is made.
    return [&run, day, button](QDialog* dialog) {
        auto* form = qobject_cast<TFormCalendar*>(dialog);
        EXPECT_TRUE(form) << "the calendar is run";
        // EXPECT_TRUE does not leave the lambda, so the null form has to be caught here before it
        // is used.
        if (!form)
            return int(QDialog::Rejected);
        ++run.runs;
        run.openedOn = form->Calendar1->selectedDate();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        // An invalid day, passed as {}, means no click: the calendar is accepted on the date it
        // opened on.
        if (day.isValid())
            testsupport::clickDay(form->Calendar1, day);
        (form->*button)->click();
        return form->result();
    };
}

class PickDateTest : public ::testing::Test {
protected:
    text::ScopedLocale locale{text::Locale::ukrainian()};
    QLineEdit edit;
    QDate calendarDate{2001, 1, 1};
    CalendarRun run;
};

} // namespace

TEST_F(PickDateTest, OkPutsTheDayClickedIntoTheEdit)
{
    edit.setText("15.03.2024");
    {
        ScopedModalHandler handler(clickDayAndPress(run, {2024, 3, 20}, &TFormCalendar::btnAccept));
        PickDate(&edit, calendarDate);
    }
    EXPECT_EQ(run.openedOn, QDate(2024, 3, 15));
    EXPECT_EQ(edit.text(), "20.03.2024");
    EXPECT_EQ(calendarDate, QDate(2024, 3, 20));
}

TEST_F(PickDateTest, CancelLeavesTheEditAsItWas)
{
    edit.setText("5.3.24");
    {
        ScopedModalHandler handler(clickDayAndPress(run, {2024, 3, 20}, &TFormCalendar::btnCancel));
        PickDate(&edit, calendarDate);
    }
    EXPECT_EQ(run.openedOn, QDate(2024, 3, 5));
    EXPECT_EQ(edit.text(), "5.3.24");
    // The parsed date reaches the variable even on Cancel: it goes from 1 January 2001 to 5 March
    // 2024, not to the clicked 20 March.
    EXPECT_EQ(calendarDate, QDate(2024, 3, 5)) << "the date given to the calendar";
}

TEST_F(PickDateTest, AnEmptyEditStartsOnToday)
{
    for (const QString blank : {"", "   "}) {
        SCOPED_TRACE(blank.size());
        edit.setText(blank);
        {
            ScopedModalHandler handler(clickDayAndPress(run, {}, &TFormCalendar::btnAccept));
            PickDate(&edit, calendarDate);
        }
        EXPECT_EQ(run.openedOn, QDate::currentDate());
        EXPECT_EQ(edit.text(), QDate::currentDate().toString("dd.MM.yyyy"));
    }
}

TEST_F(PickDateTest, ATextThatIsNoDateIsReportedOnceAndTheCalendarStaysClosed)
{
    // The first has the right shape but names a day February lacks, the second has the wrong
    // separators, the third is a word.
    for (const QString bad : {"31.02.2024", "15/03/2024", "вчора"}) {
        SCOPED_TRACE(bad.toStdString());
        edit.setText(bad);
        MessageRecorder recorder;
        recorder.answer(ui::mrOk);
        // No modal handler: a calendar run would fail the test.
        EXPECT_NO_THROW(PickDate(&edit, calendarDate));
        // ASSERT, because last() below needs a recorded message.
        ASSERT_EQ(recorder.messages().size(), 1);
        EXPECT_EQ(recorder.last().text, "'" + bad + "' не є правильною датою.");
        EXPECT_EQ(recorder.last().type, ui::mtError);
        EXPECT_EQ(edit.text(), bad);
        EXPECT_EQ(calendarDate, QDate(2001, 1, 1));
    }
}
