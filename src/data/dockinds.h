#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The document kinds and where each keeps its rows, lines, numbers and masters. The journals,
// numbering, dependent-document listings, editors and printing read these facts here instead of
// spelling table and column names of their own.
namespace data {

enum class DocKind { PDraft, Dog, Schet, Rashod, Nalog, Vypiska, NalogIn, MailOut };

// A table of document lines: each line keeps its document's key in headerColumn.
struct DocLinesInfo {
    const char* table = ""; // empty: the kind has no such lines
    const char* prefix = "";
    const char* headerColumn = "";
    const char* query = ""; // the data module's detail query
    bool exists() const { return *table != 0; }
};

// A master a document refers to: the derived document keeps the master's key in linkColumn; the
// master counts the documents numbered after it in subCounterColumn (empty: none is).
struct DocMasterLink {
    DocKind master;
    const char* linkColumn;
    const char* subCounterColumn;
};

struct DocKindInfo {
    DocKind kind;
    const char* word; // in the names of commands and components: "Schet"
    const char* title; // the kind in a firm's or master's documents: "Рахунок"; empty: not listed
    const char* table;
    const char* prefix; // of every column of the table: "S_"
    const char* keyColumn;
    const char* numberColumn;   // the document's number; letters have none and show their key
    const char* firmColumn; // the counterparty's key
    const char* ownFirmColumn; // the own firm's key
    const char* journalQuery; // the data module's list query
    DocLinesInfo lines;
    DocLinesInfo applicationLines; // a contract's exhibition-application lines
    const char* counterColumn; // the own firm's counter in MY_FIRM; empty: the number is typed
    const char* templateColumn; // the own firm's number template in MY_FIRM
    std::vector<DocMasterLink> masters;

    // A column of the kind's table: prefix + suffix ("DDATE" gives "S_DDATE").
    QString column(const char* suffix) const;
    bool isNumbered() const { return *counterColumn != 0; }
    // The link to that master, or null when documents of this kind are not made from it.
    const DocMasterLink* masterLink(DocKind master) const;
};

// A kind printed through the own firm's templates: its line entries in the field dictionary
// (positions from 1), the template kinds offered (FILE_KIND) and, for a document that corrects
// another (N_K_NALOG_KEY > 0), the kind offered instead. Its own-account, template and rate
// columns are <prefix>MF_CURR, MF_ACC, SHABLON, VAT_VAL, NR_VAL and VAT_RATE.
struct DocPrintInfo {
    DocKind kind;
    int firstLineEntry;
    int lastLineEntry;
    std::vector<const char*> templateKinds;
    const char* correctionTemplateKind;
};
// Null for a kind that does not print so.
const DocPrintInfo* docPrintInfo(DocKind kind);

// Every kind, in the order a firm's documents are listed.
const std::vector<DocKindInfo>& docKinds();
const DocKindInfo& docKind(DocKind kind);
// The kind of that word ("Schet"), or null.
const DocKindInfo* findDocKind(QStringView word);
// The kinds that may be made from the master, in table order.
std::vector<const DocKindInfo*> derivedKinds(DocKind master);

} // namespace data
