#pragma once

#include <functional>

class QDialog;

// Modal windows are run through here instead of QDialog::exec(), so a test can answer them.
namespace ui {

// Plays the user's part for a modal dialog: fills its edits, presses its buttons and returns
// the result the dialog would have returned from exec(). The dialog is not shown; a handler
// that needs the dialog's show handlers may show it (offscreen in tests).
using ModalHandler = std::function<int(QDialog*)>;

// Replaces the handler and returns the one before; an empty handler means QDialog::exec().
ModalHandler setModalHandler(ModalHandler handler);

// Runs the dialog modally and returns its result (QDialog::Accepted, a ModalResult, ...).
int runModal(QDialog* dialog);

} // namespace ui
