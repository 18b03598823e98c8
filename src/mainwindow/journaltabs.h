#pragma once

#include "data/dockinds.h"

#include <QString>

namespace mainwindow {

// The tabs of the main window in page order (the index saved as the active page).
enum JournalTab : int {
    FirmsTab = 0,
    PDraftsTab,
    DogTab,
    SchetTab,
    RashodTab,
    NalogTab,
    VypiskaTab,
    MailOutTab,
    NalogInTab,
    EventsTab,
    TabCount,
    NoTab = -1
};

// A journal tab: its component names, its list query in the data module and the key of its rows;
// a document journal also its kind.
struct JournalTabInfo {
    JournalTab tab;
    const char* kind;         // the word in the command names: "Firm", "PDraft", ...
    const char* sheetName;    // "FirmsTabSheet"
    const char* caption;      // "Фірми"
    const char* gridName;     // "DBGridFirm"
    const char* queryName;    // "FirmQuery"; empty for the diary
    const char* keyField;     // "F_KEY_ID"
    const char* toolbarTitle; // empty: the diary leaves the toolbar as it was
    const char* helpButton;
    const char* helpTopic;
    const data::DocKindInfo* docKind; // null for the firms and the diary
};

const JournalTabInfo& journalTab(int tab);
// The tab whose commands carry this word; NoTab for none.
JournalTab tabOfKind(QStringView kind);

} // namespace mainwindow
