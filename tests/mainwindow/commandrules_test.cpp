/*
 * Runs isCommandEnabled over a table of situations and compares the answer with the expected one.
 * Each row is a flat Case, which stateOf turns into the CommandState that the rule looks at, so
 * adding a situation means adding a row.
 */
#include "mainwindow/commandrules.h"

#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

// One situation in the order the table rows use. tab is the journal the command belongs to and
// activeTab the one in front; notEmpty and selected describe the command's own journal. The last
// field is the expected answer.
struct Case {
    const char* what;
    CommandRule rule;
    JournalTab tab;
    bool connected;
    int activeTab;
    bool notEmpty;
    int selected;
    int printed, exported, corrects;
    bool serverHere;
    bool enabled;
};

CommandState stateOf(const Case& c)
{
    CommandState state;
    state.connected = c.connected;
    state.activeTab = c.activeTab;
    // NoTab marks a command without a journal and must not be used as an index. The other journals
    // keep their default state.
    if (c.tab != NoTab) {
        state.journals[size_t(c.tab)].notEmpty = c.notEmpty;
        state.journals[size_t(c.tab)].selectedRows = c.selected;
    }
    state.currentPDraftPrinted = c.printed;
    state.currentPDraftExported = c.exported;
    state.currentNalogCorrects = c.corrects;
    state.serverIsThisComputer = c.serverHere;
    return state;
}

} // namespace

TEST(CommandRules, EnablingFollowsConnectionTabRowsSelectionAndFlags)
{
    using enum CommandRule;
    // With Single, no selection counts as the current row: 0 or 1 selected rows enable the
    // command, 2 do not, and an empty list disables it. NonPrinted and NonExported go against
    // their names: they enable clearing a mark, so they need a count other than 0. Printed 2
    // enables the first, while exported 1 with printed 0 does not. A correction that itself
    // corrects something, 7 here, cannot get another one.
    const Case cases[] = {
        {"new on its tab", TabConnected, SchetTab, true, SchetTab, false, 0, 0, 0, 0, false, true},
        {"new on another tab", TabConnected, SchetTab, true, DogTab, true, 0, 0, 0, 0, false, false},
        {"new disconnected", TabConnected, SchetTab, false, SchetTab, true, 0, 0, 0, 0, false, false},
        {"new firm on any tab", Connected, FirmsTab, true, NalogTab, false, 0, 0, 0, 0, false, true},
        {"books disconnected", Connected, NoTab, false, FirmsTab, false, 0, 0, 0, 0, false, false},
        {"edit one row", Single, FirmsTab, true, FirmsTab, true, 1, 0, 0, 0, false, true},
        {"edit no selection", Single, FirmsTab, true, FirmsTab, true, 0, 0, 0, 0, false, true},
        {"edit two selected", Single, FirmsTab, true, FirmsTab, true, 2, 0, 0, 0, false, false},
        {"edit empty list", Single, DogTab, true, DogTab, false, 0, 0, 0, 0, false, false},
        {"edit other tab", Single, DogTab, true, SchetTab, true, 0, 0, 0, 0, false, false},
        {"delete two selected", NotEmpty, FirmsTab, true, FirmsTab, true, 2, 0, 0, 0, false, true},
        {"delete empty list", NotEmpty, FirmsTab, true, FirmsTab, false, 0, 0, 0, 0, false, false},
        {"delete disconnected", NotEmpty, FirmsTab, false, FirmsTab, true, 0, 0, 0, 0, false, false},
        {"clear print, printed twice", NonPrinted, PDraftsTab, true, PDraftsTab, true, 0, 2, 0, 0, false, true},
        {"clear print, never printed", NonPrinted, PDraftsTab, true, PDraftsTab, true, 0, 0, 1, 0, false, false},
        {"clear export, exported", NonExported, PDraftsTab, true, PDraftsTab, true, 0, 0, 1, 0, false, true},
        {"clear export, other tab", NonExported, PDraftsTab, true, FirmsTab, true, 0, 0, 1, 0, false, false},
        {"correction of an ordinary one", NewCorrection, NalogTab, true, NalogTab, true, 0, 0, 0, 0, false, true},
        {"correction of a correction", NewCorrection, NalogTab, true, NalogTab, true, 0, 0, 0, 7, false, false},
        {"backup on the server", ServerHere, NoTab, true, FirmsTab, false, 0, 0, 0, 0, true, true},
        {"backup elsewhere", ServerHere, NoTab, true, FirmsTab, false, 0, 0, 0, 0, false, false},
        {"backup disconnected", ServerHere, NoTab, false, FirmsTab, false, 0, 0, 0, 0, true, false},
        {"settings disconnected", Always, NoTab, false, EventsTab, false, 0, 0, 0, 0, false, true},
        {"empty action", Never, NoTab, true, FirmsTab, true, 0, 0, 0, 0, true, false},
    };
    // The text of the row is printed on a failure, since the expressions are the same for every
    // case.
    for (const Case& c : cases)
        EXPECT_EQ(isCommandEnabled(c.rule, c.tab, stateOf(c)), c.enabled) << c.what;
}
