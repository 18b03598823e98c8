/*
 * Draws numbers for new documents and turns a failed draw into one message for the user. Each
 * public function passes its draw as a lambda to reportingFailures, which shows the error and
 * throws it on as reported.
 */
#include "data/reportednumbers.h"

#include "data/dbdatamodule.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/databaseerror.h"
#include "platform/os/clock.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportederror.h"

namespace data {

namespace {

// A list that is not open counts as firm 1 too; isActive is asked first, so the field is read only
// from an open list with a row.
int currentOwnFirm(const TDBDataModule& module)
{
    const dataset::DataSet& ownFirms = *module.MyFirmQuery;
    if (!ownFirms.isActive() || ownFirms.isEmpty())
        return 1;
    return ownFirms.fieldByName(QStringLiteral("M_KEY_ID")).asInteger();
}

// Errors of other types pass through without a message here.
template <class Draw>
auto reportingFailures(TDBDataModule& module, Draw draw)
{
    try {
        return draw();
    } catch (const db::DatabaseError& e) {
        module.ShowWriteDbError(e);
        ui::throwReported(e);
    } catch (const NumberingError& e) {
        ui::MessageDlg(e.message(), ui::mtError, ui::mbOK);
        ui::throwReported(e);
    }
}

} // namespace

QString NextOwnFirmNumber(TDBDataModule& module, NumberedKind kind)
{
    const int ownFirm = currentOwnFirm(module);
    return reportingFailures(module, [&] {
        return drawOwnFirmNumber(module.MainDatabase, ownFirm, kind, os::today()).number;
    });
}

int NextMasterIndex(TDBDataModule& module, MasterKind master, int masterKey, NumberedKind derived)
{
    // A draw that yields 5 returns 4, and the caller's added 1 makes it 5 again.
    return reportingFailures(module, [&] {
        return drawMasterSubNumber(module.MainDatabase, master, masterKey, derived).subNumber - 1;
    });
}

QString NextDerivedDocNumber(TDBDataModule& module, MasterKind master, int masterKey, NumberedKind derived,
                             bool numberFromMaster)
{
    const int ownFirm = currentOwnFirm(module);
    return reportingFailures(module, [&] {
        return drawDerivedDocNumber(module.MainDatabase, ownFirm, master, masterKey, derived, numberFromMaster,
                                    os::today());
    });
}

} // namespace data
