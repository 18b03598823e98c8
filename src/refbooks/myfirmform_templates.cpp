// The own firm's template list: its dialog, delete, the defaults and the copy for a duplicate.
#include "refbooks/myfirmform.h"

#include "data/dbdatamodule.h"
#include "data/defaulttemplates.h"
#include "forms/host.h"
#include "forms/rowdelete.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/databaseerror.h"
#include "platform/db/statement.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/reportederror.h"
#include "refbooks/filesprform.h"
#include "refbooks/myfirmrules.h"

#include <QApplication>
#include <QClipboard>

namespace {

// The numbers of the documents of one table that use any of the templates.
QStringList documentNumbers(TDBDataModule& module, const char* table, const char* prefix, const data::KeyList& keys)
{
    // Table and prefix complete the SQL: "DOG" and "D_" give SELECT D_NUMBER FROM DOG WHERE
    // D_SHABLON IN (...). Each chunk of keys gets its own statement and its numbers are appended
    // to the same list, in no set order.
    QStringList numbers;
    for (const QString& chunk : data::keyListChunks(keys)) {
        db::Statement read(module.MainDatabase, module.MainTransaction);
        read.prepare(QStringLiteral("SELECT %2NUMBER FROM %1 WHERE %2SHABLON IN (%3)")
                         .arg(QLatin1String(table), QLatin1String(prefix), chunk));
        read.execute();
        while (read.fetch())
            numbers << read.value(0).toString();
    }
    return numbers;
}

} // namespace

void TMyFirmForm::runTemplateDialog(bool isNew)
{
    TFilesPrForm dialog(dataModule(), host(), MyFirmDS, this);
    dialog.IsNew = isNew ? 1 : 0;
    // Only an edit loads the stored template. IsNew is set before that, so the dialog already
    // knows its mode.
    if (!isNew)
        dialog.LoadTemplateRecord();
    ui::runModal(&dialog);
}

void TMyFirmForm::NewTemplateActionExecute() { runTemplateDialog(true); }

void TMyFirmForm::EditTemplateActionExecute() { runTemplateDialog(false); }

void TMyFirmForm::DeleteTemplateActionExecute()
{
    if (ui::MessageDlg(QStringLiteral("Стерти вибрані шаблони?"), ui::mtConfirmation, ui::mbYesNo) == ui::mrNo)
        return;
    TDBDataModule& m = dataModule();
    // The two strings hold column names until GetSelectedValues replaces them with the values of
    // the selected rows.
    QString keys = QStringLiteral("FILE_KEY_ID");
    QString names = QStringLiteral("FILE_NAME");
    host().GetSelectedValues(TemplatesDBGrid, keys, names);
    const data::KeyList keyList = forms::keyListOf(keys);
    // With no keys there is nothing to look up or delete, so the command ends without a message.
    if (keyList.empty())
        return;
    // All four document tables are read before the decision, so a refusal can name the documents
    // of every kind together.
    refbooks::TemplateUsers users;
    users.contracts = documentNumbers(m, "DOG", "D_", keyList);
    users.invoices = documentNumbers(m, "SCHET", "S_", keyList);
    users.waybills = documentNumbers(m, "RASHOD", "R_", keyList);
    users.taxInvoices = documentNumbers(m, "NALOG", "N_", keyList);
    // An empty text means that none of the four lists has a number, and only then does the delete
    // go on.
    const QString usage = refbooks::templateUsageText(users);
    if (!usage.isEmpty()) {
        // The whole list goes to the clipboard because the message shows just its first 100
        // characters.
        QApplication::clipboard()->setText(usage);
        ui::MessageDlg(QStringLiteral("Стирання неможливе, так як вибрані шаблони використовуються\r\nдокументами в "
                                      "програмі.\r\nСписок документів знаходиться в буфері обміну: \r\n") +
                           usage.left(100) + QStringLiteral("..."),
                       ui::mtWarning, ui::mbOK);
        return;
    }
    // One DELETE is issued per chunk, all within a single runDelete call. The keys are split by
    // the same keyListChunks as in the lookups above.
    forms::runDelete(m, [&] {
        for (const QString& chunk : data::keyListChunks(keyList)) {
            m.MainUpdateQuery.setSql(QStringLiteral("DELETE FROM FILES_PR WHERE FILE_KEY_ID IN (") + chunk +
                                     QStringLiteral(")"));
            m.MainUpdateQuery.execute();
        }
    });
    m.ReopenDataSet(true, m.FilesPrQuery);
}

void TMyFirmForm::CreateDefsActionExecute()
{
    if (ui::MessageDlg(QStringLiteral("УВАГА! Після виконання даної операції всі існуючі документи\r\nдля даної фірми "
                                      "втратять свої шаблони.\r\nРекомендується створити нову фірму.\r\nВИКОНАТИ "
                                      "ОПЕРАЦІЮ СТИРАННЯ ШАБЛОНІВ І СТВОРЕННЯ НОВИХ?"),
                       ui::mtConfirmation, ui::mbYesNo) == ui::mrNo)
        return;
    // Works on the firm the list stands on, whatever templates are selected in the grid.
    CreateDefaultTemplates(currentFirmKey());
}

// Errors derived from std::exception end here and do not reach the caller. The database handler
// stands first because the first matching handler is taken; an error already reported is not shown
// again. The template list is reopened after success and failure alike.
void TMyFirmForm::CreateDefaultTemplates(int FirmKey)
{
    TDBDataModule& m = dataModule();
    try {
        data::replaceWithDefaultTemplates(m, FirmKey, host().UserName());
    } catch (const db::DatabaseError& e) {
        m.ShowWriteDbError(e);
    } catch (const std::exception& e) {
        if (!ui::isReported(e))
            m.ShowUnknownWriteError(e);
    }
    m.ReopenDataSet(true, m.FilesPrQuery);
}

// Copies the rows, not the files: the new firm's templates name the same files as the source's.
// One INSERT takes them all, with the current user and the new firm's key in place of the old
// ones. It catches nothing, so a failure goes up to the save that called it. A source without
// templates adds no rows.
void TMyFirmForm::CopyTemplates(int SourceFirmKey, int NewFirmKey)
{
    data::UpdateQuery& query = dataModule().MainUpdateQuery;
    // The casts give the two parameters a type, which a bare parameter in a select list does not
    // have. FILE_KEY_ID is not among the columns, so the copies do not take over the source keys.
    query.setSql(QStringLiteral("INSERT INTO FILES_PR (FILE_KIND, FILE_NAME, FILE_FILENAME, FILE_USERNAME, FILE_MY_COMP) "
                                "SELECT FILE_KIND, FILE_NAME, FILE_FILENAME, CAST(:FILE_USERNAME AS VARCHAR(100)), "
                                "CAST(:NEW_MY_COMP_ID AS INTEGER) FROM FILES_PR WHERE FILE_MY_COMP = :OLD_MY_COMP_ID "
                                "ORDER BY FILE_NAME"));
    query.setParam(QStringLiteral("FILE_USERNAME"), host().UserName());
    query.setParam(QStringLiteral("NEW_MY_COMP_ID"), NewFirmKey);
    query.setParam(QStringLiteral("OLD_MY_COMP_ID"), SourceFirmKey);
    query.execute();
}
