/*
 * Lists the amounts a new document can be made for: the master's own sums first, then two rows for
 * each derived kind, what is left and what has been made. The kinds and their totals come from
 * data/derivedtotals, while the labels come from the table here, so the two must cover the same
 * kinds.
 */
#include "documents/sumchooserrows.h"

#include "data/derivedtotals.h"

#include <stdexcept>

namespace documents {

namespace {

using data::DocKind;

struct KindTexts {
    DocKind kind;
    const char* remainder;
    const char* sum;
};

const KindTexts kindTexts[] = {
    {DocKind::Schet, "Залишок по рахункам", "Сума рахунків"},
    {DocKind::Rashod, "Залишок по видатковим", "Сума видаткових"},
    {DocKind::Nalog, "Залишок по податковим", "Сума податкових"},
    {DocKind::Vypiska, "Залишок по випискам", "Сума виписок"},
};

// Throws for a kind without labels, so a kind added to data::totalledDerivedKinds also needs an
// entry in kindTexts.
const KindTexts& textsOf(DocKind kind)
{
    for (const KindTexts& texts : kindTexts)
        if (texts.kind == kind)
            return texts;
    throw std::logic_error("no sum chooser rows for this kind");
}

} // namespace

std::vector<SumChooserRow> sumChooserRows(TDBDataModule& module, const SumChooserMaster& master)
{
    const bool contract = master.kind == BasedOnMasterKind::Dog;
    const DocKind masterKind = contract ? DocKind::Dog : DocKind::Schet;
    std::vector<SumChooserRow> rows;
    if (contract) {
        // Empty sums are still added, so the first three rows of a contract keep their places.
        rows.push_back({QStringLiteral("Сума договору"), master.total});
        rows.push_back({QStringLiteral("Перша сума"), master.sum1});
        rows.push_back({QStringLiteral("Друга сума"), master.sum2});
    } else {
        rows.push_back({QStringLiteral("Сума рахунку"), master.total});
    }
    // An empty total leaves the whole of the documents' sum as a negative remainder.
    const types::Money total = master.total.value_or(types::Money());
    // With a total of 1000 and 300 already made, the rows are 700 and 300; with an empty total
    // they are -300 and 300. Nothing limits the remainder at zero, so documents made beyond the
    // total also show as a negative amount.
    for (DocKind kind : data::totalledDerivedKinds(masterKind)) {
        const types::Money made = data::derivedDocumentsTotal(module, masterKind, master.key, kind);
        const KindTexts& texts = textsOf(kind);
        rows.push_back({QString::fromUtf8(texts.remainder), total - made, true});
        rows.push_back({QString::fromUtf8(texts.sum), made});
    }
    return rows;
}

QString sumChooserCaption(QChar basedOnKind)
{
    QString caption = QStringLiteral("Сума для документу на основі");
    // The letters are matched in lower case only; any other character gives the caption without a
    // kind.
    switch (basedOnKind.unicode()) {
    case u's': return caption + QStringLiteral(" (рахунок)");
    case u'r': return caption + QStringLiteral(" (видаткова/акт)");
    case u'n': return caption + QStringLiteral(" (податкова)");
    case u'v': return caption + QStringLiteral(" (виписка)");
    default: return caption;
    }
}

} // namespace documents
