#include "data/dbdatamodule.h"

#include "platform/dataset/querydataset.h"
#include "platform/dataset/scopedsuspension.h"

void TDBDataModule::ReopenAndLocate(const QString& KeyField, int KeyValue, dataset::DataSet* DataSet)
{
    // Whoever follows the list (the own-firm change, a detail list) hears of one move, not of
    // the opening and every record the locate passes.
    const dataset::ScopedAfterScrollSuspension oneMove(*DataSet);
    const int key = KeyValue != 0 ? KeyValue : DataSet->fieldByName(KeyField).asInteger();
    DataSet->close();
    DataSet->open();
    DataSet->locate(KeyField, db::Value(key));
}

void TDBDataModule::ReopenDataSet(bool Active, dataset::DataSet* DataSet)
{
    const dataset::ScopedAfterScrollSuspension oneMove(*DataSet);
    DataSet->close();
    if (Active)
        DataSet->open();
}

int TDBDataModule::CountRecords(dataset::DataSet* DataSet)
{
    // Counting fetches what is not fetched yet and leaves the cursor where it is, so neither the
    // views nor the after-scroll handler hear of a walk over the records.
    return DataSet->recordCount();
}

TDBDataModule::BankLookup TDBDataModule::LocateBankByMFO(const QString& MFO)
{
    if (MFO.isEmpty())
        return BankLookup::NoMfo;
    return BanksQuery->locate(QStringLiteral("B_MFO"), db::Value(MFO)) ? BankLookup::Found : BankLookup::NotFound;
}
