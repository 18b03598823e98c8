/*
 * Builds one SELECT for everything a template may print of a document and opens it on the caller's
 * dataset. printQuerySql assembles the text from the kind's description, so table and column names
 * are pasted in while the document's key travels as a parameter. openPrintQuery sets that text and
 * the key, fetches the rows to count the lines, and leaves the dataset on its first row for the
 * caller to print from.
 */
#include "data/printquery.h"

#include "platform/dataset/field.h"
#include "platform/dataset/querydataset.h"

#include <stdexcept>

namespace data {

namespace {

struct Alias {
    DocKind kind;
    const char* alias;
};
// A kind that is missing here makes aliasOf throw, so a kind that gets templates needs an entry,
// with a letter no other table in the query uses.
const Alias kAliases[] = {{DocKind::Dog, "D"}, {DocKind::Schet, "S"}, {DocKind::Rashod, "R"}, {DocKind::Nalog, "N"}};

const char* aliasOf(DocKind kind) {
    for (const Alias& a : kAliases)
        if (a.kind == kind)
            return a.alias;
    throw std::invalid_argument("printQuerySql: the kind does not print through templates");
}

QString keyParam(const DocKindInfo& info) { return QStringLiteral(":") + QLatin1String(info.keyColumn); }

} // namespace

QString printQuerySql(DocKind kind) {
    const DocKindInfo& doc = docKind(kind);
    const DocPrintInfo* print = docPrintInfo(kind);
    if (!print)
        throw std::invalid_argument("printQuerySql: the kind does not print through templates");
    const QString d = QLatin1String(aliasOf(kind));
    // The line table's alias is its column prefix without the last character: a prefix "AB_" would
    // give the alias "AB".
    const QString lineAlias = QLatin1String(doc.lines.prefix).chopped(1);
    QString select = QStringLiteral("SELECT %1.*, F.*, MF.*, FLS.*, %2.*").arg(d, lineAlias);
    QString joins;
    // The masters: an invoice's contract; a waybill's and a tax invoice's invoice and contract.
    for (DocKind masterKind : {DocKind::Schet, DocKind::Dog}) {
        // Each master is joined through a column of the document itself, so the contract does not
        // depend on the invoice being found. A LEFT JOIN keeps the document's row when it has no
        // such master.
        const DocMasterLink* link = doc.masterLink(masterKind);
        if (!link)
            continue;
        const DocKindInfo& master = docKind(masterKind);
        const QString m = QLatin1String(aliasOf(masterKind));
        select += QStringLiteral(", %1.*").arg(m);
        joins += QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3 = %4.%5")
                     .arg(QLatin1String(master.table), m, QLatin1String(master.keyColumn), d,
                          QLatin1String(link->linkColumn));
    }
    select += QStringLiteral(", FB.*");
    // FIRM and MY_FIRM are inner joins: a document without either row gives no row at all. The
    // text after the master joins is filled by an arg() call of its own, so its %1 to %4 are
    // counted afresh. The MAX subquery picks a single bank account; joining all of a firm's
    // accounts would repeat every line once per account.
    return select +
           QStringLiteral(" FROM %1 %2"
                          " JOIN FIRM F ON F.F_KEY_ID = %2.%3"
                          " JOIN MY_FIRM MF ON MF.M_KEY_ID = %2.%4"
                          " LEFT JOIN FILES_PR FLS ON FLS.FILE_KEY_ID = %2.%5"
                          " LEFT JOIN %6 %7 ON %7.%8 = %2.%9")
               .arg(QLatin1String(doc.table), d, QLatin1String(doc.firmColumn), QLatin1String(doc.ownFirmColumn),
                    doc.column("SHABLON"), QLatin1String(doc.lines.table), lineAlias,
                    QLatin1String(doc.lines.headerColumn), QLatin1String(doc.keyColumn)) +
           joins +
           QStringLiteral(" LEFT JOIN FIRM_BNK FB ON FB.FB_KEY_ID ="
                          " (SELECT MAX(B.FB_KEY_ID) FROM FIRM_BNK B WHERE B.FB_COMP_ID = %1.%2)"
                          " WHERE %1.%3 = %4")
               .arg(d, QLatin1String(doc.firmColumn), QLatin1String(doc.keyColumn), keyParam(doc));
}

PrintQueryFacts openPrintQuery(dataset::QueryDataSet& query, DocKind kind, int key) {
    const DocKindInfo& doc = docKind(kind);
    const DocPrintInfo* print = docPrintInfo(kind);
    // Throws for a kind without print information, so print is not null further down. It runs
    // before close(), so a refused kind leaves the dataset as it was.
    const QString sql = printQuerySql(kind);
    query.close();
    query.setSql(sql);
    query.setParam(QLatin1String(doc.keyColumn), db::Value(key));
    query.open();
    PrintQueryFacts facts;
    facts.firstLineEntry = print->firstLineEntry;
    facts.lastLineEntry = print->lastLineEntry;
    query.fetchAll();
    // This is the line's reference to its document, which the join compares with the document's
    // key. It is therefore null only in the single row of a document without lines: three lines
    // count 3, that lone row counts 0.
    const int lineKey = query.fieldByName(QLatin1String(doc.lines.headerColumn)).index();
    for (int row = 0; row < query.bufferedRowCount(); ++row)
        if (!query.value(row, lineKey).isNull())
            ++facts.lineCount;
    query.first();
    // With no row, as for a key that does not exist, the currency and account stay empty and the
    // line count stays 0.
    if (!query.isEmpty()) {
        facts.docOwnCurrency = query.fieldByName(doc.column("MF_CURR")).asString();
        facts.docOwnAccount = query.fieldByName(doc.column("MF_ACC")).asString();
    }
    return facts;
}

} // namespace data
