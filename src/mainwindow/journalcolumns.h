#pragma once

#include "mainwindow/journaltabs.h"
#include "platform/dataset/gridcolumn.h"

#include <vector>

namespace mainwindow {

// The columns of a journal grid (field, title, width in pixels at the saved client width);
// empty for the diary, whose columns are its own.
std::vector<dataset::GridColumn> journalColumns(JournalTab tab);

} // namespace mainwindow
