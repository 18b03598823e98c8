/*
 * Tests the calendar dialog by itself: its texts, the labels and caption that follow the selected
 * day, the steps by a month, the ways to close it and its help button. Each form is built on the
 * fixture's calendarDate and writes to that same variable only when it is accepted, so the tests
 * compare the variable with the calendar's selection. Tests that send keys or click days take a
 * shown form from openForm, while the others build one without showing it. The locale is set
 * before a form is built, because the month names and the date format are compared literally.
 */
#include "common/formcalendar.h"
#include "platform/text/locale.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "support/calendarclick.h"
#include "support/messagerecorder.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using testsupport::MessageRecorder;

namespace {

class FormCalendarTest : public ::testing::Test {
protected:
    // Shown offscreen, so its cells can be clicked and its keys reach the focused control.
    std::unique_ptr<TFormCalendar> openForm()
    {
        // OK writes the picked day back into the fixture's date, so that date must outlive the
        // form.
        auto form = std::make_unique<TFormCalendar>(calendarDate);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The tests send their keys to QApplication::focusWidget(), so the focus has to be inside
        // the form before they start.
        form->Calendar1->setFocus();
        return form;
    }

    // The order is the Ukrainian text, the Russian text, then the caption; the expected lists
    // below rely on it.
    static QStringList shown(const TFormCalendar& form)
    {
        return {form.Label1->text(), form.Label2->text(), form.windowTitle()};
    }

    text::ScopedLocale locale{text::Locale::ukrainian()};
    // The 31st forces the month step to shorten the day, as February 2024 ends on the 29th.
    QDate calendarDate{2024, 1, 31};
};

} // namespace

TEST_F(FormCalendarTest, IsBuiltWithTheSystemsNamesTextsAndHints)
{
    TFormCalendar form(calendarDate);
    struct Control {
        const char* name;
        QString text, toolTip, statusTip;
    };
    const Control controls[] = {
        {"btnAccept", "Т&ак", "Закрити і занести дату", "Закрити і занести дату"},
        {"btnCancel", "Н&і", "Вихід без змін", "Вихід без змін"},
        {"BitBtnHelp", "&Довідка", "Довідка", "Довідка"},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        // Looked up by object name, so renaming a control in the form breaks this test even if its
        // member stays.
        auto* button = form.findChild<QPushButton*>(c.name);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), c.text);
        EXPECT_EQ(button->toolTip(), c.toolTip);
        EXPECT_EQ(button->statusTip(), c.statusTip);
    }
    // The object name and the public member must lead to the same widget.
    EXPECT_EQ(form.findChild<QCalendarWidget*>("Calendar1"), form.Calendar1);
    EXPECT_EQ(form.findChild<QLabel*>("Label1"), form.Label1);
    EXPECT_EQ(form.findChild<QLabel*>("Label2"), form.Label2);
    EXPECT_EQ(form.findChild<ui::UpDown*>("UpDown1"), form.UpDown1);
    EXPECT_EQ(form.UpDown1->toolTip(), "Зміна місяців на календарі");
    EXPECT_EQ(form.UpDown1->statusTip(), "\"+\" та \"-\" - наступний та попередній місяці відповідно");
    EXPECT_EQ(form.Calendar1->firstDayOfWeek(), Qt::Monday);
}

TEST_F(FormCalendarTest, ShowsTheDateItIsGivenInWordsAndAsTheCaption)
{
    struct Case {
        QDate date;
        QStringList shown;
    };
    // The day is unpadded in words but padded in the caption: 5 May 2023 gives "5 травня 2023 р."
    // and "05.05.2023".
    const Case cases[] = {
        {{2024, 1, 31}, {"31 січня 2024 р.", "31 января 2024 г.", "31.01.2024"}},
        {{2023, 5, 5}, {"5 травня 2023 р.", "5 мая 2023 г.", "05.05.2023"}},
        {{2007, 11, 1}, {"1 листопада 2007 р.", "1 ноября 2007 г.", "01.11.2007"}},
    };
    for (const Case& c : cases) {
        // Set before the form is built, since the form takes its opening date in the constructor.
        calendarDate = c.date;
        TFormCalendar form(calendarDate);
        EXPECT_EQ(form.Calendar1->selectedDate(), c.date);
        EXPECT_EQ(shown(form), c.shown);
    }
}

TEST_F(FormCalendarTest, KeypadPlusAndMinusAndTheUpDownMoveByAMonthKeepingTheDayWhereItExists)
{
    auto form = openForm();
    QWidget* focused = QApplication::focusWidget();
    // The focus can rest on a widget inside the calendar, so the check asks for a descendant of
    // the form and not for Calendar1 itself.
    ASSERT_TRUE(focused && form->isAncestorOf(focused)) << "keys go to a control of the form";

    QTest::keyClick(focused, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(form->Calendar1->selectedDate(), QDate(2024, 2, 29));
    EXPECT_EQ(shown(*form), QStringList({"29 лютого 2024 р.", "29 февраля 2024 г.", "29.02.2024"}));
    // The page shown has to follow the selection, not just the selected date.
    EXPECT_EQ(form->Calendar1->monthShown(), 2);

    QTest::keyClick(focused, Qt::Key_Minus, Qt::KeypadModifier);
    // The way back starts from the shortened day: 31 January became 29 February, which gives 29
    // January. The original 31 is not remembered.
    EXPECT_EQ(form->Calendar1->selectedDate(), QDate(2024, 1, 29));
    EXPECT_EQ(form->Label1->text(), "29 січня 2024 р.");

    // Only the numeric keypad's keys move the month.
    QTest::keyClick(focused, Qt::Key_Plus);
    EXPECT_EQ(form->Calendar1->selectedDate(), QDate(2024, 1, 29));

    // One step back crosses the year, from 29 January 2024 to 29 December 2023; two steps forward
    // then pass 29 January and reach 29 February.
    form->UpDown1->button(ui::UpDown::btPrev)->click();
    EXPECT_EQ(form->Calendar1->selectedDate(), QDate(2023, 12, 29));
    EXPECT_EQ(form->Label2->text(), "29 декабря 2023 г.");
    form->UpDown1->button(ui::UpDown::btNext)->click();
    form->UpDown1->button(ui::UpDown::btNext)->click();
    EXPECT_EQ(form->Calendar1->selectedDate(), QDate(2024, 2, 29));
    EXPECT_EQ(calendarDate, QDate(2024, 1, 31)) << "only OK writes the date back";
}

TEST_F(FormCalendarTest, AClickedDayShowsInTheLabelsAndCaption)
{
    auto form = openForm();
    testsupport::clickDay(form->Calendar1, {2024, 1, 9});
    EXPECT_EQ(form->Calendar1->selectedDate(), QDate(2024, 1, 9));
    EXPECT_EQ(shown(*form), QStringList({"9 січня 2024 р.", "9 января 2024 г.", "09.01.2024"}));
    EXPECT_EQ(form->result(), ui::mrNone) << "a single click does not close the form";
}

TEST_F(FormCalendarTest, OkWritesTheDateShownAndCancelLeavesTheDateGiven)
{
    struct Case {
        const char* name;
        std::function<void(TFormCalendar&)> close;
        int result;
        QDate written;
    };
    // The two dates must differ, or a written date could not be told from one left alone.
    const QDate picked(2024, 1, 17), given(2024, 1, 31);
    const auto key = [](Qt::Key k) {
        // The focused widget is looked up when the key is sent, because no form is open yet while
        // the table is being built.
        return [k](TFormCalendar&) { QTest::keyClick(QApplication::focusWidget(), k); };
    };
    const Case cases[] = {
        {"accept button", [](TFormCalendar& f) { f.btnAccept->click(); }, ui::mrOk, picked},
        {"Enter", key(Qt::Key_Return), ui::mrOk, picked},
        {"keypad Enter", [](TFormCalendar&) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
         }, ui::mrOk, picked},
        {"double click", [&](TFormCalendar& f) { testsupport::doubleClickDay(f.Calendar1, picked); },
         ui::mrOk, picked},
        {"cancel button", [](TFormCalendar& f) { f.btnCancel->click(); }, ui::mrCancel, given},
        {"Esc", key(Qt::Key_Escape), ui::mrCancel, given},
        {"window closed", [](TFormCalendar& f) { f.close(); }, ui::mrCancel, given},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Put back for each case, since the accepting ones leave 17 January in it.
        calendarDate = given;
        auto form = openForm();
        // Each way of closing starts with a changed selection, so the cancelling ones have
        // something to discard.
        testsupport::clickDay(form->Calendar1, picked);
        c.close(*form);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), c.result);
        EXPECT_EQ(calendarDate, c.written);
    }
}

TEST_F(FormCalendarTest, HelpOpensTheFormsTopicOrSaysThereIsNone)
{
    TFormCalendar form(calendarDate);
    {
        // This first click runs before the test sets a viewer, so the form has to answer with a
        // message.
        MessageRecorder recorder;
        recorder.answer(ui::mrOk);
        form.BitBtnHelp->click();
        const ui::Message m = recorder.last();
        EXPECT_EQ(m.text, "Довідка по темі не знайдена !");
        EXPECT_EQ(m.type, ui::mtError);
        EXPECT_EQ(m.buttons, ui::MsgDlgButtons(ui::mbOK));
    }
    QStringList asked;
    const ui::HelpViewer previous = ui::setHelpViewer([&](const QString& topic) {
        asked << topic;
        return true;
    });
    MessageRecorder quiet;
    form.BitBtnHelp->click();
    // The viewer writes to asked by reference, so it has to be replaced before asked goes out of
    // scope. Putting the previous one back also keeps it from reaching later tests.
    ui::setHelpViewer(previous);
    EXPECT_EQ(asked, QStringList({"FormCalendar"}));
    EXPECT_EQ(form.result(), ui::mrNone) << "help leaves the form open";
}
