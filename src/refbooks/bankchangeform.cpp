/*
 * Edits one bank, its code and name, and writes it to the database. Both inputs are bound to
 * columns of the module's shared bank query, which supplies the length limits and the loaded
 * values. Saving checks the inputs, writes in one transaction and acts on the outcome: done, code
 * taken or record gone. After a successful write the query is reopened and placed on the bank
 * before the dialog reports the save.
 */
#include "refbooks/bankchangeform.h"

#include "data/dbdatamodule.h"
#include "platform/dataset/querydataset.h"
#include "platform/os/clock.h"
#include "platform/db/databaseerror.h"
#include "platform/text/formatdatetime.h"
#include "platform/ui/messages.h"
#include "refbooks/bankstore.h"
#include "refbooks/dialogwidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace refbooks;

TBankChangeForm::TBankChangeForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : forms::RecordDialog(module, host, QStringLiteral("BankChangeForm"), parent),
      MFOEdit(named(new QLineEdit(this), QStringLiteral("MFOEdit"))),
      BankEdit(named(new QLineEdit(this), QStringLiteral("BankEdit"))),
      SaveBtn(dialogButton(QStringLiteral("SaveBtn"), QStringLiteral("З&берегти"), QStringLiteral("Зберегти і закрити"), this)),
      CancelBtn(dialogButton(QStringLiteral("CancelBtn"), QStringLiteral("В&ідмінити"), QStringLiteral("Закрити без змін"), this)),
      HelpBtn(helpButton(this))
{
    setWindowTitle(QStringLiteral("Банк України"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(buddyLabel(QStringLiteral("М&ФО"), MFOEdit, this), 0, 0);
    grid->addWidget(MFOEdit, 0, 1);
    grid->addWidget(buddyLabel(QStringLiteral("Ба&нк"), BankEdit, this), 1, 0);
    grid->addWidget(BankEdit, 1, 1);
    auto* buttons = buttonRow(HelpBtn, {SaveBtn, CancelBtn});
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    MFOEdit->setMaximumWidth(120);
    resize(460, 120);
    setButtons(SaveBtn, CancelBtn, HelpBtn);

    // Marking both columns as required is what ValidateBankCard relies on; it has no checks of its
    // own.
    m_columns.add(MFOEdit, QStringLiteral("B_MFO"), forms::ColumnKind::Text, forms::Required);
    m_columns.add(BankEdit, QStringLiteral("B_NAME"), forms::ColumnKind::Text, forms::Required);
    SetEditLimits();
}

// The limits come from the query's columns, so the query is opened here when it is not active yet.
void TBankChangeForm::SetEditLimits()
{
    dataset::QueryDataSet* banks = dataModule().BanksQuery;
    if (!banks->isActive())
        banks->open();
    m_columns.setMaxLengths(*banks);
}

void TBankChangeForm::LoadBankRecord()
{
    m_columns.load(*dataModule().BanksQuery);
    // Remembers the code the record has in the database. The user may type another one, and the
    // update still has to find the row by the old code.
    m_loadedCode = MFOEdit->text();
}

bool TBankChangeForm::ValidateBankCard() { return requireFilled(m_columns); }

// The check for a taken code and the write share one transaction, and the result is handed back so
// that questions are asked after it has ended. Example: a bank loaded as 111 and retyped as 222 is
// refused if 222 exists; otherwise the row with code 111 is updated to 222.
TBankChangeForm::Write TBankChangeForm::writeBank(bool insert, const QString& code, const QString& name)
{
    TDBDataModule& module = dataModule();
    Write outcome = Write::Saved;
    module.RunUpdate([&] {
        const bool taken = bankstore::codeExists(module.MainDatabase, module.UpdateTransaction, code);
        // An edited bank finds itself under its own code.
        if (taken && (insert || code != m_loadedCode)) {
            outcome = Write::CodeTaken;
            return;
        }
        const int changed =
            insert ? runStatement(module.MainDatabase, module.UpdateTransaction, bankstore::insertSql(),
                                  {{QStringLiteral("B_MFO"), code}, {QStringLiteral("B_NAME"), name}})
                   : runStatement(module.MainDatabase, module.UpdateTransaction, bankstore::updateSql(),
                                  {{QStringLiteral("newB_MFO"), code},
                                   {QStringLiteral("B_NAME"), name},
                                   {QStringLiteral("oldB_MFO"), m_loadedCode}});
        // No row changed means that the bank was no longer there under its loaded code.
        if (changed == 0)
            outcome = Write::Missing;
    });
    return outcome;
}

void TBankChangeForm::SaveBtnClick()
{
    if (!ValidateBankCard())
        return;
    const QString code = MFOEdit->text();
    const QString name = BankEdit->text();
    // Kept apart from IsNew because an edit can turn into an insert when the record has vanished.
    bool insert = IsNew == 1;
    for (;;) {
        Write outcome;
        try {
            outcome = writeBank(insert, code, name);
        } catch (const db::DatabaseError& e) {
            // Rolled back by the write; the dialog stays open with what was typed.
            ui::MessageDlg(QStringLiteral("Помилка запису: ") + e.message(), ui::mtError, ui::mbOK);
            return;
        } catch (const std::exception& e) {
            ui::MessageDlg(QStringLiteral("Помилка запису: ") + QString::fromUtf8(e.what()), ui::mtError, ui::mbOK);
            return;
        }
        if (outcome == Write::Saved)
            break;
        if (outcome == Write::CodeTaken) {
            // Tests IsNew and not insert: an edit being written anew still gets the question,
            // while a new bank gets the plain refusal. In both cases the dialog stays open and
            // nothing is written.
            if (IsNew == 1) {
                ui::MessageDlg(QStringLiteral("Вже існує банк з таким МФО.\n\rЗбереження неможливе."), ui::mtWarning,
                               ui::mbOK);
                locateBank(code);
            } else if (ui::MessageDlg(QStringLiteral("Вже існує банк з таким МФО. Перейти до нього?"), ui::mtError,
                                      ui::mbYesNo) == ui::mrYes) {
                locateBank(code);
            }
            return;
        }
        // Deleted meanwhile: asked with no transaction open; Yes writes the bank anew.
        if (ui::MessageDlg(QStringLiteral("Інформація була змінена під час редагування іншим користувачем:\n\rАвтор: "
                                          "Невідомий користувач стер запис, ") +
                               text::dateTimeToStr(os::now()) + QStringLiteral("\r\nЗберегти все одно?"),
                           ui::mtWarning, ui::mbYesNo) != ui::mrYes)
            return;
        // The next pass inserts instead of updating. With insert set even the loaded code counts
        // as taken, so a bank added again in the meantime is not duplicated.
        insert = true;
    }
    // The reopening comes first, since the rows read earlier do not contain a new bank or a
    // changed code for locateBank to find.
    dataModule().ReopenDataSet(true, dataModule().BanksQuery);
    locateBank(code);
    saved();
}

// Moves the shared query and leaves the dialog's inputs as they are. The result of the search is
// dropped, so a code that is not found goes unreported.
void TBankChangeForm::locateBank(const QString& code) { dataModule().BanksQuery->locate(QStringLiteral("B_MFO"), code); }
