/*
 * Remembers only the splash windows it hid itself, so one that was already hidden stays hidden
 * afterwards.
 */
#include "platform/ui/splashhidden.h"

#include <QApplication>

namespace ui {

SplashHidden::SplashHidden()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowType() == Qt::SplashScreen && window->isVisible()) {
            window->hide();
            m_hidden.append(window);
        }
    }
}

SplashHidden::~SplashHidden()
{
    for (const QPointer<QWidget>& window : m_hidden) {
        // A window deleted in the meantime has left a null QPointer here.
        if (window) {
            window->show();
            window->repaint();
        }
    }
}

} // namespace ui
