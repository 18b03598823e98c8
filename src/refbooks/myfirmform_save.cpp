// The own-firm book's commands on the list: new, edit, duplicate, save, cancel, delete.
#include "refbooks/myfirmform.h"

#include "data/dbdatamodule.h"
#include "data/defaulttemplates.h"
#include "data/documentdeletion.h"
#include "forms/host.h"
#include "forms/recordsave.h"
#include "forms/rowdelete.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/statement.h"
#include "platform/ui/action.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportederror.h"
#include "refbooks/myfirmrules.h"

#include <QLineEdit>
#include <QTabWidget>

namespace {

// Reads through UpdateTransaction, so rows which that transaction has written but not yet
// committed are counted too. A fetch that gives no row counts as 0.
int templateCount(TDBDataModule& module, int firmKey)
{
    db::Statement count(module.MainDatabase, module.UpdateTransaction);
    count.prepare(QStringLiteral("SELECT COUNT(*) FROM FILES_PR WHERE FILE_MY_COMP = :FILE_MY_COMP"));
    count.setParameter(QStringLiteral("FILE_MY_COMP"), firmKey);
    count.execute();
    const int rows = count.fetch() ? count.value(0).toInt() : 0;
    count.close();
    return rows;
}

} // namespace

// The snapshot in m_editStart is taken last, so the defaults and the chosen folder belong to the
// starting state of the card.
void TMyFirmForm::NewMyFirmActionExecute()
{
    SetEditMode(true, true);
    // SaveMyFirmActionExecute reads this flag: 1 makes it save a new record with key 0, 0 makes it
    // write to the current firm.
    IsNew = 1;
    IsDuplicating = false;
    FillNewFirmDefaults();
    ChooseTemplateFolder();
    m_editStart = cardSnapshot();
}

void TMyFirmForm::EditMyFirmActionExecute()
{
    PageControl1->setCurrentWidget(TabSheetMain);
    SetEditMode(true, false);
    IsNew = 0;
    IsDuplicating = false;
    FillNewFirmDefaults();
    // A new firm is asked for its folder in any case; here the question comes only when the folder
    // text is blank.
    if (TemplatesDirEdit->text().trimmed().isEmpty())
        ChooseTemplateFolder();
    m_editStart = cardSnapshot();
}

void TMyFirmForm::CancelMyFirmActionExecute()
{
    SetEditMode(false, true);
    LoadMyFirmRecord();
}

bool TMyFirmForm::SaveMyFirmActionExecute()
{
    // The leaving checks of the control being edited run first.
    PageControl1->setFocus();
    // The checks stop at the first that fails. Nothing has been written by then and the edit mode
    // stays on.
    if (!ValidateMyFirmCard() || !cardNumbersValid() || !strictChecksPass())
        return false;
    TDBDataModule& m = dataModule();
    // Taken before the save, while the list still stands on the old row: the firm being edited or,
    // for a duplicate, the one whose templates are copied.
    const int sourceFirm = currentFirmKey();

    forms::RecordSave record;
    record.table = QStringLiteral("MY_FIRM");
    record.prefix = QStringLiteral("M_");
    record.isNew = IsNew == 1;
    record.key = record.isNew ? 0 : sourceFirm;
    record.loadedChangeTime = LoadedChangeDate;
    // A counter the user left as loaded is not written back: another workstation may have drawn a
    // number meanwhile, and setting it back would issue that number twice.
    for (const forms::MappedColumn& c : m_columns.columns()) {
        // m_counters and m_loadedCounters run in parallel: the third counter is compared with
        // m_loadedCounters.value(2). A control that is no counter gives end() and its column is
        // written.
        const auto counter = std::find_if(m_counters.begin(), m_counters.end(),
                                          [&c](const auto& entry) { return entry.first == c.control; });
        const bool unchanged = counter != m_counters.end() &&
                               m_loadedCounters.value(int(counter - m_counters.begin())) == counter->first->text();
        // With "17" loaded and "17" still in the edit of an existing firm the column is held back;
        // "18" is written. A new record writes every mapped column.
        if (unchanged && !record.isNew)
            record.insertOnlyColumns << c.column;
        else
            record.columns << c.column;
    }
    record.bind = [this](db::Statement& statement) {
        // This general binding goes first, so that the 0.0 set below for a blank M_NR_VAL or
        // M_KURS is the value that remains.
        m_columns.bind(statement);
        // An empty advertising tax or rate is 0, as it was always stored.
        for (const auto& [e, column] : {std::pair{NREdit, "M_NR_VAL"}, std::pair{KursEdit, "M_KURS"}})
            if (e->text().trimmed().isEmpty())
                statement.setParameter(QString::fromLatin1(column), 0.0);
    };
    const bool duplicating = IsDuplicating;
    // Gets the key of the saved row. Outside duplication the defaults are written only for a firm
    // with no templates, so an edit leaves an existing set alone.
    record.writeRest = [&, duplicating, sourceFirm](int key) {
        if (duplicating)
            CopyTemplates(sourceFirm, key);
        else if (templateCount(m, key) == 0)
            data::writeDefaultTemplates(m, key, host().UserName());
    };
    const forms::SaveResult result = forms::saveRecord(m, host(), record);
    if (!result.saved())
        return false;
    // The key comes from the result because record.key is 0 for a new firm. The list is moved to
    // it before the card is loaded again.
    m.ReopenAndLocate(QStringLiteral("M_KEY_ID"), result.key, m.MyFirmQuery);
    SetEditMode(false, false);
    IsNew = 0;
    LoadMyFirmRecord();
    return true;
}

// Saves a copy of the current firm at once: the card is put in the new-record state, filled from
// the current record and saved under a changed short name.
void TMyFirmForm::DuplicateMyFirmActionExecute()
{
    UpdateActions();
    if (!NewMyFirmAction->isEnabled())
        return;
    NewMyFirmActionExecute();
    LoadMyFirmRecord();
    // With a maxLength of 30, "Alfa" becomes "Alfa_"; the result is held to 29 characters.
    SNameEdit->setText((SNameEdit->text() + QStringLiteral("_")).left(SNameEdit->maxLength() - 1));
    // Set only now, because NewMyFirmActionExecute clears the flag. It is cleared again whatever
    // the save returns, so a later ordinary save does not copy templates.
    IsDuplicating = true;
    const bool saved = SaveMyFirmActionExecute();
    IsDuplicating = false;
    (void)saved;
}

void TMyFirmForm::DeleteMyFirmActionExecute()
{
    TDBDataModule& m = dataModule();
    const int firms = TDBDataModule::CountRecords(m.MyFirmQuery);
    QString keys = QStringLiteral("M_KEY_ID");
    QString names = QStringLiteral("M_SNAME");
    // Both strings go in as column names and come back as the selected rows' values, for the key
    // list and the question below.
    if (firms > 1)
        host().GetSelectedValues(MyFirmDBGrid, keys, names);
    // With 3 firms, 2 selected keys pass and leave one firm; 3 are refused. With a single firm the
    // selection is not read at all.
    const data::KeyList keyList = firms > 1 ? forms::keyListOf(keys) : data::KeyList{};
    // One own firm must stay: the journals and numbering always stand on one.
    if (firms <= 1 || int(keyList.size()) >= firms) {
        ui::MessageDlg(QStringLiteral("Остання \"Наша фірма\" не може бути стерта!"), ui::mtError, ui::mbOK);
        return;
    }
    if (ui::MessageDlg(QStringLiteral("Стерти Наші фірми: ") + names + QStringLiteral("?") + QStringLiteral("\r\n") +
                           QStringLiteral("\r\n") + QStringLiteral("Наші фірми будуть стерті разом з усіма дорученнями!") +
                           QStringLiteral("\r\n") + QStringLiteral("Відновлення буде неможливе! ") +
                           QStringLiteral("\n\r") + QStringLiteral("Продовжити?"),
                       ui::mtConfirmation, ui::mbYesNo) == ui::mrNo)
        return;
    // An error already reported is dropped here and the list and card are still read again below;
    // any other goes on to the caller.
    try {
        data::DeleteOwnFirmRows(m, keyList);
    } catch (const std::exception& e) {
        if (!ui::isReported(e))
            throw;
    }
    m.ReopenAndLocate(QStringLiteral("M_KEY_ID"), 0, m.MyFirmQuery);
    SetEditMode(false, false);
    LoadMyFirmRecord();
}
