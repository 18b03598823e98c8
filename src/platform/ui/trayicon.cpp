/*
 * Wraps a system tray icon that is made on the first activation. An icon or tooltip set before
 * that is kept in the members and handed over then; later changes go to both.
 */
#include "platform/ui/trayicon.h"

#include <QSystemTrayIcon>

namespace ui {

TrayIcon::TrayIcon(QObject* parent) : QObject(parent) {}

bool TrayIcon::isAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    // Deactivating only hides the tray icon, so the next activation reuses it and the connection
    // is made once.
    if (active && !m_tray) {
        m_tray = new QSystemTrayIcon(m_icon, this);
        m_tray->setToolTip(m_toolTip);
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // Other reasons, such as a middle click or a context menu request, are not reported.
            if (reason == QSystemTrayIcon::Trigger)
                emit clicked();
            else if (reason == QSystemTrayIcon::DoubleClick)
                emit doubleClicked();
        });
    }
    if (m_tray)
        m_tray->setVisible(active);
}

void TrayIcon::setIcon(const QIcon& icon)
{
    m_icon = icon;
    if (m_tray)
        m_tray->setIcon(icon);
}

void TrayIcon::setToolTip(const QString& toolTip)
{
    // The cut text is what is stored, so toolTip() returns the shortened one.
    m_toolTip = toolTip.left(MaxToolTipLength);
    if (m_tray)
        m_tray->setToolTip(m_toolTip);
}

} // namespace ui
