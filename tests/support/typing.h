#pragma once

#include <QString>

class QWidget;

namespace testsupport {

// Types the text into the widget one key press per character, as a keyboard of any layout does
// (QTest's own typing takes only ASCII).
void typeText(QWidget* widget, const QString& text);

} // namespace testsupport
