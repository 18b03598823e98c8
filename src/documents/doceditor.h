#pragma once

#include "data/doctotals.h"
#include "data/workingcopytotals.h"
#include "documents/editorkind.h"
#include "platform/db/value.h"
#include "platform/types/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class TDBDataModule;
namespace dataset {
class DataSet;
class MemoryDataSet;
class QueryDataSet;
} // namespace dataset

namespace documents {

// The group of a goods line the program made to carry an amount.
QString oneLineGroup();

// The editor pattern over the data module's working copy, for every kind its table describes:
// the working copy's creation, loading, new-document defaults, the required fields, the change
// test, the totals, the one-line total and the master link. No widget: the editor forms put
// their controls around it, and tests drive it directly.
class DocEditor {
public:
    DocEditor(TDBDataModule& module, const EditorKind& kind);
    virtual ~DocEditor();
    DocEditor(const DocEditor&) = delete;
    DocEditor& operator=(const DocEditor&) = delete;

    const EditorKind& Kind() const { return m_kind; }
    TDBDataModule& Module() const { return m_module; }
    dataset::MemoryDataSet& Header() const;
    dataset::MemoryDataSet& Lines() const;
    // A contract's application goods, the editor's own; null for a kind without them.
    dataset::MemoryDataSet* ApplicationLines() const { return m_applicationLines.get(); }
    dataset::QueryDataSet& Journal() const;
    // The own firm's templates of this kind, a list of the editor's own.
    dataset::QueryDataSet& Templates() const { return *m_templates; }

    // The state every editor keeps under these names.
    bool IsNew = false;
    QString OwnAccount;
    QString OwnCurrency;
    db::Value LoadedChangeTime;
    bool RelocateOnClose = false;
    int SavedKey = 0;
    bool AccountChanged = false;

    // The header copy made from the journal's fields and the line copies from their
    // queries' fields, the key columns not required; the own firm's templates opened.
    void CreateWorkingCopy();
    // The journal's current row, its lines and its application goods into the working copy, the
    // header left in insert state; LoadedChangeTime from the row. TakeSnapshot follows once the
    // own account is chosen.
    void LoadWorkingCopy();
    // What IsModified compares with: the header, the lines, the application goods and the own
    // account as they are now.
    void TakeSnapshot();
    // A new document always counts as changed; else the working copy and the own account against
    // the snapshot, by the kind's rule.
    bool IsModified() const;

    // New and Copy: the drawn number, today and the own firm's rates; the template when the firm
    // has exactly one of the kind; no master; the derived-document counters 0.
    void InitNewDefaults(const QString& number, QDate today);

    // The required fields that fail, in the kind's order.
    std::vector<const RequiredField*> MissingFields() const;
    // Each failing field's text after a line break.
    static QString MissingText(const std::vector<const RequiredField*>& missing);
    // The template check: none chosen while the firm has several of the kind.
    bool TemplateMissing() const;
    // The key of the own firm's only template of the listed kind; null when it has none or several.
    db::Value OnlyTemplateKey() const;
    // The template list shows the own firm's templates of that kind instead.
    void ListTemplatesOf(const QString& fileKind);

    // A document of a kind that corrects: its corrected document's key, an empty one read as 0,
    // is greater than 0.
    bool IsCorrection() const;

    // Recomputes the lines and the header sums (a pending line edit is posted first); returns
    // the total at cents and remembers it and the rates for the typed total. A kind totalled
    // from its gross amount splits the typed total instead (nothing while there is no header row).
    types::Money CalcTotals();
    // The header's total differs, at cents, from what the last CalcTotals gave.
    bool TypedTotalDiffers() const;
    // The lines become one line carrying the gross total (an only line keeps its names, unit
    // and group), then CalcTotals; a total of 0 at cents changes nothing, nor does any total of
    // a correction, whose sums are those of its changes.
    virtual void SetTotalAsOneLine(types::Money total);

    // The first master key > 0 of the working copy and its link; none: 0 and null.
    int MasterKey(const MasterLink** link = nullptr) const;
    // The master's label: word, number, " від ", date, ", ", the firm; empty without a master or
    // when the master is gone.
    QString MasterLabelText() const;
    // The document keeps its own account while it stands on a master.
    bool OwnAccountLocked() const { return MasterKey() > 0; }
    // A new document stands on no master (empty links); unlinking leaves 0 in them.
    void ClearMasterLinks();
    void UnlinkMaster();

    data::DocTotalColumns TotalColumns() const;

protected:
    // The goods line that carries a total: names and unit of a line made anew, and the quantity
    // of the line either way (0 counts as 1). Asked once the total is known not to be 0.
    struct OneLineGoods {
        QString name;
        QString unit;
        types::Money quantity;
    };
    virtual OneLineGoods PrepareOneLineGoods();

private:
    struct Snapshot {
        std::vector<db::Value> header;
        std::vector<std::vector<db::Value>> lines;
        std::vector<std::vector<db::Value>> applicationLines;
        QString ownAccount;
    };
    // The template list (re)opened on the own firm's templates of those kinds.
    void openTemplates(const QStringList& kinds);
    bool sameValue(const dataset::DataSet& set, int field, const db::Value& a, const db::Value& b) const;
    bool sameRows(const dataset::MemoryDataSet& set, const std::vector<std::vector<db::Value>>& rows) const;

    TDBDataModule& m_module;
    const EditorKind& m_kind;
    std::unique_ptr<dataset::QueryDataSet> m_templates;
    std::unique_ptr<dataset::MemoryDataSet> m_applicationLines;
    std::optional<Snapshot> m_snapshot;
    std::optional<types::Money> m_lastTotal;
    data::TaxRates m_lastRates;
};

} // namespace documents
