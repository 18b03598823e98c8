/*
 * Asks the user about deleting journal documents or firms, has the rows deleted and reopens the
 * list near the place it stood. DeleteDocumentsCommand chains the warning about dependent
 * documents and DeleteDocuments, which asks its own question; firms have a separate path with
 * their own two questions. In both paths the list's current key is taken before the rows go and
 * used for the reopen afterwards. A No at any question returns false before anything is deleted.
 */
#include "forms/documentdeletes.h"

#include "data/dbdatamodule.h"
#include "data/listqueries.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/messages.h"

namespace forms {

namespace {

using data::DeletedKind;

int currentKey(dataset::DataSet& list, const QString& keyColumn)
{
    // 0 stands for no current row, whether the list is closed or empty; isActive() comes first so
    // that a closed list is not asked for its rows.
    return list.isActive() && !list.isEmpty() ? list.fieldByName(keyColumn).asInteger() : 0;
}

bool askYes(const QString& text, ui::MsgDlgType type)
{
    return ui::MessageDlg(text, type, ui::mbYesNo) == ui::mrYes;
}

constexpr qsizetype LongestNameList = 1000;

} // namespace

QString dependentDocumentsText(const QString& what, int count, const QString& list)
{
    return QStringLiteral("В програмі є документи, що посилаються на ") + what +
           QStringLiteral(", які намагаєтесь стерти. \n\r\n\r1. Всього документів: \"") + QString::number(count) +
           QStringLiteral("\".\n\r\n\r2. Перелік документів : ") + list + u'.';
}

bool ConfirmDeleteWithDependents(TDBDataModule& module, DeletedKind kind, const data::KeyList& keys)
{
    // Dependents are looked up for these two kinds only; any other kind passes without a question.
    if (kind != DeletedKind::Dog && kind != DeletedKind::Schet)
        return true;
    const bool contracts = kind == DeletedKind::Dog;
    int count = 0;
    QString list;
    const bool found = contracts ? module.ListContractDocuments(keys, count, list)
                                 : module.ListInvoiceDocuments(keys, count, list);
    // True means the delete may go ahead, not that the user was asked.
    if (!found)
        return true;
    const QString what = contracts ? QStringLiteral("договори") : QStringLiteral("рахунки");
    const QString with = contracts ? QStringLiteral("договорами") : QStringLiteral("рахунками");
    return askYes(dependentDocumentsText(what, count, list) + QStringLiteral("\n\r\n\rЦі документи будуть стерті разом з ") +
                      with + QStringLiteral(".\r\nСтерти ") + what + QStringLiteral(" все одно?"),
                  ui::mtWarning);
}

bool DeleteDocuments(TDBDataModule& module, DeletedKind kind, const data::KeyList& keys)
{
    if (!askYes(QStringLiteral("Відновлення буде неможливе! \n\rСтерти?"), ui::mtConfirmation))
        return false;
    dataset::QueryDataSet* list = data::journalQuery(module, kind);
    const QString keyColumn = QString::fromLatin1(data::docKind(kind).keyColumn);
    // Read while the row still exists, since its own key cannot be found after the delete: a list
    // standing on key 57 is reopened on 56. With no current row the key is 0 and -1 is passed.
    const int current = currentKey(*list, keyColumn);
    data::DeleteDocumentRows(module, kind, keys);
    module.ReopenAndLocate(keyColumn, current - 1, list);
    return true;
}

bool DeleteDocumentsCommand(TDBDataModule& module, DeletedKind kind, const data::KeyList& keys)
{
    // A No to the warning stops here; a Yes still leads to the second question, the one in
    // DeleteDocuments.
    return ConfirmDeleteWithDependents(module, kind, keys) && DeleteDocuments(module, kind, keys);
}

// This function and the seven after it go straight to DeleteDocuments, so they do not warn about
// dependents. For contracts and invoices a caller that wants the warning runs
// ConfirmDeleteWithDependents first or uses DeleteDocumentsCommand.
bool DeletePDrafts(TDBDataModule& module, const data::KeyList& keys)
{
    return DeleteDocuments(module, DeletedKind::PDraft, keys);
}
bool DeleteDogs(TDBDataModule& module, const data::KeyList& keys)
{
    return DeleteDocuments(module, DeletedKind::Dog, keys);
}
bool DeleteSchets(TDBDataModule& module, const data::KeyList& keys)
{
    return DeleteDocuments(module, DeletedKind::Schet, keys);
}
bool DeleteRashods(TDBDataModule& module, const data::KeyList& keys)
{
    return DeleteDocuments(module, DeletedKind::Rashod, keys);
}
bool DeleteNalogs(TDBDataModule& module, const data::KeyList& keys)
{
    return DeleteDocuments(module, DeletedKind::Nalog, keys);
}
bool DeleteVypiskas(TDBDataModule& module, const data::KeyList& keys)
{
    return DeleteDocuments(module, DeletedKind::Vypiska, keys);
}
bool DeleteNalogIns(TDBDataModule& module, const data::KeyList& keys)
{
    return DeleteDocuments(module, DeletedKind::NalogIn, keys);
}
bool DeleteMailOuts(TDBDataModule& module, const data::KeyList& keys)
{
    return DeleteDocuments(module, DeletedKind::MailOut, keys);
}

bool DeleteFirms(TDBDataModule& module, const data::KeyList& keys, const QString& names)
{
    int count = 0;
    QString list;
    // The lookup must stay left of the &&: it fills count and list, which the question's text then
    // uses, and without dependents the question is skipped.
    if (module.ListFirmDocuments(keys, count, list) &&
        !askYes(dependentDocumentsText(QStringLiteral("фірми"), count, list) +
                    QStringLiteral("\n\r\n\rСтерти разом з документами? (залишаться лише плат. доручення)"),
                ui::mtWarning))
        return false;
    QString shown = names;
    // Keeps the message box to a usable size: 1200 characters of names become the first 1000 plus
    // the ellipsis, while exactly 1000 are shown whole. Only the text is cut; the delete goes by
    // keys.
    if (shown.size() > LongestNameList)
        shown = shown.left(LongestNameList) + QStringLiteral("  ... ");
    if (!askYes(QStringLiteral("Стерти фірми: ") + shown + u'?', ui::mtConfirmation))
        return false;
    dataset::QueryDataSet* firms = module.FirmQuery;
    const QString keyColumn = QStringLiteral("F_KEY_ID");
    const int current = currentKey(*firms, keyColumn);
    data::DeleteFirmRows(module, keys);
    module.ReopenAndLocate(keyColumn, current - 1, firms);
    return true;
}

} // namespace forms
