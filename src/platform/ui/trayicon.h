#pragma once

#include <QIcon>
#include <QObject>

class QSystemTrayIcon;

namespace ui {

// The program's icon in the desktop's notification area. Shown only while active; a click on
// it is reported. Where the desktop has no notification area it is never shown.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxToolTipLength = 62;

    explicit TrayIcon(QObject* parent = nullptr);

    // Whether this desktop has a notification area at all.
    static bool isAvailable();

    bool isActive() const { return m_active; }
    void setActive(bool active);
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon& icon);
    QString toolTip() const { return m_toolTip; }
    // Longer texts are cut to their first MaxToolTipLength characters.
    void setToolTip(const QString& toolTip);

signals:
    void clicked();
    void doubleClicked();

private:
    QSystemTrayIcon* m_tray = nullptr;
    QIcon m_icon;
    QString m_toolTip;
    bool m_active = false;
};

} // namespace ui
