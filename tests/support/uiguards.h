#pragma once

namespace testsupport {

// Makes every dialog that a test did not provide for fail the test at once instead of waiting
// for a user: messages without a MessageRecorder, modal dialogs without a handler, file choosers
// without a picker. Installed once by the test main.
void installUiGuards();

} // namespace testsupport
