#pragma once

#include "data/dockinds.h"

#include <QString>
#include <initializer_list>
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
        ZeroAmount, // an amount of 0 (empty counts as 0)
        NotPositive, // an amount not above 0 (empty counts as 0)
        Blank,      // no text but blanks and line breaks
        NegativeAmount // an amount below 0 (empty passes)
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

// A master the document may be made from: the link column of the working copy and the master's
// table, prefix and the word its label starts with.
struct MasterLink {
    const char* linkColumn;
    const char* table;
    const char* prefix;
    const char* labelWord;
};

// The FILE_KIND values of the own firm's templates an editor lists: one ("Рахунок"), several
// ({"Видаткова", "Акт"}), or none ("").
class TemplateKinds {
public:
    TemplateKinds(const char* kind)
    {
        if (kind && *kind)
            m_kinds.push_back(kind);
    }
    TemplateKinds(std::initializer_list<const char*> kinds) : m_kinds(kinds) {}
    bool empty() const { return m_kinds.empty(); }
    const std::vector<const char*>& kinds() const { return m_kinds; }

private:
    std::vector<const char*> m_kinds;
};

// The tables, prefixes, keys, lines and masters of the kind are the document kinds' (data/dockinds).
struct EditorKind {
    data::DocKind docKind;
    const char* caption;
    dataset::QueryDataSet* TDBDataModule::*journalQuery;
    // Of the kind's lines, when it has any.
    dataset::QueryDataSet* TDBDataModule::*lineQuery;
    const char* lineLoadingText;

    // Header columns the INSERT writes, in order, but the author, which the save adds; the UPDATE
    // writes all but the insert-only ones (derived-document counters another workstation may have
    // advanced meanwhile).
    std::vector<const char*> writtenColumns;
    std::vector<const char*> insertOnlyColumns;
    // Line columns each line's INSERT writes, the document column and the author included.
    std::vector<const char*> lineColumns;
    // A contract's application goods, when the kind has them (data::DocKindInfo::applicationLines):
    // their query, the columns each INSERT writes and their sum, kept as the aggregate TotalSum.
    dataset::QueryDataSet* TDBDataModule::*applicationLineQuery = nullptr;
    std::vector<const char*> applicationLineColumns = {};
    const char* applicationLinesTotal = "";

    std::vector<RequiredField> required;
    // The own firm's templates the editor lists; none: the kind has no template.
    TemplateKinds templateKind;
    const char* templateColumn;

    ModifiedRule modified;
    bool ownAccount;
    // The kinds made from this one that take a changed own account of a stored document.
    std::vector<data::DocKind> accountTargets;
    TotalsMode totals;
    // With CorrectionLines: the document corrects another when this column holds a key > 0.
    const char* correctedKeyColumn = "";
    std::vector<MasterLink> masters;
    // Run with the key and 0 after the update of a stored document, in the save's transaction;
    // none when empty.
    const char* procedureAfterUpdate;
    const char* helpTopic;
    // Written by the save with the full name (F_LNAME) of the document's firm, read by its key in
    // the save's transaction; a firm deleted meanwhile leaves the name the document holds. Empty: none.
    const char* firmNameColumn = "";

    const data::DocKindInfo& doc() const { return data::docKind(docKind); }
    // "S" and "ST" for invoices: the prefixes without their "_".
    QString prefix() const { return QLatin1String(doc().prefix).chopped(1); }
    QString linePrefix() const { return hasLines() ? QLatin1String(doc().lines.prefix).chopped(1) : QString(); }
    QString column(const char* suffix) const { return doc().column(suffix); }
    QString lineColumn(const char* suffix) const { return QLatin1String(doc().lines.prefix) + QLatin1String(suffix); }
    bool hasLines() const { return doc().lines.exists(); }
    bool hasTemplates() const { return !templateKind.empty(); }
    bool hasApplicationLines() const { return doc().applicationLines.exists(); }
};

// The rows of the editors.
const EditorKind& schetEditorKind();
const EditorKind& nalogEditorKind();
const EditorKind& rashodEditorKind();
const EditorKind& nalogInEditorKind();
const EditorKind& mailOutEditorKind();
const EditorKind& dogEditorKind();
const EditorKind& vypiskaEditorKind();

} // namespace documents
