#pragma once

#include "data/docnumbering.h"

#include <QString>

class QStatusBar;

namespace dataset {
class DataSet;
}

namespace ui {
class DataGrid;
}

namespace forms {

// What the books, dialogs and editors ask of the main window, which sits above them: they get it
// in their constructors with the data module. The main window implements it; tests fake it.
class Host {
public:
    virtual ~Host() = default;

    // Written into <prefix>USERNAME of every record a window saves.
    virtual QString UserName() const = 0;
    // The program folder, ending with "/".
    virtual QString GetAppDir() const = 0;

    // FieldA and FieldB come in as field names of the grid's dataset and go out as the values of
    // the current row and then of every other selected row, separated by ", " (the keys and names
    // a delete names).
    virtual void GetSelectedValues(ui::DataGrid* Grid, QString& FieldA, QString& FieldB) = 0;

    // The journal grid that shows the list; null when none does.
    virtual ui::DataGrid* GridOfList(const dataset::DataSet* list) const = 0;
    // Makes the journal tab that shows the list the active one, its toolbar following.
    virtual void ShowJournalOf(const dataset::DataSet* list) = 0;

    // The guard of every New command and document creator: true when the own firm's requisites
    // are filled; otherwise the user is told to fill them, the own-firm book opens (when it can)
    // and the result is false.
    virtual bool CheckMyFirm() = 0;

    // The status bar that shows the application's hints while a window is open; none: the main
    // window's own. A window sets its bar when created and none when closed.
    virtual QStatusBar* HintStatusBar() const = 0;
    virtual void SetHintStatusBar(QStatusBar* bar) = 0;

    // The advanced search over a list, beside the window that asked; a pick there moves the list.
    virtual void ShowAdvancedSearch(dataset::DataSet* DataSet) = 0;

    // The next number of a new document of the current own firm, drawn and committed at once.
    // A failure is reported and ends the command that asked (the error passes on, reported).
    virtual QString NextOwnFirmNumber(data::NumberedKind kind) = 0;
    // A master's sub-counter for the documents made from the current contract or invoice: the
    // value before the advance (the caller adds 1). Failures as above.
    virtual int NextMasterIndex(data::MasterKind master, data::NumberedKind derived) = 0;

    QString NextPDraftNumber() { return NextOwnFirmNumber(data::NumberedKind::PDraft); }
    QString NextDogNumber() { return NextOwnFirmNumber(data::NumberedKind::Dog); }
    QString NextSchetNumber() { return NextOwnFirmNumber(data::NumberedKind::Schet); }
    QString NextRashodNumber() { return NextOwnFirmNumber(data::NumberedKind::Rashod); }
    QString NextNalogNumber() { return NextOwnFirmNumber(data::NumberedKind::Nalog); }
    QString NextVypiskaNumber() { return NextOwnFirmNumber(data::NumberedKind::Vypiska); }
    int NextDogSchetIndex() { return NextMasterIndex(data::MasterKind::Dog, data::NumberedKind::Schet); }
    int NextDogRashodIndex() { return NextMasterIndex(data::MasterKind::Dog, data::NumberedKind::Rashod); }
    int NextDogNalogIndex() { return NextMasterIndex(data::MasterKind::Dog, data::NumberedKind::Nalog); }
    int NextDogVypiskaIndex() { return NextMasterIndex(data::MasterKind::Dog, data::NumberedKind::Vypiska); }
    int NextSchetRashodIndex() { return NextMasterIndex(data::MasterKind::Schet, data::NumberedKind::Rashod); }
    int NextSchetNalogIndex() { return NextMasterIndex(data::MasterKind::Schet, data::NumberedKind::Nalog); }
    int NextSchetVypiskaIndex() { return NextMasterIndex(data::MasterKind::Schet, data::NumberedKind::Vypiska); }
};

} // namespace forms
