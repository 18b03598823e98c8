#pragma once

#include "mainwindow/commandrules.h"

#include <vector>

namespace mainwindow {

// One command of the main window's action list.
struct CommandDef {
    const char* name;     // "NewSchetAction"
    const char* caption;
    const char* shortcut; // portable text ("Ctrl+N"); empty for none
    const char* hint;     // empty: the caption
    const char* category; // Program, Firm, PDraft, ..., Dict, Service, Help
    JournalTab tab;       // the journal the command belongs to; NoTab for the others
    CommandRule rule;
    const char* icon;     // a freedesktop icon name for toolbar buttons; empty for none
};

// Every command, in the order of the action list.
const std::vector<CommandDef>& commandDefs();
const CommandDef* findCommandDef(QStringView name);

} // namespace mainwindow
