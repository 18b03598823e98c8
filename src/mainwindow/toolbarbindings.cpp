/*
 * Holds, for each journal tab, the action and drop-down menu behind every toolbar button, and the
 * object names of those buttons. Both are constant tables read by index: the tab picks a row, the
 * slot a column. The order of the rows and columns therefore has to match the JournalTab and
 * ToolbarSlot enumerations.
 */
#include "mainwindow/toolbarbindings.h"

namespace mainwindow {

namespace {

// Fills a slot that has no command on a tab. It must be written out: an entry left off the end of
// a row would compile and hold null pointers instead of these strings.
constexpr ToolbarBinding None{"EmptyAction", ""};

// One row per tab, counted from FirmsTab, and in each row the twelve slots from NewSlot to
// Paid2Slot. A new tab before EventsTab needs its row at the same position. The menu names are
// those of the submenus the main window builds.
const ToolbarBindings Bindings[] = {
    // firms
    {{{"NewFirmAction", ""}, None, {"EditFirmAction", ""}, {"DeleteFirmAction", ""}, {"PrintFirmAction", ""}, None,
      {"FindFirmAction", ""}, {"RefreshFirmAction", ""}, None, None, None, None}},
    // payment orders
    {{{"NewPDraftAction", ""}, {"CopyPDraftAction", ""}, {"EditPDraftAction", ""}, {"DeletePDraftAction", ""},
      {"PrintPDraftAction", ""}, {"ExportSelectedPDraftAction", ""}, {"FindPDraftAction", ""},
      {"RefreshPDraftAction", ""}, None, None, None, None}},
    // contracts
    {{{"NewDogAction", ""}, {"CopyDogAction", ""}, {"EditDogAction", ""}, {"DeleteDogAction", ""},
      {"PrintDogAction", ""}, {"PrintZULdogAction", ""}, {"FindDogAction", ""}, {"RefreshDogAction", ""},
      {"NewDogDocAction", "NewDogDocPopupMenu"}, {"StatusDogAction", "StatusDogPopupMenu"},
      {"Paid1DogAction", "Paid1DogPopupMenu"}, {"Paid2DogAction", "Paid2DogPopupMenu"}}},
    // invoices
    {{{"NewSchetAction", ""}, {"CopySchetAction", ""}, {"EditSchetAction", ""}, {"DeleteSchetAction", ""},
      {"PrintSchetAction", ""}, None, {"FindSchetAction", ""}, {"RefreshSchetAction", ""},
      {"NewSchetDocAction", "NewSchetDocPopupMenu"}, None, {"PaidSchetAction", "PaidSchetPopupMenu"}, None}},
    // waybills and acts
    {{{"NewRashodAction", ""}, {"CopyRashodAction", ""}, {"EditRashodAction", ""}, {"DeleteRashodAction", ""},
      {"PrintRashodAction", ""}, None, {"FindRashodAction", ""}, {"RefreshRashodAction", ""}, None,
      {"StatusRashodAction", "StatusRashodPopupMenu"}, None, None}},
    // tax invoices
    {{{"NewNalogAction", ""}, {"CopyNalogAction", ""}, {"EditNalogAction", ""}, {"DeleteNalogAction", ""},
      {"PrintNalogAction", ""}, None, {"FindNalogAction", ""}, {"RefreshNalogAction", ""},
      {"NewNalogDocAction", "NewNalogDocMenu"}, None, None, None}},
    // bank statements: made only from a contract or an invoice, so no New
    {{None, None, {"EditVypiskaAction", ""}, {"DeleteVypiskaAction", ""}, {"PrintVypiskaAction", ""}, None,
      {"FindVypiskaAction", ""}, {"RefreshVypiskaAction", ""}, None, None, None, None}},
    // outgoing letters
    {{{"NewMailOutAction", ""}, None, {"EditMailOutAction", ""}, {"DeleteMailOutAction", ""},
      {"PrintMailOutAction", ""}, None, {"FindMailOutAction", ""}, {"RefreshMailOutAction", ""}, None, None, None,
      None}},
    // incoming tax invoices
    {{{"NewNalogInAction", ""}, None, {"EditNalogInAction", ""}, {"DeleteNalogInAction", ""},
      {"PrintNalogInAction", ""}, None, {"FindNalogInAction", ""}, {"RefreshNalogInAction", ""}, None, None, None,
      None}},
};

// Indexed by ToolbarSlot, so a slot added to the enumeration needs its name at the same place
// here.
const char* const ButtonNames[SlotCount] = {"NewTB",   "DuplicateTB",     "OpenTB",      "DeleteTB",
                                            "PrintTB", "ExportTB",        "FindTB",      "RefreshTB",
                                            "NewDocBasedOnTB", "StatusDocTB", "Paid1DocTB", "Paid2DocTB"};

} // namespace

const ToolbarBindings* toolbarBindings(JournalTab tab)
{
    // Keeps the index inside the table; the caller must be ready for null, which EventsTab gets.
    if (tab < FirmsTab || tab >= EventsTab)
        return nullptr;
    return &Bindings[tab];
}

const char* toolbarButtonName(ToolbarSlot slot)
{
    // There is no range check: the slot has to be below SlotCount.
    return ButtonNames[slot];
}

} // namespace mainwindow
