// The main window's own commands: the notification area, help, hints, the
// own-firm panel, the exchange-rate lookup and the zip-archive guard.
#include "mainwindow/kvxmainform.h"

#include "common/helptopic.h"
#include "data/dbdatamodule.h"
#include "mainwindow/kursextraction.h"
#include "mainwindow/ratepage.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/locale.h"
#include "platform/ui/action.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/statusbar.h"
#include "platform/ui/trayicon.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

namespace {

// Exclusive right edge, in pixels, of the clickable strip: x from 1 to 249 counts as the own-firm
// panel.
constexpr int OwnFirmPanelRight = 250;
constexpr int RatePageTimeoutMs = 15000;

QIcon programIcon()
{
    QPixmap pixmap(32, 32);
    // A new QPixmap starts with undefined contents; without this fill the corners outside the
    // rounded square could show garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x1f, 0x4e, 0x9c));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(22);
    painter.setFont(font);
    // The pen was switched off so that the square has no outline, but text is drawn with the pen:
    // the letter would not appear without setting it again.
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("K"));
    return QIcon(pixmap);
}

} // namespace

// Makes the icon but leaves it inactive; MinimizeToTray activates it. It has to run before
// MinimizeToTray and TrayIcon1Click, which use TrayIcon1 without a null check.
void TKVXMainForm::createTrayIcon()
{
    TrayIcon1 = new ui::TrayIcon(this);
    TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
    const QIcon icon = programIcon();
    TrayIcon1->setIcon(icon);
    TrayIcon1->setToolTip(QStringLiteral("Калвікс Pro 4.4"));
    setWindowIcon(icon);
    connect(TrayIcon1, &ui::TrayIcon::clicked, this, [this] { TrayIcon1Click(); });
}

void TKVXMainForm::MinimizeToTray()
{
    // Without a notification area the icon could never be clicked: the window stays minimised
    // on the task bar instead.
    if (!ui::TrayIcon::isAvailable()) {
        // When called from changeEvent the window is minimised already, so there is nothing left
        // to change.
        if (!isMinimized())
            showMinimized();
        return;
    }
    // The icon is activated before the window goes, so there is a way back by the time it is
    // hidden.
    TrayIcon1->setActive(true);
    hide();
}

void TKVXMainForm::TrayIcon1Click()
{
    TrayIcon1->setActive(false);
    show();
    // A window that changeEvent sent here was hidden while minimised and keeps that state; show()
    // alone would bring it back minimised.
    showNormal();
    raise();
    activateWindow();
}

void TKVXMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The data module holds the user's choice and is null until AttachDataModule has run; until
    // then the window minimises in the ordinary way.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_dataModule && m_dataModule->MinimizeToTray)
        // Hidden once the window system has finished minimising it.
        QTimer::singleShot(0, this, [this] {
            // The user may have restored the window between the event and this call, and it must
            // not vanish then. With the window as context object, the call is dropped if the
            // window is destroyed first.
            if (isMinimized())
                MinimizeToTray();
        });
}

void TKVXMainForm::HelpActionExecute()
{
    // The contents page.
    openHelpFile(QString());
}

void TKVXMainForm::openHelpFile(const QString& topic)
{
    openHelpTopic(topic);
}

void TKVXMainForm::ApplicationEvents1Hint(const QString& hint)
{
    if (m_hintStatusBar)
        m_hintStatusBar->showMessage(hint);
    else
        StatusBar1->setPanelText(1, hint);
}

// Traced through the test below: a left double click opens the book, a single right press opens
// it, a single left press does nothing, and the event for the second press of a right double click
// is ignored.
void TKVXMainForm::StatusBar1MouseDown(QPoint position, Qt::MouseButton button, bool doubleClick)
{
    if (position.x() <= 0 || position.x() >= OwnFirmPanelRight)
        return;
    // A double click opens the own-firm book, and so does a press of the right button; the
    // second press of a right double click has opened it already with its first.
    const bool opens = doubleClick ? button != Qt::RightButton : button == Qt::RightButton;
    if (!opens)
        return;
    // The action's state may be stale at the moment of the click, so it is refreshed before being
    // tested.
    MyFirmAction->update();
    if (MyFirmAction->isEnabled() && MyFirmAction->isVisible())
        MyFirmAction->trigger();
}

// Works in two modes: with KursAuto off the page opens in the browser and KursEdit stays as it is;
// with it on the page is fetched here and setKursFromPage takes the rate out of it.
void TKVXMainForm::LookupKursBtnClick()
{
    if (!m_dataModule)
        return;
    const QUrl url(m_dataModule->LookupKursLink);
    // The address comes from a settings file that may have been copied from elsewhere: only a
    // web page is opened or fetched, never a local file or program.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        ui::MessageDlg(QStringLiteral("Адреса сторінки курсу не є веб-адресою: ") + m_dataModule->LookupKursLink,
                       ui::mtError, ui::mbOK);
        return;
    }
    if (!m_dataModule->KursAuto) {
        QDesktopServices::openUrl(url);
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const mainwindow::RatePage page = mainwindow::fetchRatePage(url, RatePageTimeoutMs);
    // Override cursors form a stack, so each set needs its restore. It comes before the error
    // message so that the dialog does not appear under a wait cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!page.ok) {
        ui::MessageDlg(QStringLiteral("Не вдалося отримати сторінку курсу: ") + page.error
                           + QStringLiteral(". Курс не змінено."),
                       ui::mtError, ui::mbOK);
        return;
    }
    setKursFromPage(page.text);
}

// Needs m_dataModule set, which LookupKursBtnClick has checked. KursEdit is written last, after
// both the markers and the number have been accepted, so a failure leaves the old rate in place.
void TKVXMainForm::setKursFromPage(const QString& page)
{
    using mainwindow::KursExtraction;
    const KursExtraction found = mainwindow::extractKurs(page, m_dataModule->KursLeft, m_dataModule->KursRight);
    if (found.result != KursExtraction::Found) {
        const QString marker =
            found.result == KursExtraction::LeftMarkerMissing ? m_dataModule->KursLeft : m_dataModule->KursRight;
        ui::MessageDlg(QStringLiteral("На сторінці курсу не знайдено текст \"") + marker
                           + QStringLiteral("\". Курс не змінено."),
                       ui::mtError, ui::mbOK);
        return;
    }
    if (!mainwindow::positiveRate(found.text)) {
        ui::MessageDlg(QStringLiteral("Знайдений на сторінці курсу текст \"") + mainwindow::quotedRateText(found.text)
                           + QStringLiteral("\" не є курсом: додатним числом до 1 000 000 з не більш ніж чотирма "
                                            "знаками після коми. Курс не змінено."),
                       ui::mtError, ui::mbOK);
        return;
    }
    QString rate = found.text.trimmed();
    // Either separator on the page becomes the one of the current locale: where that is a comma,
    // 41.25 becomes 41,25, and where it is a point, 41,25 becomes 41.25.
    rate.replace(u'.', text::Locale::current().decimalSeparator).replace(u',', text::Locale::current().decimalSeparator);
    KursEdit->setText(rate);
}

// Returns true when archiving may go on. Without an attached database there is no connection to
// count through, and the answer is true as well.
bool TKVXMainForm::CheckNoOtherUsers()
{
    if (!m_dataModule || !m_dataModule->MainDatabase.isAttached())
        return true;
    // Firebird keeps the monitoring tables stable within a transaction, so each check needs a new
    // one to see the current connections.
    db::Transaction transaction(m_dataModule->MainDatabase, db::TransactionOptions::reading());
    db::Statement count(m_dataModule->MainDatabase, transaction);
    count.prepare(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"));
    count.execute();
    const int users = count.fetch() ? count.value(0).toInt() : 0;
    count.close();
    // The transaction ends before the message box, so it is not held open while the user reads.
    transaction.commit();
    // The count includes this program's own connection: 1 means nobody else, while 3 is refused
    // and reported as 2 other users.
    if (users < 2)
        return true;
    ui::MessageDlg(QStringLiteral("Архівація неможлива, тому що є інші підключені користувачі: ")
                       + QString::number(users - 1),
                   ui::mtWarning, ui::mbOK);
    return false;
}
