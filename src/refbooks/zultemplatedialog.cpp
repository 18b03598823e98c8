/*
 * Loads and saves one row of a template list for dialogs that supply the table, the prefix and a
 * column map. A derived constructor fills m_columns and then calls SetEditLimits; loadCurrentRow
 * copies the current row into the controls and keeps its key. SaveBtnClick checks the required
 * controls, parses the amounts, and only then hands the record to saveRecord, whose bind step
 * calls back into the map and bindMore. After a good write the list is reopened and saved() is
 * called.
 */
#include "refbooks/zultemplatedialog.h"

#include "common/editnumbers.h"
#include "common/keyfilters.h"
#include "data/dbdatamodule.h"
#include "forms/recordsave.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/statement.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/messages.h"
#include "refbooks/dialogwidgets.h"

#include <QLineEdit>
#include <QPushButton>

using namespace refbooks;

namespace {

constexpr int AmountEditLength = 12;

} // namespace

ZulTemplateDialog::ZulTemplateDialog(TDBDataModule& module, forms::Host& host, const QString& formName, Table table,
                                     dataset::QueryDataSet* list, QWidget* parent)
    : forms::RecordDialog(module, host, formName, parent),
      SaveBtn(dialogButton(QStringLiteral("SaveBtn"), QStringLiteral("За&писати"), QStringLiteral("Зберегти і закрити"), this)),
      CancelBtn(dialogButton(QStringLiteral("CancelBtn"), QStringLiteral("В&ідмінити"), QStringLiteral("Закрити без змін"), this)),
      m_table(std::move(table)), m_list(list)
{
    setButtons(SaveBtn, CancelBtn, nullptr);
    // These two dialogs are saved by their button alone: Ctrl+Enter does not save here.
    keyPreview()->setSaveButton(nullptr);
}

QLineEdit* ZulTemplateDialog::amountEdit(const QString& name)
{
    auto* edit = named(new QLineEdit(this), name);
    new common::EditKeyFilter(edit, AmountKeyFilter);
    edit->setMaxLength(AmountEditLength);
    return edit;
}

void ZulTemplateDialog::SetEditLimits()
{
    // The column sizes are read from the list below, so it has to be open by then.
    if (!m_list->isActive())
        m_list->open();
    m_columns.setMaxLengths(*m_list);
}

void ZulTemplateDialog::loadCurrentRow()
{
    m_columns.load(*m_list);
    // Kept apart from the list, so an update writes the row that was loaded even if the list has
    // moved since. With the prefix "ZULD1_" the column read is "ZULD1_KEY_ID".
    m_loadedKey = m_list->fieldByName(m_table.prefix + QStringLiteral("KEY_ID")).asInteger();
}

void ZulTemplateDialog::bindMore(db::Statement&) const {}

bool ZulTemplateDialog::readAmounts(std::vector<std::pair<QString, db::Value>>& amounts)
{
    for (const forms::MappedColumn& column : m_columns.columns()) {
        if (column.kind != forms::ColumnKind::Money)
            continue;
        // Holds because both dialogs map Money columns only to edits made by amountEdit; another
        // kind of control there would make this cast invalid.
        auto* edit = static_cast<QLineEdit*>(column.control);
        const std::optional<types::Money> amount = MoneyOrZero(edit->text());
        if (!amount) {
            ui::MessageDlg(QStringLiteral("Помилка у виразі. Перевірте числа !"), ui::mtError, ui::mbOK);
            edit->setFocus();
            return false;
        }
        amounts.emplace_back(column.column, db::Value(*amount));
    }
    return true;
}

void ZulTemplateDialog::SaveBtnClick()
{
    if (!requireFilled(m_columns))
        return;
    std::vector<std::pair<QString, db::Value>> amounts;
    if (!readAmounts(amounts))
        return;
    const QString keyColumn = m_table.prefix + QStringLiteral("KEY_ID");
    forms::RecordSave record;
    record.table = m_table.name;
    record.prefix = m_table.prefix;
    record.columns = moreColumns() + m_columns.columnNames();
    // Only IsNew = 1 inserts; any other value updates the row of m_loadedKey, so loadCurrentRow
    // must have run first.
    record.isNew = IsNew == 1;
    record.key = record.isNew ? 0 : m_loadedKey;
    record.checkChangeTime = false;
    record.hasChangeTime = m_table.hasChangeTime;
    record.bind = [&](db::Statement& statement) {
        m_columns.bind(statement);
        for (const auto& [column, value] : amounts)
            statement.setParameter(column, value);
        bindMore(statement);
    };
    if (!forms::saveRecord(dataModule(), host(), record).saved())
        return;
    // Back on the row that was current before the save (a new row is not selected).
    dataModule().ReopenAndLocate(keyColumn, 0, m_list);
    saved();
}
