#pragma once

#include <QString>
#include <QStringList>

class TDBDataModule;

namespace dataset {
class DataSet;
}

namespace forms {
class Host;
}

namespace ui {
class ActionList;
}

// The paid marks and statuses of the contract, invoice and waybill journals: each item of a
// drop-down sets its value on the journal's selected documents; opening a drop-down, or running
// the command that carries it, checks the item of the current row.
namespace documents {

// DataSet is the contract or invoice list (any other: nothing happens); Which 1 sets D_PAID1, any
// other value D_PAID2 (contracts only). The list is reopened on its row once the write is done.
void SetPaidFlag(forms::Host& host, TDBDataModule& module, dataset::DataSet* DataSet, int Which, int Value);
// DataSet is the contract or waybill list (any other: nothing happens). The text trimmed is stored;
// today's date (the program's clock) also records one letter per document in the letters journal.
void SetDocStatus(forms::Host& host, TDBDataModule& module, dataset::DataSet* DataSet, const QString& StatusText);

// A paid group: the parent command with its "+" and " " items over a mark column.
struct PaidGroup {
    const char* parent;
    const char* paid;
    const char* unpaid;
    const char* column;
    int which;
};
void bindPaidCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module, dataset::DataSet* list,
                      const PaidGroup& group);
// A status group: the parent command with its six items, the last one showing today's date.
void bindStatusCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module, dataset::DataSet* list,
                        const char* parent, const QStringList& items);

} // namespace documents
