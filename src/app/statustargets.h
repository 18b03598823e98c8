#pragma once

class TFormGate;
class TKVXMainForm;

// Where the program block sends the progress texts (SetStatusText): each is shown and painted at
// once, so it is seen during long work that does not return to the event loop.
namespace app {

// During start-up: the splash window's label.
void showStatusTextsOnSplash(TFormGate& gate);
// Once the splash is closed: panel 1 of the main window's status bar, and its progress bar for
// long operations.
void showStatusTextsOnStatusBar(TKVXMainForm& mainForm);

} // namespace app
