#pragma once

#include <QObject>
#include <functional>

namespace ui {

// The application's hints: the status-bar text of whatever control or menu item the mouse is
// over, in any window, goes to one handler (the toolkit's OnHint) instead of the status bar
// of the widget's own main window.
class HintRouter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QString& hint)>;

    // Installed on the application while it lives.
    explicit HintRouter(Handler handler, QObject* parent = nullptr);
    ~HintRouter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler m_handler;
};

} // namespace ui
