/*
 * Edits one bank account of the current firm, with the bank typed by its code or picked from the
 * list of BanksQuery. Leaving MFOEdit looks the code up and fills in the name; a pick from the
 * list fills in both. SaveBtnClick checks the required fields, normalizes the account, tests it
 * together with the code and hands a forms::RecordSave to forms::saveRecord. For an existing
 * account LoadAccountRecord must run before that, as it sets the key, the account number and the
 * change time that the save works with.
 */
#include "refbooks/firmaccountform.h"

#include "common/currencycodes.h"
#include "data/dbdatamodule.h"
#include "forms/recordsave.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/exitwatcher.h"
#include "platform/ui/hint.h"
#include "platform/ui/messages.h"
#include "refbooks/dialogwidgets.h"
#include "refbooks/firmaccountrules.h"
#include "refbooks/firmaccountstore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace refbooks;

TFirmAccountForm::TFirmAccountForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : forms::RecordDialog(module, host, QStringLiteral("FirmAccountForm"), parent),
      MFOEdit(named(new QLineEdit(this), QStringLiteral("MFOEdit"))),
      BankEdit(named(new QLineEdit(this), QStringLiteral("BankEdit"))),
      AccountEdit(named(new QLineEdit(this), QStringLiteral("AccountEdit"))),
      SNameAccountEdit(named(new QLineEdit(this), QStringLiteral("SNameAccountEdit"))),
      CurrCB(named(new QComboBox(this), QStringLiteral("CurrCB"))),
      DBLookupComboBoxBanks(named(new ui::DBLookupComboBox(this), QStringLiteral("DBLookupComboBoxBanks"))),
      SaveBtn(dialogButton(QStringLiteral("SaveBtn"), QStringLiteral("За&писати"), QStringLiteral("Зберегти і закрити"), this)),
      CancelBtn(dialogButton(QStringLiteral("CancelBtn"), QStringLiteral("В&ідмінити"), QStringLiteral("Закрити без змін"), this)),
      HelpBtn(helpButton(this)), m_banks(new dataset::DataSource(module.BanksQuery, this)),
      m_pickedBank(new dataset::MemoryDataSet(this))
{
    setWindowTitle(QStringLiteral("Рахунок фірми "));
    auto* grid = new QGridLayout(this);
    grid->addWidget(buddyLabel(QStringLiteral("М&ФО"), MFOEdit, this), 0, 0);
    grid->addWidget(MFOEdit, 0, 1);
    grid->addWidget(DBLookupComboBoxBanks, 0, 2, 1, 2);
    grid->addWidget(buddyLabel(QStringLiteral("Б&анк"), BankEdit, this), 1, 0);
    grid->addWidget(BankEdit, 1, 1, 1, 3);
    grid->addWidget(buddyLabel(QStringLiteral("Ра&х."), AccountEdit, this), 2, 0);
    grid->addWidget(AccountEdit, 2, 1, 1, 2);
    grid->addWidget(CurrCB, 2, 3);
    grid->addWidget(buddyLabel(QStringLiteral("П&рим."), SNameAccountEdit, this), 3, 0);
    grid->addWidget(SNameAccountEdit, 3, 1, 1, 3);
    auto* buttons = buttonRow(HelpBtn, {SaveBtn, CancelBtn});
    grid->addLayout(buttons, 4, 0, 1, 4);
    grid->setColumnStretch(2, 1);
    MFOEdit->setMaximumWidth(110);
    resize(560, 170);
    setButtons(SaveBtn, CancelBtn, HelpBtn);

    ui::setHint(DBLookupComboBoxBanks, QStringLiteral("База банків України"));
    // The list keeps the bank picked last in a record of its own: it writes no column of the account.
    m_pickedBank->addFieldDef(QStringLiteral("B_MFO"), dataset::FieldType::String, 10);
    m_pickedBank->createDataSet();
    // One blank record is posted here, so showPickedBank always has a row to edit and never needs
    // to add one.
    m_pickedBank->append();
    m_pickedBank->post();
    // Two sources meet in this box: the picked code is kept in the record above, while the rows to
    // choose from, with key and name, come from BanksQuery.
    DBLookupComboBoxBanks->setDataSource(new dataset::DataSource(m_pickedBank, this));
    DBLookupComboBoxBanks->setDataField(QStringLiteral("B_MFO"));
    DBLookupComboBoxBanks->setListSource(m_banks);
    DBLookupComboBoxBanks->setKeyField(QStringLiteral("B_MFO"));
    DBLookupComboBoxBanks->setListField(QStringLiteral("B_MFO;B_NAME"));
    DBLookupComboBoxBanks->setDropDownRows(12);
    DBLookupComboBoxBanks->setDropDownWidth(300);
    // Tab goes from the code to the bank's name; the list is for the mouse.
    DBLookupComboBoxBanks->setFocusPolicy(Qt::ClickFocus);
    CurrCB->addItems(CurrencyCodes);
    // A new account starts with the first currency of the list; LoadAccountRecord replaces it for
    // an existing one.
    CurrCB->setCurrentIndex(0);
    setTabOrder(MFOEdit, BankEdit);
    setTabOrder(BankEdit, AccountEdit);
    setTabOrder(AccountEdit, CurrCB);
    setTabOrder(CurrCB, SNameAccountEdit);

    m_columns.add(MFOEdit, QStringLiteral("FB_MFO"), forms::ColumnKind::Text, forms::Required);
    m_columns.add(BankEdit, QStringLiteral("FB_BANK"), forms::ColumnKind::Text, forms::Required);
    m_columns.add(AccountEdit, QStringLiteral("FB_ACCOUNT"), forms::ColumnKind::Text, forms::Required);
    // The note and the currency carry no Required flag, so a blank note does not stop the save.
    m_columns.add(SNameAccountEdit, QStringLiteral("FB_SNAME"));
    m_columns.add(CurrCB, QStringLiteral("FB_CURRENCY"));
    ui::onExit(MFOEdit, [this] { MFOEditExit(); });
    // The two handlers work as a pair: this one notes the current bank before the list drops down,
    // and the next compares it with the bank chosen.
    onDropDown(DBLookupComboBoxBanks, [this] { DBLookupComboBoxBanksDropDown(); });
    // activated comes from a choice by the user, not from code that changes the index.
    connect(DBLookupComboBoxBanks, &QComboBox::activated, this,
            [this] { ui::guarded([this] { DBLookupComboBoxBanksCloseUp(); }); });
    // Has to follow the adding of the columns, whose limits it sets.
    SetEditLimits();
}

void TFirmAccountForm::SetEditLimits()
{
    dataset::QueryDataSet* accounts = dataModule().FirmBankQuery;
    if (!accounts->isActive())
        accounts->open();
    m_columns.setMaxLengths(*accounts);
    // An IBAN pasted in groups of four has a blank between the groups; the save stores it compact.
    const int accountSize = accounts->fieldByName(QStringLiteral("FB_ACCOUNT")).size();
    // Replaces the limit setMaxLengths has just set, so it must come after that call. For a size
    // of 29 it gives 29 + 29 / 4 = 36, which is 29 characters with 7 blanks between the groups.
    AccountEdit->setMaxLength(accountSize + accountSize / 4);
    if (!dataModule().BanksQuery->isActive())
        dataModule().BanksQuery->open();
}

void TFirmAccountForm::LoadAccountRecord()
{
    dataset::QueryDataSet& accounts = *dataModule().FirmBankQuery;
    m_columns.load(accounts);
    // Goes over the text load() has put there: the stored currency passes through knownCurrency,
    // as it does again on saving.
    CurrCB->setCurrentText(knownCurrency(accounts.fieldByName(QStringLiteral("FB_CURRENCY")).asString()));
    m_key = accounts.fieldByName(QStringLiteral("FB_KEY_ID")).asInteger();
    // Reads the code from MFOEdit, so it must follow the load.
    showPickedBank(MFOEdit->text());
    // The number as stored, by which the save can tell whether the user has changed it.
    m_loadedAccount = accounts.fieldByName(QStringLiteral("FB_ACCOUNT")).asString();
    LoadedChangeDate = accounts.fieldByName(QStringLiteral("FB_CHNG_DDATE")).value();
}

bool TFirmAccountForm::ValidateAccountCard() { return requireFilled(m_columns); }

// Runs when the focus leaves the code. NoMfo leaves the card as it is, a known bank overwrites the
// name, and an unknown code is cleared and the list offered instead.
void TFirmAccountForm::MFOEditExit()
{
    const QString code = MFOEdit->text();
    switch (dataModule().LocateBankByMFO(code)) {
    case TDBDataModule::BankLookup::NoMfo:
        return;
    case TDBDataModule::BankLookup::Found:
        // Relies on the lookup having left BanksQuery on the bank it found.
        BankEdit->setText(dataModule().BanksQuery->fieldByName(QStringLiteral("B_NAME")).asString());
        showPickedBank(code);
        return;
    case TDBDataModule::BankLookup::NotFound:
        ui::MessageDlg(QStringLiteral("МФО невірний. Не міститься в базі банків !"), ui::mtError, ui::mbOK);
        // The code is a required field, so once it is emptied the card cannot be saved until a
        // bank is given.
        MFOEdit->clear();
        DBLookupComboBoxBanks->setFocus();
        static_cast<QComboBox*>(DBLookupComboBoxBanks)->showPopup();
        return;
    }
}

void TFirmAccountForm::showPickedBank(const QString& code)
{
    // The field is written between edit() and post(), always in the same single record.
    m_pickedBank->edit();
    m_pickedBank->fieldByName(QStringLiteral("B_MFO")).setValue(code);
    m_pickedBank->post();
}

void TFirmAccountForm::DBLookupComboBoxBanksDropDown()
{
    // BanksQuery's current row moves with the choice in the list, so its code is noted before that
    // happens.
    DropDownMFO = dataModule().BanksQuery->fieldByName(QStringLiteral("B_MFO")).asString();
}

void TFirmAccountForm::DBLookupComboBoxBanksCloseUp()
{
    dataset::QueryDataSet& banks = *dataModule().BanksQuery;
    const QString chosen = banks.fieldByName(QStringLiteral("B_MFO")).asString();
    // Choosing the same bank again changes nothing, so a name typed by hand in BankEdit stays.
    if (chosen == DropDownMFO)
        return;
    BankEdit->setText(banks.fieldByName(QStringLiteral("B_NAME")).asString());
    MFOEdit->setText(chosen);
}

// Tells whether the save may go on. Which of the three outcomes a doubtful number gets depends on
// the module's two test settings; on false the focus is already in the field to correct.
bool TFirmAccountForm::accountAccepted(const QString& account)
{
    const TDBDataModule& module = dataModule();
    switch (checkAccount(module.TestAccounts, module.TestAccountsStrict, MFOEdit->text(), account)) {
    case AccountCheck::Passed:
        return true;
    case AccountCheck::Refused:
        ui::MessageDlg(QStringLiteral("Невірний рахунок або МФО!"), ui::mtError, ui::mbOK);
        MFOEdit->setFocus();
        return false;
    case AccountCheck::Questioned:
        // The question asks whether to go back and correct, so Yes stops the save, and another
        // answer accepts the account as typed.
        if (ui::MessageDlg(QStringLiteral("Ви ввели невірний розрахунковий рахунок (або МФО)! Певернутись для виправлення?"),
                           ui::mtWarning, ui::mbYesNo) != ui::mrYes)
            return true;
        AccountEdit->setFocus();
        return false;
    }
    // The cases above all return; a value outside them would count as refused.
    return false;
}

void TFirmAccountForm::SaveBtnClick()
{
    if (!ValidateAccountCard())
        return;
    // Normalized before everything else, so that the check, the search for duplicates and the
    // stored value use the same text. It is written back to the edit because the binding takes its
    // values from the widgets.
    const QString account = normalizedAccount(AccountEdit->text());
    AccountEdit->setText(account);
    if (!accountAccepted(account))
        return;
    TDBDataModule& module = dataModule();
    const int firmKey = module.FirmQuery->fieldByName(QStringLiteral("F_KEY_ID")).asInteger();

    forms::RecordSave record;
    record.table = QStringLiteral("firm_bnk");
    record.prefix = QStringLiteral("FB_");
    record.columns = m_columns.columnNames();
    // The owning firm is set at insert only; an update does not move the account to another firm.
    record.insertOnlyColumns = {QStringLiteral("FB_COMP_ID")};
    record.isNew = IsNew == 1;
    record.key = m_key;
    record.loadedChangeTime = LoadedChangeDate;
    // Both lambdas refer to locals of this call, so record must not be kept beyond it.
    record.bind = [&](db::Statement& statement) {
        m_columns.bind(statement);
        // Overwrites the currency that the map has just bound, so it has to come after bind().
        statement.setParameter(QStringLiteral("FB_CURRENCY"), knownCurrency(CurrCB->currentText()));
        if (statement.hasParameter(QStringLiteral("FB_COMP_ID")))
            statement.setParameter(QStringLiteral("FB_COMP_ID"), firmKey);
    };
    // Returns the reason for refusing, or an empty string to raise no objection.
    record.refusal = [&](bool inserting) {
        // An account that keeps its number is no conflict with itself.
        if (!inserting && account == m_loadedAccount)
            return QString();
        // An update passes its own key along; an insert has no row of its own and passes 0.
        if (!firmaccountstore::accountTaken(module.MainDatabase, module.UpdateTransaction, firmKey, account,
                                            inserting ? 0 : m_key))
            return QString();
        return QStringLiteral("Такий рахунок вже існує для даної фірми.\n\rЗбереження неможливе.");
    };
    const forms::SaveResult result = forms::saveRecord(module, host(), record);
    if (!result.saved())
        return;
    // The list is read again and placed on the saved row; the key comes from the result, which
    // covers a newly inserted account too.
    module.ReopenAndLocate(QStringLiteral("FB_KEY_ID"), result.key, module.FirmBankQuery);
    saved();
}
