#pragma once

#include "mainwindow/journaltabs.h"

#include <array>

namespace mainwindow {

// Which update handler a command has.
enum class CommandRule {
    Always,        // no test
    Never,         // EmptyAction: disabled on every button it stands on
    Connected,     // the database is connected (books, services, new firm)
    TabConnected,  // its journal's tab is active and connected (New, Find, Refresh)
    NotEmpty,      // ... and its journal has a row (Delete and what goes with it)
    Single,        // ... and fewer than two rows are selected (Edit and what opens one document)
    NonPrinted,    // payment orders: ... and the current order was printed
    NonExported,   // payment orders: ... and the current order was exported
    NewCorrection, // tax invoices: Single, and the current one corrects no other
    ServerHere,    // this computer is the database server, and connected (backup, restore)
};

// What the rules read of the window at one moment.
struct CommandState {
    struct Journal {
        bool notEmpty = false;
        int selectedRows = 0;
    };
    bool connected = false;
    int activeTab = FirmsTab;
    std::array<Journal, TabCount> journals{};
    int currentPDraftPrinted = 0;   // P_IS_PRINTED of the current payment order
    int currentPDraftExported = 0;  // P_IS_EXPORTED
    int currentNalogCorrects = 0;   // N_K_NALOG_KEY of the current tax invoice
    bool serverIsThisComputer = false;
};

bool isCommandEnabled(CommandRule rule, JournalTab tab, const CommandState& state);

} // namespace mainwindow
