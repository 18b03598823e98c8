/*
 * Lays out a modal calendar in which the keys, the month buttons and the mouse all act on one
 * value, the calendar widget's selected date. A change of that date refreshes the labels and the
 * caption; accepting copies it into the caller's date and closes, while rejecting closes without
 * writing. The constructor builds the widgets, then installs the key filter on them, then loads
 * the date, and the filter step depends on the widgets being there already.
 */
#include "common/formcalendar.h"

#include "common/datebywords.h"
#include "common/helptopic.h"
#include "platform/text/formatdatetime.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/hint.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Returns the widget with its own type, so that a member can be created and named in one
// initializer.
template <class W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

QPushButton* button(const QString& name, const QString& caption, const QString& hint, QWidget* parent)
{
    auto* b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false); // Enter belongs to the form: it always accepts
    ui::setHint(b, hint);
    return b;
}

// Sets both roles, as labels draw with WindowText and text-entry widgets with Text. The palette is
// a copy, so it has to be put back on the widget to take effect.
void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

} // namespace

// The date is kept by reference, so the caller's variable must outlive the dialog.
TFormCalendar::TFormCalendar(QDate& CalendarDate, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Calendar1(named(new QCalendarWidget(this), u"Calendar1"_s)),
      UpDown1(named(new ui::UpDown(this), u"UpDown1"_s)),
      Label1(named(new QLabel(this), u"Label1"_s)),
      Label2(named(new QLabel(this), u"Label2"_s)),
      btnAccept(button(u"btnAccept"_s, u"Т&ак"_s, u"Закрити і занести дату"_s, this)),
      btnCancel(button(u"btnCancel"_s, u"Н&і"_s, u"Вихід без змін"_s, this)),
      BitBtnHelp(button(u"BitBtnHelp"_s, u"&Довідка"_s, u"Довідка"_s, this)),
      m_calendarDate(CalendarDate)
{
    setObjectName(u"FormCalendar"_s);
    setWindowTitle(u"Календар"_s);
    buildForm();
    previewKeys();
    FormCreate();
}

void TFormCalendar::buildForm()
{
    Calendar1->setMinimumSize(320, 120);
    Calendar1->setFirstDayOfWeek(Qt::Monday);
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar1->setLocale(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    QFont bold = Calendar1->font();
    bold.setBold(true);
    Calendar1->setFont(bold);
    QPalette palette = Calendar1->palette();
    palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
    // Navy for the month's own days; the days of the months around keep the greyed text.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Text, QColor(0, 0, 128));
    Calendar1->setPalette(palette);

    ui::setHint(UpDown1, uR"(Зміна місяців на календарі|"+" та "-" - наступний та попередній місяці відповідно)"_s);
    setTextColor(Label1, QColor(0, 128, 0));
    setTextColor(Label2, QColor(0, 128, 0));

    auto* labels = new QVBoxLayout;
    labels->addWidget(Label1);
    labels->addWidget(Label2);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(UpDown1, 0, Qt::AlignVCenter);
    dateRow->addLayout(labels, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnAccept);
    buttons->addWidget(btnCancel);
    buttons->addWidget(BitBtnHelp);

    auto* layout = new QVBoxLayout(this);
    // Keeps the dialog at its size hint: the user cannot resize it, and it follows when a longer
    // month name widens a label.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Calendar1);
    layout->addLayout(dateRow);
    layout->addLayout(buttons);

    connect(UpDown1, &ui::UpDown::clicked, this,
            ui::guard([this](ui::UpDown::Button b) { UpDown1Click(b); }));
    connect(btnAccept, &QPushButton::clicked, this, ui::guard([this](bool) { btnAcceptClick(); }));
    connect(btnCancel, &QPushButton::clicked, this, ui::guard([this](bool) { reject(); }));
    connect(BitBtnHelp, &QPushButton::clicked, this, ui::guard([this](bool) { BitBtnHelpClick(); }));
    // Qt sends activated for a double click and for Enter in the calendar; Enter is taken earlier
    // by the form's key filter, so this serves the mouse.
    connect(Calendar1, &QCalendarWidget::activated, this, ui::guard([this](QDate) { Calendar1DblClick(); }));
    // A day picked with the mouse or the arrow keys shows in the labels at once, so the words
    // never disagree with the date that OK would take.
    connect(Calendar1, &QCalendarWidget::selectionChanged, this, ui::guard([this] { RefreshDate(); }));
}

// The form sees its keys before any control does, the calendar included.
void TFormCalendar::previewKeys()
{
    // findChildren goes down through the calendar's inner widgets too, which are the ones that
    // hold the focus. A widget created after this call would not be covered.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void TFormCalendar::FormCreate()
{
    // If the date equals the one the calendar already has selected, selectionChanged is not sent,
    // so the labels are filled by the direct call that follows.
    Calendar1->setSelectedDate(m_calendarDate);
    RefreshDate();
}

// Serves both the month buttons and the keypad. The shortened day is not restored on the way back:
// 31 January forward gives 28 February in a common year, and back again gives 28 January.
void TFormCalendar::UpDown1Click(ui::UpDown::Button button)
{
    // addMonths cuts the day to the end of a shorter month.
    Calendar1->setSelectedDate(Calendar1->selectedDate().addMonths(button == ui::UpDown::btNext ? 1 : -1));
    RefreshDate();
}

void TFormCalendar::btnAcceptClick()
{
    // Stored before done(), so the date is in place when the modal call returns to the caller.
    m_calendarDate = Calendar1->selectedDate();
    done(ui::mrOk);
}

void TFormCalendar::Calendar1DblClick()
{
    btnAcceptClick();
}

bool TFormCalendar::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Plus and minus change the month from the numeric keypad alone; from the main keyboard they
    // go on to the focused control.
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Going through the button runs the same guarded handler as a mouse click, and does
        // nothing if the button is disabled.
        btnAccept->click();
        return true;
    case Qt::Key_Escape:
        btnCancel->click();
        return true;
    case Qt::Key_Plus:
        if (!keypad)
            return false;
        UpDown1Click(ui::UpDown::btNext);
        return true;
    case Qt::Key_Minus:
        if (!keypad)
            return false;
        UpDown1Click(ui::UpDown::btPrev);
        return true;
    default:
        return false;
    }
}

void TFormCalendar::BitBtnHelpClick()
{
    openHelpTopic(u"FormCalendar"_s);
}

void TFormCalendar::reject()
{
    // Passes the program's own cancel code, where QDialog::reject would pass QDialog::Rejected.
    done(ui::mrCancel);
}

bool TFormCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        bool taken = false;
        ui::guarded([&] { taken = FormKeyDown(key->key(), key->modifiers()); });
        // Returning true ends the key here, so the calendar or a focused button does not act on it
        // as well. A key not taken may be seen again as it passes from child to parent, which is
        // harmless because FormKeyDown changes nothing when it returns false.
        if (taken)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormCalendar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centring happens on the first show alone; a later show keeps the place the user moved the
    // window to.
    if (m_centred)
        return;
    m_centred = true;
    if (const QScreen* desktop = screen()) {
        // The final size is needed before the frame is measured, or the window would be centred by
        // an outdated size.
        adjustSize();
        QRect frame = frameGeometry();
        frame.moveCenter(desktop->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TFormCalendar::RefreshDate()
{
    const QDate date = Calendar1->selectedDate();
    // The day has no leading zero here, "5" where DateByWordsUkr gives "05", so the parts are
    // joined in place.
    Label1->setText(u"%1 %2 %3 р."_s.arg(date.day()).arg(genitiveMonthUkr(date.month())).arg(date.year()));
    Label2->setText(u"%1 %2 %3 г."_s.arg(date.day()).arg(genitiveMonthRus(date.month())).arg(date.year()));
    setWindowTitle(text::dateToStr(date));
}
