/*
 * Holds the table that ties a journal tab to its kind word, page, grid, query, key column, toolbar
 * title and help. Document journals are filled in from data::docKind, so their query and key are
 * not repeated here, while firms and the diary are written out by hand. The rest of the window
 * reads a row by tab number through journalTab or finds a tab from a kind word through tabOfKind.
 */
#include "mainwindow/journaltabs.h"

#include <array>

namespace mainwindow {

namespace {

using data::DocKind;

// A document journal takes its kind word, list query and key from the document kinds.
JournalTabInfo documentTab(JournalTab tab, DocKind kind, const char* sheetName, const char* caption,
                           const char* gridName, const char* toolbarTitle, const char* helpButton,
                           const char* helpTopic)
{
    const data::DocKindInfo& info = data::docKind(kind);
    // The row keeps the address of info, so what docKind returns must live as long as the table.
    return {tab, info.word, sheetName, caption, gridName, info.journalQuery, info.keyColumn, toolbarTitle,
            helpButton, helpTopic, &info};
}

const std::array<JournalTabInfo, TabCount>& tabs()
{
    // Built on the first call. journalTab uses the tab's number as index, so the rows must stand
    // in the order of the tab numbers.
    static const std::array<JournalTabInfo, TabCount> all = {{
        {FirmsTab, "Firm", "FirmsTabSheet", "Фірми", "DBGridFirm", "FirmQuery", "F_KEY_ID", "Фірми", "BitBtn2",
         "PaymentDraftMainForm.FirmsTabSheet", nullptr},
        documentTab(PDraftsTab, DocKind::PDraft, "PDraftsTabSheet", "Платіжки", "DBGridPDraft", "Платіжні доручення",
                    "BitBtn7", "PaymentDraftMainForm.TabSheetPDrafts"),
        documentTab(DogTab, DocKind::Dog, "DogTabSheet", "Договори", "DBGridDog", "Договори", "BitBtn5",
                    "PaymentDraftMainForm.DogTabSheet"),
        documentTab(SchetTab, DocKind::Schet, "SchetTabSheet", "Рахунки", "DBGridSchet", "Рахунки", "BitBtn6",
                    "PaymentDraftMainForm.SchetTabSheet"),
        documentTab(RashodTab, DocKind::Rashod, "RashodTabSheet", "Видаткові", "DBGridRashod", "Видаткові", "BitBtn8",
                    "PaymentDraftMainForm.RashodTabSheet"),
        documentTab(NalogTab, DocKind::Nalog, "NalogTabSheet", "Податкові", "DBGridNalog", "Податкові", "BitBtn9",
                    "PaymentDraftMainForm.NalogTabSheet"),
        documentTab(VypiskaTab, DocKind::Vypiska, "VypiskaTabSheet", "Виписки", "DBGridVypiska", "Виписки",
                    "BitBtn10", "PaymentDraftMainForm.VypiskaTabSheet"),
        documentTab(MailOutTab, DocKind::MailOut, "MailOutTabSheet", "Пошта", "DBGridMailOut", "Пошта", "BitBtn12",
                    "KVXMainForm.MailOutTabSheet"),
        documentTab(NalogInTab, DocKind::NalogIn, "NalogInTabSheet", "Вхідні накладні", "DBGridNalogIn",
                    "Вхідні накл.", "BitBtn13", "KVXMainForm.NalogInTabSheet"),
        {EventsTab, "Events", "EventsTabSheet", "Щоденник", "DBGridEvents", "", "", "", "BitBtn11",
         "PaymentDraftMainForm.EventsTabSheet", nullptr},
    }};
    return all;
}

} // namespace

const JournalTabInfo& journalTab(int tab)
{
    // at() checks the range: a negative number becomes a huge index and throws std::out_of_range
    // like one past the end.
    return tabs().at(size_t(tab));
}

JournalTab tabOfKind(QStringView kind)
{
    // The match is exact, including case.
    for (const JournalTabInfo& info : tabs())
        if (kind == QLatin1String(info.kind))
            return info.tab;
    return NoTab;
}

} // namespace mainwindow
