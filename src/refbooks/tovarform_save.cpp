// The goods book's save, delete and duplicate.
#include "refbooks/tovarform.h"

#include "data/dbdatamodule.h"
#include "forms/host.h"
#include "forms/recordsave.h"
#include "forms/rowdelete.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/statement.h"
#include "platform/ui/action.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportederror.h"
#include "refbooks/tovarrules.h"

#include <QComboBox>
#include <QLineEdit>

using namespace refbooks;

namespace {

// Every name here needs an entry in the texts map of the save: savedColumns puts it in the written
// column list, and that map alone gives it a value.
const QStringList TextColumns = {QStringLiteral("TV_SNAME"), QStringLiteral("TV_LNAME"), QStringLiteral("TV_GRP"),
                                 QStringLiteral("TV_UNIT"),  QStringLiteral("TV_USER1"), QStringLiteral("TV_USER2")};

// Columns count from 1 while i counts from 0: "TV_PRICE" with i = 2 gives "TV_PRICE3".
QString figureColumn(const char* stem, int i) { return QString::fromLatin1(stem) + QString::number(i + 1); }

// Sixteen columns: the six texts, then five prices, then five factors. The bind in
// SaveTovarActionExecute has to set a parameter of the same name for each of them, so a column
// added here needs a value there too.
QStringList savedColumns()
{
    QStringList columns = TextColumns;
    for (int i = 0; i < 5; ++i)
        columns << figureColumn("TV_PRICE", i);
    for (int i = 0; i < 5; ++i)
        columns << figureColumn("TV_FACTOR", i);
    return columns;
}

} // namespace

// Returns true only once the row is written and the list is read again. The card check and the
// figures come first, so a refused card leaves without writing.
bool TTovarForm::SaveTovarActionExecute()
{
    if (!ValidateTovarCard())
        return false;
    std::array<db::Value, 5> prices;
    std::array<db::Value, 5> factors;
    if (!readFigures(prices, factors))
        return false;
    const dataset::QueryDataSet& goods = *m_module.TovarQuery;
    const std::map<QString, QString> texts = {
        {QStringLiteral("TV_SNAME"), SNameEdit->text()}, {QStringLiteral("TV_LNAME"), LNameEdit->text()},
        {QStringLiteral("TV_GRP"), GroupCB->currentText()}, {QStringLiteral("TV_UNIT"), UnitsEdit->text()},
        {QStringLiteral("TV_USER1"), User1Edit->text()}, {QStringLiteral("TV_USER2"), User2Edit->text()}};

    forms::RecordSave record;
    record.table = QStringLiteral("TOVAR");
    record.prefix = QStringLiteral("TV_");
    record.columns = savedColumns();
    // An empty list has no current row to take a key from, so the save inserts even when IsNewMode
    // is off.
    record.isNew = IsNewMode || goods.isEmpty();
    record.key = record.isNew ? 0 : goods.fieldByName(QStringLiteral("TV_KEY_ID")).asInteger();
    record.loadedChangeTime = LoadedChangeDate;
    // Captures by reference, so texts, prices and factors have to live until saveRecord returns.
    record.bind = [&](db::Statement& statement) {
        for (const auto& [column, text] : texts)
            statement.setParameter(column, db::Value(text));
        for (int i = 0; i < 5; ++i) {
            statement.setParameter(figureColumn("TV_PRICE", i), prices[size_t(i)]);
            statement.setParameter(figureColumn("TV_FACTOR", i), factors[size_t(i)]);
        }
    };
    const forms::SaveResult result = forms::saveRecord(m_module, m_host, record);
    if (!result.saved())
        return false;
    // The key the write itself gave back, so an item another workstation inserted meanwhile
    // cannot take the list's place.
    LocateKey = result.key;
    LocateOnClose = true;
    // Cleared once the write is done: left on, the next save would insert the same item again.
    IsNewMode = false;
    SetEditMode(false, false);
    m_module.ReopenAndLocate(QStringLiteral("TV_KEY_ID"), LocateKey, m_module.TovarQuery);
    LoadTovarRecord();
    UpdateActions();
    return true;
}

void TTovarForm::DeleteTovarActionExecute()
{
    dataset::QueryDataSet* goods = m_module.TovarQuery;
    if (TDBDataModule::CountRecords(goods) == 1) {
        ui::MessageDlg(QStringLiteral("Останній товар каталогу не може бути стертий!"), ui::mtError, ui::mbOK);
        return;
    }
    // Both strings go in as column names and come back as the values of the selected rows, which
    // the question and the key list then use.
    QString keys = QStringLiteral("TV_KEY_ID");
    QString names = QStringLiteral("TV_SNAME");
    m_host.GetSelectedValues(TovarDBGrid, keys, names);
    const QString question = QStringLiteral("Стерти Товари: ") + names + QStringLiteral("?\r\n\r\n") +
                             QStringLiteral("Відновлення буде неможливе! \n\rПродовжити?");
    if (ui::MessageDlg(question, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    try {
        m_module.ExecUpdateForKeys(QStringLiteral("DELETE FROM TOVAR WHERE TV_KEY_ID IN ("), forms::keyListOf(keys));
    } catch (const std::exception& e) {
        // Shown once by the write path; the list is read again below all the same.
        if (!ui::isReported(e))
            throw;
    }
    m_module.ReopenAndLocate(QStringLiteral("TV_KEY_ID"), 0, goods);
    SetEditMode(false, false);
    LoadTovarRecord();
}

// A copy is an ordinary new item whose edits are filled from the loaded record before the usual
// save, so it passes the same card and figure checks as a typed one.
void TTovarForm::DuplicateTovarActionExecute()
{
    UpdateActions();
    if (!NewTovarAction->isEnabled())
        return;
    NewTovarActionExecute();
    LoadTovarRecord();
    const int maxLength = m_module.TovarQuery->fieldByName(QStringLiteral("TV_SNAME")).size();
    SNameEdit->setText(duplicateName(SNameEdit->text(), maxLength));
    SaveTovarActionExecute();
}
