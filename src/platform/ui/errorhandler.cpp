/*
 * Shows an escaped exception in a message box and returns, skipping errors that were already
 * reported.
 */
#include "platform/ui/errorhandler.h"

#include "platform/ui/messages.h"
#include "platform/ui/reportederror.h"

#include <QApplication>
#include <QGuiApplication>

namespace ui {

namespace {

void showError(const QString& text)
{
    ApplicationMessageBox(text, QGuiApplication::applicationDisplayName(), MB_OK | MB_ICONSTOP);
}

} // namespace

void reportException(const std::exception& error)
{
    if (isReported(error))
        return;
    showError(QString::fromUtf8(error.what()));
}

// Such an exception offers no message to read, so a fixed text is shown.
void reportUnknownException()
{
    showError(QStringLiteral("Невідома помилка."));
}

} // namespace ui
