// The receiver of a payment order: taken from the firm and bank books or typed, checked on leaving
// its edits, and offered for the books when the receiver group is left.
#include "documents/pdraftform.h"

#include "common/checks.h"
#include "data/dbdatamodule.h"
#include "documents/listlookup.h"
#include "forms/host.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "refbooks/searchadvancedform.h"
#include "refbooks/banksform.h"
#include "refbooks/firmaccountform.h"
#include "refbooks/firmsform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

using documents::currentKey;
using documents::currentText;
using documents::fillLookup;

namespace {

// The colour is only a sign that a value may be new; it does not change whether the edit can be
// typed in. An empty style sheet brings back the normal look.
void setWhite(QLineEdit* edit, bool white)
{
    edit->setStyleSheet(white ? QString() : QStringLiteral("QLineEdit { background: palette(button); }"));
}

} // namespace

// Reads the texts from the edits, so the code and account have to be filled in before this is
// called.
void TPDraftForm::takeReceiverKeys(int firmKey, int accountKey)
{
    m_firmKey = firmKey;
    m_accountKey = accountKey;
    m_firmCode = CodeEdit->text();
    m_account = AccountEdit->text();
}

// With key 7 taken for code "111", typing "112" gives 0 and typing "111" again gives 7.
int TPDraftForm::ReceiverFirmKey() const { return CodeEdit->text() == m_firmCode ? m_firmKey : 0; }

// An account key counts only together with its firm, so a changed code drops it even if the
// account text is the same.
int TPDraftForm::ReceiverAccountKey() const
{
    return ReceiverFirmKey() != 0 && AccountEdit->text() == m_account ? m_accountKey : 0;
}

// A key of 0 or less counts as not found. In that case the name, bank, MFO and account are cleared
// for typing, while the code stays as it was entered.
bool TPDraftForm::ShowReceiverFirm(int FirmKey)
{
    dataset::DataSet& firms = *m_module.FirmQuery;
    // The list is filled only when empty. Code that may have changed the firm book clears the box,
    // which forces a new filling here.
    if (FirmsLookupCB->count() == 0)
        fillLookup(FirmsLookupCB, firms, "F_KEY_ID", {"F_SNAME"});
    const bool found = FirmKey > 0 && firms.locate(QStringLiteral("F_KEY_ID"), db::Value(FirmKey));
    if (found) {
        CodeEdit->setText(currentText(firms, "F_B_CODE"));
        LNameEdit->setText(currentText(firms, "F_LNAME"));
        const QSignalBlocker quiet(FirmsLookupCB);
        FirmsLookupCB->setCurrentIndex(FirmsLookupCB->findData(FirmKey));
        // No account is chosen for this firm yet, so the account key is 0 until
        // ShowReceiverAccount takes one.
        takeReceiverKeys(FirmKey, 0);
    }
    SetReceiverFirmEditable(!found);
    SetReceiverAccountEditable(!found);
    return found;
}

// The dataset has to be open before locate. An MFO that is not in the book leaves both edits as
// they are.
void TPDraftForm::ShowReceiverBank(const QString& MFO)
{
    dataset::DataSet& banks = *m_module.BanksQuery;
    if (!banks.isActive())
        banks.open();
    if (banks.locate(QStringLiteral("B_MFO"), db::Value(MFO))) {
        MFOEdit->setText(currentText(banks, "B_MFO"));
        BankEdit->setText(currentText(banks, "B_NAME"));
    }
}

// FirmQuery has to stand on the receiver's firm first. A positive key takes that account; 0 takes
// the firm's only account or, if there are several, opens the list for the user to choose. With no
// accounts it returns before any edit changes.
void TPDraftForm::ShowReceiverAccount(int AccountKey)
{
    dataset::DataSet& accounts = *m_module.FirmBankQuery;
    m_module.ReopenDataSet(true, &accounts);
    const int rows = TDBDataModule::CountRecords(&accounts);
    fillLookup(AccountsLookupCB, accounts, "FB_KEY_ID", {"FB_ACCOUNT", "FB_SNAME"});
    bool found = true;
    // The edits are filled before takeReceiverKeys, which remembers their texts. The focus moves
    // on to the amount only in a visible form, so loading an order beforehand does not disturb it.
    auto take = [this, &accounts] {
        AccountEdit->setText(currentText(accounts, "FB_ACCOUNT"));
        BankEdit->setText(currentText(accounts, "FB_BANK"));
        MFOEdit->setText(currentText(accounts, "FB_MFO"));
        const QSignalBlocker quiet(AccountsLookupCB);
        AccountsLookupCB->setCurrentIndex(AccountsLookupCB->findData(currentKey(accounts, "FB_KEY_ID")));
        takeReceiverKeys(currentKey(*m_module.FirmQuery, "F_KEY_ID"), currentKey(accounts, "FB_KEY_ID"));
        if (isVisible())
            TotalEdit->setFocus();
    };
    if (AccountKey > 0) {
        if (rows == 0)
            return;
        found = accounts.locate(QStringLiteral("FB_KEY_ID"), db::Value(AccountKey));
        if (found)
            take();
    } else {
        if (rows == 0)
            return;
        // first() puts the cursor on the only row before take reads it.
        if (rows == 1) {
            accounts.first();
            take();
        } else if (isVisible()) {
            // Nothing is taken yet. The user's choice comes back through the box's activated
            // signal with a positive key.
            AccountsLookupCB->setFocus();
            AccountsLookupCB->showPopup();
        }
    }
    // found is false only when a given key is missing from the list; the account edits are then
    // cleared for typing.
    SetReceiverAccountEditable(!found);
}

// The card button works only while the current row of FirmQuery is the firm whose code stands in
// the edit.
void TPDraftForm::SetReceiverFirmEditable(bool New)
{
    setWhite(LNameEdit, New);
    if (New)
        LNameEdit->clear();
    const dataset::DataSet& firms = *m_module.FirmQuery;
    OpenFirmBtn->setEnabled(!New && !firms.isEmpty() && currentText(firms, "F_B_CODE") == CodeEdit->text());
}

// A new account has nothing to be picked from, so the list is switched off along with clearing the
// three edits.
void TPDraftForm::SetReceiverAccountEditable(bool New)
{
    for (QLineEdit* edit : {BankEdit, MFOEdit, AccountEdit}) {
        setWhite(edit, New);
        if (New)
            edit->clear();
    }
    AccountsLookupCB->setEnabled(!New);
}

bool TPDraftForm::ReceiverComplete() const
{
    for (const QLineEdit* edit : {CodeEdit, LNameEdit, AccountEdit, MFOEdit, BankEdit})
        if (edit->text().isEmpty())
            return false;
    return true;
}

// A strict check holds the user at the code. Otherwise answering No carries on with the code as
// typed.
void TPDraftForm::CodeEditExit()
{
    if (m_module.TestCodes && !CheckCompanyCode(CodeEdit->text())) {
        if (m_module.TestCodesStrict) {
            ui::MessageDlg(QStringLiteral("Невірний код ЄДРПОУ!"), ui::mtError, ui::mbOK);
            CodeEdit->setFocus();
            return;
        }
        if (ui::MessageDlg(QStringLiteral("Ви ввели невірний код ЄДРПОУ! Певернутись для виправлення?\n\r  "),
                           ui::mtWarning, ui::mbYesNo) == ui::mrYes) {
            CodeEdit->setFocus();
            return;
        }
    }
    // The firm already taken is left alone, since looking it up again would go through its
    // accounts anew and could replace the chosen one. A remembered code without a firm key is
    // still looked up.
    if (CodeEdit->text() == m_firmCode && m_firmKey != 0)
        return;
    dataset::DataSet& firms = *m_module.FirmQuery;
    if (!CodeEdit->text().isEmpty() && firms.locate(QStringLiteral("F_B_CODE"), db::Value(CodeEdit->text()))) {
        ShowReceiverFirm(currentKey(firms, "F_KEY_ID"));
        ShowReceiverAccount(0);
    } else {
        SetReceiverFirmEditable(true);
        SetReceiverAccountEditable(true);
    }
}

// The account is checked together with the MFO, as a pair. A strict failure sends the focus to the
// MFO; the milder question sends it back to the account only on Yes. The texts are not changed.
void TPDraftForm::AccountEditExit()
{
    if (!m_module.TestAccounts || CheckBankAccount(MFOEdit->text(), AccountEdit->text()))
        return;
    if (m_module.TestAccountsStrict) {
        ui::MessageDlg(QStringLiteral("Невірний рахунок або МФО!"), ui::mtError, ui::mbOK);
        MFOEdit->setFocus();
        return;
    }
    if (ui::MessageDlg(QStringLiteral("Ви ввели невірний розрахунковий рахунок (або МФО)! Певернутись для виправлення?\n\r  "),
                       ui::mtWarning, ui::mbYesNo) == ui::mrYes)
        AccountEdit->setFocus();
}

void TPDraftForm::MFOEditExit()
{
    switch (m_module.LocateBankByMFO(MFOEdit->text())) {
    case TDBDataModule::BankLookup::NoMfo:
        // No code, no bank to take: the bank edit keeps what was typed.
        break;
    case TDBDataModule::BankLookup::Found:
        BankEdit->setText(currentText(*m_module.BanksQuery, "B_NAME"));
        break;
    case TDBDataModule::BankLookup::NotFound:
        ui::MessageDlg(QStringLiteral("МФО невірний. Не міститься в базі банків !"), ui::mtError, ui::mbOK);
        MFOEdit->clear();
        // Filled on first need, or again after BitBtn2Click has emptied it. The bank chosen from
        // it arrives through ShowReceiverBank.
        if (BanksLookupCB->count() == 0)
            fillLookup(BanksLookupCB, *m_module.BanksQuery, "B_MFO", {"B_MFO", "B_NAME"});
        BanksLookupCB->setFocus();
        if (isVisible())
            BanksLookupCB->showPopup();
        break;
    }
}

// An unknown code leads to a new firm and then its account; a known firm with an unknown account
// leads to the account alone. A No, or a firm that was not saved, ends it with nothing further
// added.
void TPDraftForm::ReceiverGBExit()
{
    if (!ReceiverComplete())
        return;
    dataset::QueryDataSet& firms = *m_module.FirmQuery;
    // Looking for the code moves the cursor of the shared firm list. The bookmark puts it back, so
    // that declining the new firm leaves the list where it was.
    const dataset::Bookmark here = firms.getBookmark();
    const bool known = firms.locate(QStringLiteral("F_B_CODE"), db::Value(CodeEdit->text()));
    const int firmKey = known ? currentKey(firms, "F_KEY_ID") : 0;
    if (firms.bookmarkValid(here))
        firms.gotoBookmark(here);
    bool addAccount = false;
    if (!known) {
        if (ui::MessageDlg(QStringLiteral("Нова фірма. Додати в базу?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            return;
        m_module.FirmBankQuery->close();
        // The card is filled and saved through its own button without being run as a dialog, so
        // the firm goes through the card's own save.
        TFirmsForm card(m_module, m_host, this);
        card.IsNew = 1;
        card.SNameEdit->setText(LNameEdit->text());
        card.LNameEdit->setText(LNameEdit->text());
        card.CodeEdit->setText(CodeEdit->text());
        card.SaveBtn->click();
        // The card stays open after a save; a saved firm is no longer new.
        const bool saved = card.IsNew == 0;
        card.close();
        m_host.SetHintStatusBar(PDraftStatusBar);
        if (!saved)
            return;
        addAccount = true;
    } else {
        dataset::DataSet& accounts = *m_module.FirmBankQuery;
        // The accounts are reopened for the firm on the current row, so the cursor has to be on
        // the receiver's firm first.
        firms.locate(QStringLiteral("F_KEY_ID"), db::Value(firmKey));
        m_module.ReopenDataSet(true, &accounts);
        if (accounts.locate(QStringLiteral("FB_ACCOUNT"), db::Value(AccountEdit->text())))
            return;
        if (ui::MessageDlg(QStringLiteral("Новий рахунок для фірми. Додати в базу?"), ui::mtConfirmation,
                           ui::mbYesNo) != ui::mrYes)
            return;
        addAccount = true;
    }
    if (!addAccount)
        return;
    // The account goes to the firm of the code: the one found or just saved.
    if (!firms.locate(QStringLiteral("F_B_CODE"), db::Value(CodeEdit->text())))
        return;
    // Remembered because saving the account may move the firm list; the key is used below to
    // return to the same firm.
    const int owner = currentKey(firms, "F_KEY_ID");
    m_module.ReopenDataSet(true, m_module.FirmBankQuery);
    TFirmAccountForm account(m_module, m_host, this);
    account.IsNew = 1;
    account.MFOEdit->setText(MFOEdit->text());
    account.BankEdit->setText(BankEdit->text());
    account.AccountEdit->setText(AccountEdit->text());
    account.SaveBtn->click();
    m_host.SetHintStatusBar(PDraftStatusBar);
    firms.locate(QStringLiteral("F_KEY_ID"), db::Value(owner));
    m_module.ReopenDataSet(true, m_module.FirmBankQuery);
    // Read back from the book instead of assuming that the save worked. If the account is not
    // there, its key is taken as 0 while the firm key is kept.
    const bool stored = m_module.FirmBankQuery->locate(QStringLiteral("FB_ACCOUNT"), db::Value(AccountEdit->text()));
    takeReceiverKeys(owner, stored ? currentKey(*m_module.FirmBankQuery, "FB_KEY_ID") : 0);
    // Emptied so that the next ShowReceiverFirm fills the list again, now with an added firm in
    // it.
    FirmsLookupCB->clear();
}

void TPDraftForm::OpenFirmBtnClick()
{
    dataset::QueryDataSet& firms = *m_module.FirmQuery;
    if (!firms.locate(QStringLiteral("F_B_CODE"), db::Value(CodeEdit->text())))
        ui::MessageDlg(QStringLiteral("Фірма не знайдена!"), ui::mtError, ui::mbOK);
    {
        // The inner block destroys the card before the receiver is shown again. With an empty firm
        // list the card opens for a new firm.
        TFirmsForm card(m_module, m_host, this);
        card.IsNew = firms.isEmpty() ? 1 : 0;
        if (!firms.isEmpty())
            card.LoadFirmRecord();
        card.SetChooserMode();
        const int result = ui::runModal(&card);
        m_host.SetHintStatusBar(PDraftStatusBar);
        if (result != ui::mrOk || firms.isEmpty())
            return;
    }
    // Has to come before ShowReceiverFirm, which fills the list only when it is empty and would
    // otherwise keep old names.
    FirmsLookupCB->clear();
    ShowReceiverFirm(currentKey(firms, "F_KEY_ID"));
    ShowReceiverAccount(0);
}

// The receiver picked in the advanced search over the firm list.
void TPDraftForm::SelectFirmBtnClick()
{
    // The picked firm is read from the current row of FirmQuery. Giving up the search leaves the
    // receiver as it was.
    const bool picked = refbooks::pickWithAdvancedSearch(m_module, m_host, m_module.FirmQuery, this);
    m_host.SetHintStatusBar(PDraftStatusBar);
    if (!picked)
        return;
    FirmsLookupCB->clear();
    ShowReceiverFirm(currentKey(*m_module.FirmQuery, "F_KEY_ID"));
    ShowReceiverAccount(0);
}

void TPDraftForm::BitBtn2Click()
{
    TBanksForm banks(m_module, m_host, this);
    ui::runModal(&banks);
    m_host.SetHintStatusBar(PDraftStatusBar);
    // The bank book may have been edited, so the list is dropped and filled again when next
    // needed.
    BanksLookupCB->clear();
}
