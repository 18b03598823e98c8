#pragma once

#include "data/dockinds.h"
#include "data/keylist.h"
#include "platform/types/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class TDBDataModule;

// The documents that depend on chosen masters: every document of chosen firms, or the documents
// made from chosen contracts or invoices, of every own firm.
namespace data {

enum class SlaveMaster { Firm, Dog, Schet };

// "всі" and the words of the kinds listed under the master, in the list's order: the kind combos.
QStringList slaveKindWords(SlaveMaster master);
// The kind of a word of the list ("Рахунок"); none for "всі" or any other text.
std::optional<DocKind> slaveKindOfWord(const QString& word);

struct SlaveDocRow {
    DocKind kind;
    QString word;        // "Рахунок"
    QString description; // number + " від " + date
    types::Money total;
    QString ownFirm;     // the own firm's short name
    int key = 0;
};

// Contracts, invoices, waybills, tax invoices, statements, payment orders (or only the filter's
// kind), each kind's rows in the order the server gives them; a kind without a link to the master
// is not read. Keys go into the statements in chunks. Errors go on to the caller.
std::vector<SlaveDocRow> BuildSlaveList(TDBDataModule& module, SlaveMaster master, const KeyList& keys,
                                        const QString& kindFilter);

// A field of the field view: its title (the template alias or the column) and its text.
struct DocFieldRow {
    QString name;
    QString value;
    friend bool operator==(const DocFieldRow&, const DocFieldRow&) = default;
};

// The field view of a row's columns (name, display text, in field order), in three passes that
// each write or overwrite the row of their title: the columns whose alias is configured, then
// every other column with an alias, then the columns without one, by column name. Empty texts are
// left out. Configured is the setting's text, one alias a line ("///" between lines).
std::vector<DocFieldRow> orderDocFields(const std::vector<DocFieldRow>& columns, const QString& configured,
                                        const std::function<QString(const QString& column)>& aliasOf);
// The document of the kind with its firm, read on the read transaction, in the field view's order
// by the field dictionary and the "Slave Docs Fields" setting.
std::vector<DocFieldRow> readDocFields(TDBDataModule& module, DocKind kind, int key);

} // namespace data
