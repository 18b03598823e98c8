// The counterparty card's load, checks and save, and what guards unsaved changes.
#include "refbooks/firmsform.h"

#include "common/checks.h"
#include "common/emailcheck.h"
#include "data/dbdatamodule.h"
#include "forms/recordsave.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/statement.h"
#include "platform/ui/messages.h"
#include "printing/documentmail.h"
#include "refbooks/searchadvancedform.h"
#include "refbooks/firmcardrules.h"
#include "refbooks/firmstore.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace refbooks;

namespace {

// Reads the two kinds of control the snapshot can hold; another kind gives an empty string, so its
// changes would go unnoticed by the comparison.
QString controlText(const QWidget* control)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text();
    if (const auto* m = qobject_cast<const QPlainTextEdit*>(control))
        return m->toPlainText();
    return {};
}

// The guard matters because a new card closes the account list, and an empty list has no current
// row: both cases read as an empty string.
QString currentText(const dataset::DataSet& list, const char* field)
{
    return list.isActive() && !list.isEmpty() ? list.fieldByName(QString::fromLatin1(field)).asString() : QString();
}

} // namespace

// Besides the controls, this keeps the row's change time, which the save hands to saveRecord as
// the loaded one. Without a row it is a null value, as on a new card.
void TFirmsForm::LoadFirmRecord()
{
    const dataset::QueryDataSet& firms = *dataModule().FirmQuery;
    m_columns.load(firms);
    LoadedChangeDate = firms.isEmpty() ? db::Value() : firms.fieldByName(QStringLiteral("F_CHNG_DDATE")).value();
}

void TFirmsForm::ClearFirmCard()
{
    for (QWidget* control : m_snapshotControls) {
        if (auto* e = qobject_cast<QLineEdit*>(control))
            e->clear();
        else if (auto* m = qobject_cast<QPlainTextEdit*>(control))
            m->clear();
    }
    // The group is not among the snapshot controls, so the loop above does not reach it.
    GroupCB->setEditText(QString());
    if (isVisible())
        SNameEdit->setFocus();
}

std::map<QString, QString> TFirmsForm::cardTexts() const
{
    std::map<QString, QString> texts;
    // The object name is the key, and emplace keeps the first entry on a duplicate, so the
    // controls need distinct names for each text to be compared.
    for (const QWidget* control : m_snapshotControls)
        texts.emplace(control->objectName(), controlText(control));
    return texts;
}

bool TFirmsForm::SnapshotOrCompare(bool Snapshot)
{
    if (Snapshot) {
        ChangeSnapshot = cardTexts();
        return false;
    }
    return cardTexts() != ChangeSnapshot;
}

// The snapshot has to come after the load; taken earlier, it would hold the previous firm's texts
// and the freshly loaded card would look changed.
void TFirmsForm::FirmAfterScroll()
{
    LoadFirmRecord();
    dataModule().ReopenDataSet(true, dataModule().FirmBankQuery);
    dataModule().ReopenDataSet(true, dataModule().FirmHisQuery);
    SnapshotOrCompare(true);
    UpdateActions();
}

// An unchanged card leaves without a question. No lets it leave but restores nothing, because the
// callers then replace the texts themselves; Cancel or closing the question keeps the card where
// it is.
bool TFirmsForm::confirmLeave()
{
    if (!SnapshotOrCompare(false))
        return true;
    switch (ui::MessageDlg(QStringLiteral("В документ були внесені зміни !\n\rЗаписати?"), ui::mtConfirmation,
                           ui::mbYesNoCancel)) {
    case ui::mrYes:
        // A save stopped by a check keeps the card on this firm.
        return SaveFirmCard();
    case ui::mrNo:
        return true;
    default:
        return false;
    }
}

// Combines the edits as they stand now, saved or not, with the current row of the account list.
// The result is cut to the size of the column that stores it: with a size of 200, a text of 230
// characters loses its last 30.
QString TFirmsForm::BuildRequisitesText()
{
    const dataset::DataSet& accounts = *dataModule().FirmBankQuery;
    const QString text = firmRequisitesText({CodeEdit->text(), BAddrEdit->text(), NalogEdit->text(), SvidNoEdit->text(),
                                             BTelEdit->text(), currentText(accounts, "FB_ACCOUNT"),
                                             currentText(accounts, "FB_BANK"), currentText(accounts, "FB_MFO")});
    return text.left(dataModule().FirmQuery->fieldByName(QStringLiteral("F_B_BUCHDATA")).size());
}

void TFirmsForm::CreateFullBuchDataBtnClick() { FullBuchDataMemo->setPlainText(BuildRequisitesText()); }

// Runs through every check before answering, so a failed one does not hide the next. A refused
// name length gives its own message and then the general one. Blank requisites are generated on
// the way, even if the card is refused, while a text already entered is kept.
bool TFirmsForm::ValidateFirmCard()
{
    bool valid = m_columns.checkRequired();
    const QString lengthMessage = firmNameLengthMessage(LNameEdit->text(), dataModule().CompNameMin);
    if (!lengthMessage.isEmpty()) {
        LNameEdit->setFocus();
        valid = false;
    }
    if (FullBuchDataMemo->toPlainText().trimmed().isEmpty())
        CreateFullBuchDataBtnClick();
    if (!lengthMessage.isEmpty())
        ui::MessageDlg(lengthMessage, ui::mtError, ui::mbOK);
    if (!valid)
        ui::MessageDlg(QStringLiteral("Не всі поля заповнені!"), ui::mtError, ui::mbOK);
    return valid;
}

// True means the code may stay. With TestCodes off nothing is checked; in strict mode a wrong code
// is refused outright. Otherwise the question is whether to go back, so Yes returns false and any
// other answer accepts the wrong code.
bool TFirmsForm::codeAccepted(bool strict)
{
    if (!dataModule().TestCodes || CheckCompanyCode(CodeEdit->text()))
        return true;
    if (strict) {
        ui::MessageDlg(QStringLiteral("Невірний код ЄДРПОУ!"), ui::mtError, ui::mbOK);
        CodeEdit->setFocus();
        return false;
    }
    if (ui::MessageDlg(QStringLiteral("Ви ввели невірний код ЄДРПОУ! Певернутись для виправлення?\n\r  "), ui::mtWarning,
                       ui::mbYesNo) != ui::mrYes)
        return true;
    CodeEdit->setFocus();
    return false;
}

// The result is dropped, since leaving the field only warns and moves the focus. The save repeats
// the check, which also covers a code set without the field ever having been left.
void TFirmsForm::CodeEditExit() { codeAccepted(dataModule().TestCodesStrict); }

bool TFirmsForm::SaveFirmCard()
{
    if (!ValidateFirmCard())
        return false;
    // Strict checking blocks saving a wrong code; otherwise the user may keep it.
    if (!codeAccepted(dataModule().TestCodesStrict))
        return false;
    TDBDataModule& module = dataModule();
    const dataset::QueryDataSet& firms = *module.FirmQuery;
    const QString shortName = SNameEdit->text();
    const QString code = CodeEdit->text();
    // The stored name and code let the refusal below tell a changed value from an untouched one; a
    // new card has nothing to compare with.
    const QString loadedName = IsNew == 1 ? QString() : currentText(firms, "F_SNAME");
    const QString loadedCode = IsNew == 1 ? QString() : currentText(firms, "F_B_CODE");

    forms::RecordSave record;
    record.table = QStringLiteral("firm");
    record.prefix = QStringLiteral("F_");
    record.columns = firmstore::SavedColumns;
    record.isNew = IsNew == 1;
    record.key = IsNew == 1 ? 0 : currentText(firms, "F_KEY_ID").toInt();
    record.loadedChangeTime = LoadedChangeDate;
    // F_COMP_DOCS is among the saved columns but gets the constant 0 here, on insert and update
    // alike.
    record.bind = [&](db::Statement& statement) {
        m_columns.bind(statement);
        statement.setParameter(QStringLiteral("F_COMP_DOCS"), 0);
    };
    // An update asks only about changed values, because an untouched name or code would find the
    // firm's own row. If just the code goes from 111 to 222, only the code is looked up. An insert
    // checks both, and it relies on the argument rather than IsNew, as a card deleted meanwhile
    // may be written again as a new row.
    record.refusal = [&](bool inserting) {
        const bool nameTaken = (inserting || shortName != loadedName) &&
                               firmstore::nameTaken(module.MainDatabase, module.UpdateTransaction, shortName);
        const bool codeTaken = (inserting || code != loadedCode) &&
                               firmstore::codeTaken(module.MainDatabase, module.UpdateTransaction, code);
        return firmUniquenessMessage(inserting, nameTaken, codeTaken);
    };
    record.deletedQuestion = QStringLiteral("Картка фірми була стерта іншим користувачем !\n\rЗаписати її знову?");
    const forms::SaveResult result = forms::saveRecord(module, host(), record);
    if (!result.saved())
        return false;
    // Cleared before the list is reopened, so the card already counts as an existing firm when the
    // row's load updates the actions.
    IsNew = 0;
    // The list stands on the saved firm and its after-scroll loads it, its lists and the snapshot.
    module.ReopenAndLocate(QStringLiteral("F_KEY_ID"), result.key, module.FirmQuery);
    // With no handler on the list, moving to the row would not load the card, so the same steps
    // are run directly.
    if (!module.FirmQuery->afterScroll())
        FirmAfterScroll();
    UpdateActions();
    return true;
}

// Copies the name only into an empty long name, so one already typed is never overwritten;
// LNameEditExit does the same the other way round.
void TFirmsForm::SNameEditExit()
{
    if (!SNameEdit->text().isEmpty() && LNameEdit->text().isEmpty())
        LNameEdit->setText(SNameEdit->text());
}

void TFirmsForm::LNameEditExit()
{
    if (!LNameEdit->text().isEmpty() && SNameEdit->text().isEmpty())
        SNameEdit->setText(LNameEdit->text());
}

void TFirmsForm::Email1EditExit()
{
    const QString address = Email1Edit->text();
    // Up to three characters, including an empty field, pass unchecked. A longer invalid address
    // only brings a question, and the save does not repeat this check.
    if (address.size() <= 3 || IsValidEmail(address))
        return;
    if (ui::MessageDlg(QStringLiteral("Некоректний e-mail! Повернутись для виправлення?"), ui::mtWarning,
                       ui::mbYesNo) == ui::mrYes)
        Email1Edit->setFocus();
}

void TFirmsForm::CallDateEditClick() { dataModule().PickDate(CallDateEdit); }

// The firm's documents by e-mail, to the stored firm of the card (not the edits); a card not yet
// saved has no firm to write to.
void TFirmsForm::SendEmail1BtnClick()
{
    const dataset::DataSet& firms = *dataModule().FirmQuery;
    if (IsNew == 1 || !firms.isActive() || firms.isEmpty())
        return;
    printing::SendFirmDocsByEmail(dataModule(), currentText(firms, "F_KEY_ID").toInt(), currentText(firms, "F_EMAIL1"),
                                  currentText(firms, "F_SNAME"), currentText(firms, "F_CONTACT1"),
                                  dataModule().EmailSubject);
}

void TFirmsForm::FindFirmBtnClick()
{
    if (!confirmLeave())
        return;
    // The pick moves the firm list, whose move loads the card.
    if (!refbooks::pickWithAdvancedSearch(dataModule(), host(), dataModule().FirmQuery, this))
        return;
    // Set only after a successful pick, so that saving now updates the picked firm; a cancelled
    // search leaves a new card new.
    IsNew = 0;
    UpdateActions();
}

// The leave question comes first because a Yes saves the card and sets IsNew to 0. Closing the
// lists keeps the previous firm's account out of the new requisites, and the snapshot of the
// cleared card lets it be left without a question while nothing is typed.
void TFirmsForm::NewFirmBtnClick()
{
    if (!confirmLeave())
        return;
    IsNew = 1;
    ClearFirmCard();
    dataModule().FirmHisQuery->close();
    dataModule().FirmBankQuery->close();
    LoadedChangeDate = db::Value();
    SnapshotOrCompare(true);
    UpdateActions();
}
