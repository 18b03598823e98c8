/*
 * Copies what a journal's current row holds into a plain struct and passes its sums on to the sum
 * chooser. A closed or empty journal gives a snapshot with nothing but its kind set, so callers
 * test the key for 0.
 */
#include "documents/basedonmaster.h"

#include "data/dbdatamodule.h"
#include "data/listqueries.h"
#include "platform/dataset/querydataset.h"

namespace documents {

namespace {

// Keeps an empty amount apart from a stored 0: null becomes nullopt, 0 stays an amount.
std::optional<types::Money> amount(const dataset::Field& field)
{
    if (field.isNull())
        return std::nullopt;
    return field.asMoney();
}

} // namespace

BasedOnMaster TakeMasterSnapshot(TDBDataModule& module, data::DocKind master)
{
    const data::DocKindInfo& info = data::docKind(master);
    const dataset::DataSet& row = *data::journalQuery(module, master);
    BasedOnMaster snapshot;
    snapshot.kind = master;
    if (!row.isActive() || row.isEmpty())
        return snapshot;
    // One set of suffixes serves both kinds, because the kind's own info makes the column name.
    const auto field = [&](const char* suffix) -> const dataset::Field& { return row.fieldByName(info.column(suffix)); };
    snapshot.key = field("KEY_ID").asInteger();
    snapshot.number = field("NUMBER").asString();
    snapshot.dateText = field("DDATE").asString();
    snapshot.firm = field("COMP_ID").value();
    snapshot.firmShortName = row.fieldByName(QStringLiteral("F_SNAME")).asString();
    snapshot.ownAccount = field("MF_ACC").asString();
    snapshot.total = amount(field("TOTAL"));
    // Another kind keeps the struct's defaults here, so its payments stay nullopt.
    if (master == data::DocKind::Dog) {
        snapshot.sum1 = amount(field("SUM1"));
        snapshot.sum2 = amount(field("SUM2"));
        snapshot.term1 = field("DATE1").asDate();
        snapshot.term2 = field("DATE2").asDate();
        snapshot.goodsName = field("TOV_NAME").asString();
        snapshot.goodsCount = field("TOV_NUM").asMoney();
    }
    return snapshot;
}

SumChooserMaster ChooserMasterOf(const BasedOnMaster& master)
{
    // Whatever is not Dog is handed on as Schet.
    return {master.kind == data::DocKind::Dog ? BasedOnMasterKind::Dog : BasedOnMasterKind::Schet, master.key,
            master.total, master.sum1, master.sum2};
}

} // namespace documents
