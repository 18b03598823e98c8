#pragma once

#include "mainwindow/journaltabs.h"

#include <array>

namespace mainwindow {

// The toolbar's buttons that each journal re-binds, in toolbar order.
enum ToolbarSlot : int {
    NewSlot,
    DuplicateSlot,
    OpenSlot,
    DeleteSlot,
    PrintSlot,
    ExportSlot,
    FindSlot,
    RefreshSlot,
    BasedOnSlot,
    StatusSlot,
    Paid1Slot,
    Paid2Slot,
    SlotCount
};

// One button's command on a tab: an action name ("EmptyAction" where the tab has none) and,
// for the drop-down buttons, the menu it opens (empty for none).
struct ToolbarBinding {
    const char* action;
    const char* menu;
};

using ToolbarBindings = std::array<ToolbarBinding, SlotCount>;

// The diary has none: it leaves the toolbar as the tab before it left it.
const ToolbarBindings* toolbarBindings(JournalTab tab);
const char* toolbarButtonName(ToolbarSlot slot);

} // namespace mainwindow
