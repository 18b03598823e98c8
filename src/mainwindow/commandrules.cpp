/*
 * Decides whether a command is enabled from its rule, its journal tab and a snapshot of the
 * window's state. The conditions build on each other: active tab, then a row in it, then no
 * multiple selection.
 */
#include "mainwindow/commandrules.h"

namespace mainwindow {

bool isCommandEnabled(CommandRule rule, JournalTab tab, const CommandState& state)
{
    const bool onTab = tab != NoTab && state.activeTab == tab && state.connected;
    // onTab is false for NoTab, so the array is not indexed with it.
    const bool notEmpty = onTab && state.journals[size_t(tab)].notEmpty;
    // Commands that open one document refuse a multiple selection.
    const bool single = notEmpty && state.journals[size_t(tab)].selectedRows < 2;
    switch (rule) {
    case CommandRule::Always:
        return true;
    case CommandRule::Never:
        return false;
    case CommandRule::Connected:
        return state.connected;
    case CommandRule::TabConnected:
        return onTab;
    case CommandRule::NotEmpty:
        return notEmpty;
    case CommandRule::Single:
        return single;
    case CommandRule::NonPrinted:
        return notEmpty && state.currentPDraftPrinted > 0;
    case CommandRule::NonExported:
        return notEmpty && state.currentPDraftExported > 0;
    case CommandRule::NewCorrection:
        return single && state.currentNalogCorrects == 0;
    case CommandRule::ServerHere:
        return state.serverIsThisComputer && state.connected;
    }
    // Reached only by a value outside the enumeration; such a command stays disabled.
    return false;
}

} // namespace mainwindow
