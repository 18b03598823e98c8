#pragma once

#include <QString>
#include <functional>

// The program's help, opened at a topic named after a window ("FormCalendar",
// "OptionsForm.TabSheetNalog"). Replaceable, so the program installs its viewer and tests
// answer for it.
namespace ui {

// Opens the topic; false when the help has no such topic.
using HelpViewer = std::function<bool(const QString& topic)>;

// Replaces the viewer and returns the one before. Without a viewer no topic is found.
HelpViewer setHelpViewer(HelpViewer viewer);

bool showHelpTopic(const QString& topic);

} // namespace ui
