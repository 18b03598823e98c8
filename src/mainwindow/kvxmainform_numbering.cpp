// Document numbers are drawn when a document is created: the own firm's counter, or a master's
// sub-counter, advanced and committed in one statement, so a cancelled document uses its number up.
#include "mainwindow/kvxmainform.h"

#include "data/dbdatamodule.h"
#include "data/docnumbering.h"
#include "data/listqueries.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/databaseerror.h"
#include "platform/os/clock.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportederror.h"

namespace {

int currentKey(dataset::DataSet* list, const char* keyField, int whenEmpty)
{
    if (!list->isActive() || list->isEmpty())
        return whenEmpty;
    return list->fieldByName(QString::fromLatin1(keyField)).asInteger();
}

// A failed draw is reported as a failed write and ends the command that asked for the number.
template <class Draw>
auto reportingFailures(TDBDataModule& module, Draw draw)
{
    try {
        return draw();
    } catch (const db::DatabaseError& e) {
        module.ShowWriteDbError(e);
        ui::throwReported(e);
    } catch (const data::NumberingError& e) {
        ui::MessageDlg(e.message(), ui::mtError, ui::mbOK);
        ui::throwReported(e);
    }
}

} // namespace

QString TKVXMainForm::NextOwnFirmNumber(data::NumberedKind kind)
{
    TDBDataModule& module = *m_dataModule;
    const int ownFirm = currentKey(module.MyFirmQuery, "M_KEY_ID", 1);
    return reportingFailures(module, [&] {
        return data::drawOwnFirmNumber(module.MainDatabase, ownFirm, kind, os::today()).number;
    });
}

int TKVXMainForm::NextMasterIndex(data::MasterKind master, data::NumberedKind derived)
{
    TDBDataModule& module = *m_dataModule;
    // The current row of the master's journal.
    const int key = currentKey(data::journalQuery(module, master), data::docKind(master).keyColumn, 0);
    // The value before the advance: the caller adds 1.
    return reportingFailures(module, [&] {
        return data::drawMasterSubNumber(module.MainDatabase, master, key, derived).subNumber - 1;
    });
}
