#pragma once

#include <QString>

class QWidget;

namespace ui {

// A control's hint as the toolkit wrote it: "short|long". The short part is the tooltip, the
// long part goes to the status bar; a hint without a bar is both.
void setHint(QWidget* widget, const QString& hint);

} // namespace ui
