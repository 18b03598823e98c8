/*
 * Adds up the totals of the documents made from one contract or invoice. The description of the
 * derived kind supplies the table, the total column and the column linking to the master, so one
 * SELECT serves every linked pair of kinds.
 */
#include "data/derivedtotals.h"

#include "data/dbdatamodule.h"
#include "platform/db/statement.h"

#include <stdexcept>

namespace data {

const std::vector<DocKind>& totalledDerivedKinds(DocKind master)
{
    static const std::vector<DocKind> ofContract = {DocKind::Schet, DocKind::Rashod, DocKind::Nalog, DocKind::Vypiska};
    static const std::vector<DocKind> ofInvoice = {DocKind::Rashod, DocKind::Nalog, DocKind::Vypiska};
    if (master == DocKind::Dog)
        return ofContract;
    if (master == DocKind::Schet)
        return ofInvoice;
    // Any other master is a programming error, not a user's mistake, hence a logic_error.
    throw std::logic_error("only contracts and invoices have derived totals");
}

types::Money derivedDocumentsTotal(TDBDataModule& module, DocKind master, int masterKey, DocKind derived)
{
    const DocKindInfo& info = docKind(derived);
    const DocMasterLink* link = info.masterLink(master);
    // A pair without a link has no column to search by, so it is refused before the database is
    // touched.
    if (!link)
        throw std::logic_error("the kind is not made from that master");
    // The server would add the totals as doubles; each one is taken to 1/10000 here and added
    // exactly instead.
    module.MainTransaction.ensureStarted();
    db::Statement read(module.MainDatabase, module.MainTransaction);
    read.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :MASTER_KEY")
                     .arg(info.column("TOTAL"), QLatin1String(info.table), QLatin1String(link->linkColumn)));
    read.setParameter(QStringLiteral("MASTER_KEY"), masterKey);
    read.execute();
    types::Money total;
    while (read.fetch()) {
        const db::Value value = read.value(0);
        // A document whose total is NULL adds nothing: 10.10, NULL and 5.05 come to 15.15.
        if (!value.isNull())
            total += value.toMoney();
    }
    return total;
}

} // namespace data
