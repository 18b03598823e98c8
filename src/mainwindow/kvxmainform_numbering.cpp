// Document numbers are drawn when a document is created: the own firm's counter, or a master's
// sub-counter, advanced and committed in one statement, so a cancelled document uses its number up.
#include "mainwindow/kvxmainform.h"

#include "data/dbdatamodule.h"
#include "data/listqueries.h"
#include "data/reportednumbers.h"
#include "platform/dataset/querydataset.h"

QString TKVXMainForm::NextOwnFirmNumber(data::NumberedKind kind)
{
    return data::NextOwnFirmNumber(*m_dataModule, kind);
}

int TKVXMainForm::NextMasterIndex(data::MasterKind master, data::NumberedKind derived)
{
    TDBDataModule& module = *m_dataModule;
    // The current row of the master's journal.
    dataset::DataSet* journal = data::journalQuery(module, master);
    const int key = journal->isActive() && !journal->isEmpty()
                        ? journal->fieldByName(QString::fromLatin1(data::docKind(master).keyColumn)).asInteger()
                        : 0;
    return data::NextMasterIndex(module, master, key, derived);
}
