#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace ui {

// Hides every visible splash window while it lives, so that a message shown meanwhile does not
// stand behind one; shows them again and repaints them when it ends.
class SplashHidden {
public:
    SplashHidden();
    ~SplashHidden();
    SplashHidden(const SplashHidden&) = delete;
    SplashHidden& operator=(const SplashHidden&) = delete;

private:
    QList<QPointer<QWidget>> m_hidden;
};

} // namespace ui
