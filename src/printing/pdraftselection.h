#pragma once

#include "data/keylist.h"
#include "platform/db/value.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

// Which payment orders leave the program by a print or an export: the ones not yet printed
// (exported) of the own firm, of the journal's selection, or of a period; of this user or all.
namespace printing {

enum class PDraftOutput { Print, Export };

struct PDraftSelection {
    enum Filter { All = 0, Selected = 1, Period = 2 };
    PDraftOutput output = PDraftOutput::Print;
    Filter filter = All;
    bool allUsers = false;
    int ownFirm = 0;
    QString user;
    QDate from, to;     // the period, both ends included
    data::KeyList keys; // the journal's selection
};

struct SelectionStatement {
    QString sql; // empty: nothing can be selected (no order chosen in the journal)
    std::vector<std::pair<QString, db::Value>> params;
};

// The statement of the selection, values bound as parameters, the chosen keys as integers.
SelectionStatement pdraftSelectionStatement(const PDraftSelection& selection);

// "…платіжок немає.\n\rОперація зупинена." of the output, for all users or for this one.
QString noPDraftsMessage(const PDraftSelection& selection);

} // namespace printing
