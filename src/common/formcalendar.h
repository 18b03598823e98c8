#pragma once

#include "platform/ui/updown.h"

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

// The small modal date picker. It shows the date it is given, lets the user move it by day or
// month and, on OK, writes the date chosen back; Cancel leaves the date alone. Closes with
// ui::mrOk or ui::mrCancel.
class TFormCalendar : public QDialog {
    Q_OBJECT
public:
    // CalendarDate is the caller's date (the data module's): read when the form is created,
    // written only when the form closes with OK.
    explicit TFormCalendar(QDate& CalendarDate, QWidget* parent = nullptr);

    QCalendarWidget* Calendar1;
    ui::UpDown* UpDown1;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* btnAccept;
    QPushButton* btnCancel;
    QPushButton* BitBtnHelp;

    void FormCreate();
    void UpDown1Click(ui::UpDown::Button button);
    void btnAcceptClick();
    void Calendar1DblClick();
    // Returns true when the key was the form's own and must go no further.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void BitBtnHelpClick();

    // Closing by the window's frame is a Cancel, as the cancel button is.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void previewKeys();
    // The labels in words and the caption for the calendar's date.
    void RefreshDate();

    QDate& m_calendarDate;
    bool m_centred = false;
};
