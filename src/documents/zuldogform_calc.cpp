// The application's sums, checks, template and goods.
#include "documents/zuldogform.h"

#include "data/dbdatamodule.h"
#include "data/doctotals.h"
#include "data/workingcopytotals.h"
#include "documents/dogform.h"
#include "documents/workingcopyrows.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/dataset/scopedsuspension.h"
#include "platform/text/formatfloat.h"
#include "platform/ui/dbcombobox.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "refbooks/selecttovarform.h"

#include <QLineEdit>

namespace {

using types::Money;

// An empty column counts as zero, so an unfilled area, price, fee or rate does not stop the
// calculation.
Money amount(const dataset::DataSet& set, const char* column)
{
    const dataset::Field& field = set.fieldByName(QLatin1String(column));
    return field.isNull() ? Money() : field.asMoney();
}

} // namespace

void TZULDogForm::CalcApplication()
{
    dataset::MemoryDataSet& header = m_editor.Header();
    dataset::MemoryDataSet& goods = m_editor.ZUL2_CDS();
    // The row being typed is posted first so that its price and quantity are in the goods sum.
    // This is outside the try block, so a failed post goes to the caller and no total is touched.
    if (goods.isEditing())
        goods.post();
    try {
        // A goods sum beyond range is thrown here, before it can be read as an amount, and is
        // reported by the same handler as a failure in the totals themselves.
        const dataset::Aggregate& goodsSum = goods.aggregate(QStringLiteral("TotalSum"));
        if (goodsSum.outOfRange())
            throw data::docSumOutOfRange();
        // The values are matched by position: goods sum, first area and price, second area and
        // price, fee. Swapping two of them would still compile and give wrong totals.
        const data::ApplicationAmounts amounts{goodsSum.asMoney(),           amount(header, "DZUL1_NUMBER1"),
                                               amount(header, "DZUL1_PRICE1"), amount(header, "DZUL1_NUMBER2"),
                                               amount(header, "DZUL1_PRICE2"), amount(header, "DZUL1_REG")};
        const data::ApplicationTotals totals = data::applicationTotals(
            amounts, amount(header, "D_KURS"), data::docTaxRates(header, m_editor.TotalColumns()));
        // Both totals are ready before the header is touched, so an error above cannot leave one
        // new sum beside one old sum.
        header.edit();
        header.fieldByName(QStringLiteral("DZUL1_TOTAL")).setAsMoney(totals.application);
        header.fieldByName(QStringLiteral("D_TOTAL")).setAsMoney(totals.contract);
    } catch (const data::DocTotalsError& error) {
        // Both sums keep what they had.
        ui::MessageDlg(error.message(), ui::mtError, ui::mbOK);
    }
    // Runs after an error too, because the goods may have changed even when the totals were kept.
    showGoodsTotal();
}

void TZULDogForm::showGoodsTotal()
{
    ZUL_TovarTotalDBEdit->setText(m_editor.ZUL2_CDS().aggregate(QStringLiteral("TotalSum")).displayText());
}

// Judges the stored DZUL1_TOTAL and does not compute it, so it relies on the last CalcApplication.
// A total of zero counts as nothing entered, even if names or notes are filled in.
bool TZULDogForm::CheckApplication()
{
    const dataset::MemoryDataSet& header = m_editor.Header();
    QString text;
    if (amount(header, "DZUL1_TOTAL").isZero()) {
        text += QStringLiteral("\r\nНічого не введено!");
        Number1DBEdit->setFocus();
    }
    // Both checks run, so one message can carry both complaints. With a zero total and no
    // currency, focus goes first to the area and then here, and stays on the currency.
    if (header.fieldByName(QStringLiteral("DZUL1_CURRENCY")).asString().isEmpty()) {
        text += QStringLiteral("\r\nВведіть валюту!");
        CurrCB->setFocus();
    }
    if (text.isEmpty())
        return true;
    ui::MessageDlg(text + QStringLiteral("\r\nЗбереження неможливе!"), ui::mtInformation, ui::mbOK);
    return false;
}

// Rows are read by position, so the grid's current row does not move. With "; ", the rows Стіл, 2,
// шт and Лампа, 3, шт give "Стіл - 2 шт; Лампа - 3 шт". A null quantity leaves its place empty,
// and no rows give an empty text.
QString TZULDogForm::GoodsListText(const QString& separator) const
{
    const dataset::MemoryDataSet& goods = m_editor.ZUL2_CDS();
    const int name = goods.fieldByName(QStringLiteral("DZUL2_LNAME")).index();
    const int number = goods.fieldByName(QStringLiteral("DZUL2_NUMBER")).index();
    const int unit = goods.fieldByName(QStringLiteral("DZUL2_UNIT")).index();
    QStringList items;
    for (int row = 0; row < goods.bufferedRowCount(); ++row) {
        const db::Value quantity = goods.value(row, number);
        // The quantity in the general number format: "2", not "2,0000".
        items << goods.value(row, name).toString() + QStringLiteral(" - ") +
                     (quantity.isNull() ? QString() : text::floatToStr(quantity.toDouble())) + u' ' +
                     goods.value(row, unit).toString();
    }
    return items.join(separator);
}

void TZULDogForm::SaveBtnClick()
{
    // A control that still has the focus may hold text not yet in the record. It is written first
    // so that the check and the copies below see it.
    m_editor._DocDS->updateRecord();
    dataset::MemoryDataSet& goods = m_editor.ZUL2_CDS();
    if (goods.isEditing())
        goods.post();
    // A refused save leaves the dialog open and m_finished false, so Cancel can still restore the
    // opening state.
    if (!CheckApplication())
        return;
    dataset::MemoryDataSet& header = m_editor.Header();
    header.edit();
    const auto column = [&](const char* name) -> dataset::Field& { return header.fieldByName(QLatin1String(name)); };
    column("D_TOV_NAME").setValue(column("DZUL1_LNAME").value());
    column("D_TOV_NUM").setValue(column("DZUL1_NUMBER1").value());
    column("D_PARAM1").setValue(column("DZUL1_USER1").value());
    const QString list = GoodsListText(QStringLiteral("; "));
    // With no goods, D_PARAM2 and D_PARAM3 keep what they had. Otherwise a second remark of "A"
    // and one row give "A Стіл - 2 шт" in D_PARAM2, while D_PARAM3 gets the list alone, with ^p
    // between rows.
    if (!list.isEmpty()) {
        column("D_PARAM2").setAsString(column("DZUL1_USER2").asString() + u' ' + list);
        column("D_PARAM3").setAsString(GoodsListText(QStringLiteral("^p")));
    }
    // The aggregate may have no value; D_PARAM4 is then set to an empty text and not to 0.
    const std::optional<Money> goodsSum = goods.aggregate(QStringLiteral("TotalSum")).value();
    column("D_PARAM4").setAsString(goodsSum ? text::floatToStr(goodsSum->toDouble()) : QString());
    m_editor.TotalDBE->setFocus();
    // Set before the dialog closes, so that a later reject() cannot undo what was just saved.
    m_finished = true;
    accept();
}

void TZULDogForm::CancelBtnClick() { reject(); }

void TZULDogForm::reject()
{
    // The opening state is put back at most once, and not after a successful save.
    if (!m_finished)
        restoreOpening();
    m_finished = true;
    QDialog::reject();
}

// Writes the header back by field position and rebuilds the goods from the copies. The header is
// left in edit state, since posting it is not done here.
void TZULDogForm::restoreOpening()
{
    dataset::MemoryDataSet& header = m_editor.Header();
    header.edit();
    documents::assignRow(header, m_headerOnOpen);
    dataset::MemoryDataSet& goods = m_editor.ZUL2_CDS();
    if (goods.isEditing())
        goods.cancel();
    // Views are held still until the method ends, so the grid does not redraw for the emptying and
    // for each row added back.
    const dataset::ScopedControlsDisabled quietViews(goods);
    goods.emptyDataSet();
    for (const std::vector<db::Value>& row : m_goodsOnOpen) {
        goods.append();
        documents::assignRow(goods, row);
        goods.post();
    }
    // The current row becomes the first one, not the one that was current when the dialog opened.
    goods.first();
}

void TZULDogForm::ApplyTemplate(int key)
{
    TDBDataModule& module = m_editor.Module();
    // A separate query reads the template, so the cursor of the list shown in the drop-down stays
    // where it is.
    dataset::QueryDataSet chosen(module.MainDatabase, module.MainTransaction);
    chosen.setSql(QStringLiteral("SELECT ZULD1_SNAME, ZULD1_LNAME, ZULD1_FILENAME, ZULD1_PRICE1, ZULD1_PRICE2, "
                                 "ZULD1_USER1, ZULD1_USER2, ZULD1_REG FROM ZUL_DEF1 WHERE ZULD1_KEY_ID = :KEY"));
    chosen.setParam(QStringLiteral("KEY"), key);
    chosen.open();
    // A key with no template leaves the header and the goods untouched.
    if (chosen.isEmpty())
        return;
    dataset::MemoryDataSet& header = m_editor.Header();
    header.edit();
    // Column names differ only in prefix, so PRICE1 copies ZULD1_PRICE1 to DZUL1_PRICE1. A suffix
    // added here must also be added to the SELECT above.
    for (const char* suffix : {"SNAME", "LNAME", "FILENAME", "PRICE1", "PRICE2", "USER1", "USER2", "REG"})
        header.fieldByName(QStringLiteral("DZUL1_") + QLatin1String(suffix))
            .setValue(chosen.fieldByName(QStringLiteral("ZULD1_") + QLatin1String(suffix)).value());
    header.fieldByName(QStringLiteral("DZUL1_NUMBER1")).setAsMoney(Money());
    header.fieldByName(QStringLiteral("DZUL1_NUMBER2")).setAsMoney(Money());

    dataset::QueryDataSet templateGoods(module.MainDatabase, module.MainTransaction);
    // The key as second sort column gives goods with equal names a fixed order.
    templateGoods.setSql(QStringLiteral("SELECT ZULD2_SNAME, ZULD2_LNAME, ZULD2_UNIT, ZULD2_PRICE, ZULD2_GRP, "
                                        "ZULD2_USER1, ZULD2_USER2, ZULD2_NUMBER FROM ZUL_DEF2 "
                                        "WHERE ZULD2_DOG = :KEY ORDER BY ZULD2_SNAME, ZULD2_KEY_ID"));
    templateGoods.setParam(QStringLiteral("KEY"), key);
    templateGoods.open();
    dataset::MemoryDataSet& goods = m_editor.ZUL2_CDS();
    // A pending edit is dropped and not posted, because every old row is removed just below.
    if (goods.isEditing())
        goods.cancel();
    const dataset::ScopedControlsDisabled quietViews(goods);
    goods.emptyDataSet();
    for (templateGoods.first(); !templateGoods.eof(); templateGoods.next()) {
        goods.append();
        for (const char* suffix : {"SNAME", "LNAME", "UNIT", "PRICE", "GRP", "USER1", "USER2", "NUMBER"})
            goods.fieldByName(QStringLiteral("DZUL2_") + QLatin1String(suffix))
                .setValue(templateGoods.fieldByName(QStringLiteral("ZULD2_") + QLatin1String(suffix)).value());
        goods.post();
    }
    goods.first();
}

void TZULDogForm::SelectTovarBtnClick()
{
    TDBDataModule& module = m_editor.Module();
    TSelectTovarForm picker(module, m_editor.Host(), this);
    // The picker is given the application's goods set itself, so its rows arrive without being
    // copied back. These settings have to be made before it runs.
    picker.TargetDocQuery = module.DogZUL2_Query;
    picker.ApplicationLines = &m_editor.ZUL2_CDS();
    // Prices stay in the application's currency.
    picker.SetKurs(QStringLiteral("1"));
    picker.Rates = data::docTaxRates(m_editor.Header(), m_editor.TotalColumns());
    ui::runModal(&picker);
    // The picker's result is not looked at: the sums are recomputed however it was closed.
    CalcApplication();
}

// Serves both the button and Ctrl+Del in the grid. With no rows the deletion does nothing, and the
// sums are still recomputed.
void TZULDogForm::DeleteTovarBtnClick()
{
    documents::deleteCurrentRow(m_editor.ZUL2_CDS());
    CalcApplication();
}

// No question is asked first; until the dialog is saved, Cancel brings the rows back.
void TZULDogForm::ClearTovarBtnClick()
{
    documents::deleteAllRows(m_editor.ZUL2_CDS());
    CalcApplication();
}
