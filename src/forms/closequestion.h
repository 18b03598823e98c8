#pragma once

#include <functional>

// The question an editor asks when it is closed with unsaved changes.
namespace forms {

// Asks "В документ були внесені зміни !\n\rЗаписати?" (Yes/No/Cancel). Yes runs save and, when it
// succeeded, turns result into OK; No closes as asked; Cancel, or a save that failed, keeps the
// editor open. Returns whether the editor may close.
bool mayCloseModified(const std::function<bool()>& save, int& result);

} // namespace forms
