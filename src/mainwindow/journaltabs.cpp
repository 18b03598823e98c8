#include "mainwindow/journaltabs.h"

#include <array>

namespace mainwindow {

namespace {

const std::array<JournalTabInfo, TabCount> Tabs = {{
    {FirmsTab, "Firm", "FirmsTabSheet", "Фірми", "DBGridFirm", "FirmQuery", "F_KEY_ID", "Фірми", "BitBtn2",
     "PaymentDraftMainForm.FirmsTabSheet"},
    {PDraftsTab, "PDraft", "PDraftsTabSheet", "Платіжки", "DBGridPDraft", "PDraftQuery", "P_KEY_ID",
     "Платіжні доручення", "BitBtn7", "PaymentDraftMainForm.TabSheetPDrafts"},
    {DogTab, "Dog", "DogTabSheet", "Договори", "DBGridDog", "DogQuery", "D_KEY_ID", "Договори", "BitBtn5",
     "PaymentDraftMainForm.DogTabSheet"},
    {SchetTab, "Schet", "SchetTabSheet", "Рахунки", "DBGridSchet", "SchetQuery", "S_KEY_ID", "Рахунки", "BitBtn6",
     "PaymentDraftMainForm.SchetTabSheet"},
    {RashodTab, "Rashod", "RashodTabSheet", "Видаткові", "DBGridRashod", "RashodQuery", "R_KEY_ID", "Видаткові",
     "BitBtn8", "PaymentDraftMainForm.RashodTabSheet"},
    {NalogTab, "Nalog", "NalogTabSheet", "Податкові", "DBGridNalog", "NalogQuery", "N_KEY_ID", "Податкові", "BitBtn9",
     "PaymentDraftMainForm.NalogTabSheet"},
    {VypiskaTab, "Vypiska", "VypiskaTabSheet", "Виписки", "DBGridVypiska", "VypiskaQuery", "V_KEY_ID", "Виписки",
     "BitBtn10", "PaymentDraftMainForm.VypiskaTabSheet"},
    {MailOutTab, "MailOut", "MailOutTabSheet", "Пошта", "DBGridMailOut", "MailOutQuery", "ML_KEY_ID", "Пошта",
     "BitBtn12", "KVXMainForm.MailOutTabSheet"},
    {NalogInTab, "NalogIn", "NalogInTabSheet", "Вхідні накладні", "DBGridNalogIn", "NalogInQuery", "NIN_KEY_ID",
     "Вхідні накл.", "BitBtn13", "KVXMainForm.NalogInTabSheet"},
    {EventsTab, "Events", "EventsTabSheet", "Щоденник", "DBGridEvents", "", "", "", "BitBtn11",
     "PaymentDraftMainForm.EventsTabSheet"},
}};

} // namespace

const JournalTabInfo& journalTab(int tab)
{
    return Tabs.at(size_t(tab));
}

JournalTab tabOfKind(QStringView kind)
{
    for (const JournalTabInfo& info : Tabs)
        if (kind == QLatin1String(info.kind))
            return info.tab;
    return NoTab;
}

} // namespace mainwindow
