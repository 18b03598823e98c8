// The counterparty card's two lists: its bank accounts and its contact history.
#include "refbooks/firmsform.h"

#include "data/dbdatamodule.h"
#include "forms/host.h"
#include "forms/rowdelete.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "refbooks/firmaccountform.h"
#include "refbooks/firmhisform.h"
#include "refbooks/storequeries.h"

using namespace refbooks;

namespace {

// One DELETE per chunk of the keys, all in one write; the list is read again whatever happened.
void deleteByKeys(TDBDataModule& module, const QString& head, const data::KeyList& keys, dataset::DataSet* list)
{
    // The head ends with an open parenthesis, so a chunk of keys and the closing one complete each
    // statement. Chunking keeps a large selection from becoming one long IN list.
    forms::runDelete(module, [&] {
        for (const QString& chunk : data::keyListChunks(keys))
            runStatement(module.MainDatabase, module.UpdateTransaction, head + chunk + u')');
    });
    module.ReopenDataSet(true, list);
}

} // namespace

void TFirmsForm::NewAccountActionExecute()
{
    TFirmAccountForm dialog(dataModule(), host(), this);
    dialog.IsNew = 1;
    ui::runModal(&dialog);
}

// Unlike the new account, the record is loaded first: runModal hands control back only when the
// dialog is closed, so the fields have to be filled before it.
void TFirmsForm::EditAccountActionExecute()
{
    TFirmAccountForm dialog(dataModule(), host(), this);
    dialog.IsNew = 0;
    dialog.LoadAccountRecord();
    ui::runModal(&dialog);
}

void TFirmsForm::DeleteAccountActionExecute()
{
    // Both strings go in as column names and come back with the selected rows' values: the keys
    // feed the payment check and the DELETE, the names only the question.
    QString keys = QStringLiteral("FB_KEY_ID");
    QString names = QStringLiteral("FB_ACCOUNT");
    host().GetSelectedValues(AccountsDBGrid, keys, names);
    const data::KeyList keyList = forms::keyListOf(keys);
    int count = 0;
    QString payments;
    // This question appears only when ListAccountPayments returns true, and any answer but Yes
    // ends the deletion. After a Yes the general question below still follows, so accounts with
    // payment orders need two confirmations. The payment orders themselves are not touched here.
    if (dataModule().ListAccountPayments(keyList, count, payments) &&
        ui::MessageDlg(QStringLiteral("В програмі є платіжні доручення, що посилаються на рахунки, які намагаєтесь "
                                      "стерти. \n\r\n\r1. Всього доручень: \"%1\".\n\r\n\r2. Перелік платіжних доручень : ")
                               .arg(count) +
                           payments + QStringLiteral(".\n\r\n\rСтерти рахунок все одно ? (це не завадить роботі програми)"),
                       ui::mtWarning, ui::mbYesNo) != ui::mrYes)
        return;
    if (ui::MessageDlg(QStringLiteral("Стерти рахунки: ") + forms::shortenedNames(names) + u'?', ui::mtConfirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    deleteByKeys(dataModule(), QStringLiteral("DELETE FROM firm_bnk WHERE FB_KEY_ID IN ("), keyList,
                 dataModule().FirmBankQuery);
}

void TFirmsForm::NewHisActionExecute()
{
    TFirmHisForm dialog(dataModule(), host(), this);
    dialog.IsNew = 1;
    ui::runModal(&dialog);
}

void TFirmsForm::EditHisActionExecute()
{
    TFirmHisForm dialog(dataModule(), host(), this);
    dialog.IsNew = 0;
    dialog.LoadHisRecord();
    ui::runModal(&dialog);
}

// Works like the account deletion, with the same exchange of column names for selected values, but
// without a search for references: one Yes is enough.
void TFirmsForm::DeleteHisActionExecute()
{
    QString keys = QStringLiteral("FH_KEY_ID");
    QString themes = QStringLiteral("FH_SHORT");
    host().GetSelectedValues(HisDBGrid, keys, themes);
    if (ui::MessageDlg(QStringLiteral("Стерти записи: ") + forms::shortenedNames(themes) + u'?', ui::mtConfirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    deleteByKeys(dataModule(), QStringLiteral("DELETE FROM firm_his WHERE FH_KEY_ID IN ("), forms::keyListOf(keys),
                 dataModule().FirmHisQuery);
}
