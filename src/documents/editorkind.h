#pragma once

#include <QString>
#include <vector>

class TDBDataModule;
namespace dataset {
class QueryDataSet;
}

// What one document editor is made of, as data: its tables and queries, the columns its save
// writes, its checks, how it judges a change, where a changed own account goes, how it totals,
// its master documents, its templates and texts. The editor pattern (documents/doceditor) reads
// it, so an editor adds only its controls and what is truly its own.
namespace documents {

// A header field the save requires, checked in the order listed.
struct RequiredField {
    enum class Check {
        Empty,      // no text
        ZeroKey,    // an integer 0 (empty counts as 0): no firm chosen
        ZeroAmount  // an amount of 0 (empty counts as 0)
    };
    const char* column;
    Check check;
    const char* text;    // the message's line
    const char* control; // the control that gets the focus
};

enum class ModifiedRule {
    TrimmedTextsAtCents, // texts trimmed; numbers equal when equal at hundredths
    PlainTexts           // texts as they are
};

enum class TotalsMode {
    None,
    Lines,           // the lines are totalled; a total typed in the header becomes one line
    CorrectionLines, // as Lines, with the correction's changes of price and quantity
    FromGross        // the header's parts come from its gross sum
};

// A document that takes a changed own account of the edited one: its table, prefix, the column
// that links it to the edited document and its journal, reopened when the editor closes.
struct AccountTarget {
    const char* table;
    const char* prefix;
    const char* linkColumn;
    dataset::QueryDataSet* TDBDataModule::*journal;
};

// A master the document may be made from: the link column of the working copy and the master's
// table, prefix and the word its label starts with.
struct MasterLink {
    const char* linkColumn;
    const char* table;
    const char* prefix;
    const char* labelWord;
};

struct EditorKind {
    const char* caption;
    const char* table;
    const char* prefix;
    dataset::QueryDataSet* TDBDataModule::*journalQuery;
    // Lines: none when the table is empty.
    const char* lineTable;
    const char* linePrefix;
    const char* lineDocumentColumn;
    dataset::QueryDataSet* TDBDataModule::*lineQuery;
    const char* lineLoadingText;

    // Header columns the INSERT writes, in order, but the author, which the save adds; the UPDATE
    // writes all but the insert-only ones (derived-document counters another workstation may have
    // advanced meanwhile).
    std::vector<const char*> writtenColumns;
    std::vector<const char*> insertOnlyColumns;
    // Line columns each line's INSERT writes, the document column and the author included.
    std::vector<const char*> lineColumns;

    std::vector<RequiredField> required;
    // The own firm's templates of this kind (FILE_KIND); none: the kind has no template.
    const char* templateKind;
    const char* templateColumn;

    ModifiedRule modified;
    bool ownAccount;
    std::vector<AccountTarget> accountTargets;
    TotalsMode totals;
    std::vector<MasterLink> masters;
    // Run with the key after the update of a stored document; none when empty.
    const char* procedureAfterUpdate;
    const char* helpTopic;

    QString column(const char* suffix) const { return QLatin1String(prefix) + u'_' + QLatin1String(suffix); }
    QString lineColumn(const char* suffix) const
    {
        return QLatin1String(linePrefix) + u'_' + QLatin1String(suffix);
    }
    bool hasLines() const { return lineTable != nullptr; }
};

// The invoice editor's row.
const EditorKind& schetEditorKind();

} // namespace documents
