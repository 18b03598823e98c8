#pragma once

class QApplication;

namespace app {

// What the application object needs before the first window or message: the program's title
// (the caption of error messages) and Qt's own texts in Ukrainian.
void setUpApplication(QApplication& application);

} // namespace app
