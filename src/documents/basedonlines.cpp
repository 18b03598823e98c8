/*
 * Fills the lines of a new document from its contract or invoice. Both entry points compare the
 * amount with the master's total: an equal amount copies the stored lines from the database, any
 * other adds one line priced from the amount. The header must already hold the document's tax
 * rates, since the single line's price is worked out from them.
 */
#include "documents/basedonlines.h"

#include "data/dbdatamodule.h"
#include "data/doctotals.h"
#include "data/workingcopytotals.h"
#include "documents/basedonmaster.h"
#include "documents/doceditor.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/scopedsuspension.h"
#include "platform/db/statement.h"

#include <QStringList>

namespace documents {

namespace {

using types::Money;

// The line columns copied, by their suffix, which every kind's lines share.
constexpr const char* CopiedColumns[] = {"SNAME",  "LNAME",  "UNIT",      "PRICE", "GRP",  "USER1",
                                         "USER2",  "NUMBER", "TOTAL_NET", "VAT",   "TOTAL"};

// The master's lines in the order its editor lists them, read with a statement of their own on
// the read transaction: the journal's detail list is left as it stands.
void copyAllLines(DocEditor& target, const BasedOnMaster& master)
{
    const data::DocLinesInfo& source = data::docKind(master.kind).lines;
    const QString prefix = QLatin1String(source.prefix);
    QStringList columns;
    // The select list follows the order of CopiedColumns, and the fetch loop below reads the
    // values back by position in the same order.
    for (const char* column : CopiedColumns)
        columns << prefix + QLatin1String(column);

    TDBDataModule& module = target.Module();
    module.MainTransaction.ensureStarted();
    db::Statement select(module.MainDatabase, module.MainTransaction);
    select.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :KEY ORDER BY %4SNAME")
                       .arg(columns.join(QStringLiteral(", ")), QLatin1String(source.table),
                            QLatin1String(source.headerColumn), prefix));
    select.setParameter(QStringLiteral("KEY"), master.key);
    select.execute();

    dataset::MemoryDataSet& lines = target.Lines();
    const dataset::ScopedControlsDisabled quietViews(lines);
    // An open row is abandoned before the set is emptied. A master without lines therefore leaves
    // the document with none.
    if (lines.isEditing())
        lines.cancel();
    lines.emptyDataSet();
    while (select.fetch()) {
        lines.append();
        int i = 0;
        for (const char* column : CopiedColumns)
            lines.fieldByName(target.Kind().lineColumn(column)).setValue(select.value(i++));
        lines.post();
    }
}

struct OneLineGoods {
    QString name;
    Money quantity;
    QString unit;
};

// Unlike copyAllLines, this keeps the lines already there: an open one is posted and the new one
// is added after them.
void appendOneLine(DocEditor& target, const OneLineGoods& goods, Money sum)
{
    const data::TaxRates rates = data::docTaxRates(target.Header(), target.TotalColumns());
    const auto column = [&](const char* suffix) { return target.Kind().lineColumn(suffix); };
    dataset::MemoryDataSet& lines = target.Lines();
    if (lines.isEditing())
        lines.post();
    lines.append();
    lines.fieldByName(column("GRP")).setAsString(oneLineGroup());
    // A name longer than the line's is cut to its size.
    lines.fieldByName(column("SNAME")).setAsString(goods.name);
    lines.fieldByName(column("LNAME")).setAsString(goods.name);
    lines.fieldByName(column("PRICE")).setAsMoney(data::oneLinePrice(sum, rates, goods.quantity));
    lines.fieldByName(column("NUMBER")).setAsMoney(goods.quantity);
    lines.fieldByName(column("UNIT")).setAsString(goods.unit);
    lines.post();
}

// A master without a total counts as 0, so an amount of 0 then equals it and takes the copying
// path.
bool isWholeTotal(const BasedOnMaster& master, Money sum) { return sum == master.total.value_or(Money()); }

const QString Hryvnia = QStringLiteral("грн.");

} // namespace

void CopyDogLines(DocEditor& target, const BasedOnMaster& contract, Money sum)
{
    if (isWholeTotal(contract, sum))
        return copyAllLines(target, contract);
    // For a contract of 1000.00 with a count of 5, an amount of 400.00 gives 5 "шт." when the
    // setting is on, and 1 "грн." when it is off or the count is 0. The price is divided to suit
    // by oneLinePrice, which gets the same quantity.
    if (target.Module().UseNumberTovarForPrice && contract.goodsCount > Money())
        appendOneLine(target, {contract.goodsName, contract.goodsCount, QStringLiteral("шт.")}, sum);
    else
        appendOneLine(target, {contract.goodsName, Money::fromUnits(1), Hryvnia}, sum);
}

// An invoice of 1000.00 taken at 1000.00 copies its lines; taken at 400.00 it gives a single
// prepayment line, and the invoice's goods are not listed.
void CopySchetLines(DocEditor& target, const BasedOnMaster& invoice, Money sum)
{
    if (isWholeTotal(invoice, sum))
        return copyAllLines(target, invoice);
    appendOneLine(target, {QStringLiteral("Предоплата"), Money::fromUnits(1), Hryvnia}, sum);
}

} // namespace documents
