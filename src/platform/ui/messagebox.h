#pragma once

#include "platform/ui/messages.h"

// The real dialog behind the message facade.
namespace ui {

// Shows the message in a QMessageBox with Qt's standard (translated) buttons, run through
// runModal, and returns the ModalResult of the button pressed (mrNone when none was). An input box
// is a QInputDialog: OK (mrOk) with the text typed, or mrCancel.
int showMessageBox(const Message& message);

// The text as the dialog shows it: "\r\n", "\n\r" and a lone "\r" each become one line break.
QString displayText(const QString& text);

} // namespace ui
