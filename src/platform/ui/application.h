#pragma once

#include <QApplication>

namespace ui {

// The program's application object. An exception thrown by an event handler is reported by the
// error handler and the event loop goes on. This is the last net only: Qt itself is built
// without exception support, so handlers connected to signals are wrapped with ui::guard.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace ui
