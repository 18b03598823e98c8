/*
 * Turns a set of payment orders into a report and shows it in a preview, for live orders and for a
 * single archived one. Both ways end in showPaymentOrders, which calls whatever function
 * currentPreview holds: showPrepared, unless setPaymentOrderPreview has put another there.
 * printArchivedPDraft first selects the archive row under the live orders' column names, so that a
 * layout written for live orders fits it.
 */
#include "printing/pdraftpreview.h"

#include "data/dbdatamodule.h"
#include "platform/dataset/querydataset.h"
#include "platform/report/layoutfile.h"
#include "platform/report/report.h"
#include "platform/report/reportpreview.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace printing {

namespace {

void showPrepared(QWidget* owner, const QString& layoutFile, dataset::QueryDataSet& orders,
                  const std::function<void()>& printed)
{
    // Declared outside the try because it outlives the Report that fills it. Only loading and
    // preparing are caught here; an exception from the preview itself goes on to the caller.
    report::PreparedReport prepared;
    try {
        report::Report paymentOrders(report::loadLayout(layoutFile));
        paymentOrders.setDataSet(&orders);
        prepared = paymentOrders.prepare();
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Шаблон «%1» не вдалося підготувати: %2")
                           .arg(QFileInfo(layoutFile).fileName(), QString::fromUtf8(e.what())),
                       ui::mtError, ui::mbOK);
        return;
    }
    report::ReportPreview preview(std::move(prepared), QStringLiteral("Платіжні доручення"), owner);
    preview.setAfterPrint(printed);
    preview.exec();
}

PaymentOrderPreview& currentPreview()
{
    // Built on the first call and handed out by reference, so setPaymentOrderPreview replaces the
    // very function that later calls run.
    static PaymentOrderPreview preview = showPrepared;
    return preview;
}

// The archive's columns under the names of the live orders' ones.
const char* const ArchivedColumns[] = {
    "KEY_ID", "MY_COMP", "MF_LNAME", "MF_CODE", "MF_ACCOUNT", "MF_ACCOUNT2", "MF_BANK", "MF_MFO", "MF_CURRENCY",
    "DDATE", "NUMBER", "COMP_ID", "ACC_ID", "F_LNAME", "F_B_CODE", "F_ACCOUNT", "F_BANK", "F_MFO", "TOTAL",
    "DATE_WRD", "TOTAL_WRD", "USAGE1", "USAGE2", "USAGE3", "USAGE4", "USAGE5VAT", "USAGEALL", "VAT_VAL", "VAT_IS",
    "BUDGET", "IS_PRINTED", "IS_EXPORTED", "NOTES", "USERNAME"};

} // namespace

void showPaymentOrders(QWidget* owner, const QString& layoutFile, dataset::QueryDataSet& orders,
                       const std::function<void()>& printed)
{
    currentPreview()(owner, layoutFile, orders, printed);
}

void setPaymentOrderPreview(PaymentOrderPreview preview)
{
    // The holder is not left empty, because calling an empty std::function in showPaymentOrders
    // would throw std::bad_function_call.
    currentPreview() = preview ? std::move(preview) : PaymentOrderPreview(showPrepared);
}

void printArchivedPDraft(TDBDataModule& module, QWidget* owner, int archiveKey)
{
    const QString layout = QDir(module.TemplateDir).filePath(QStringLiteral("plat_1.frf"));
    if (!QFileInfo(layout).isFile()) {
        ui::MessageBox(owner, QStringLiteral("Файл шаблону не знайдений.\n\rПотрібно перевірити настройки для шаблонів."),
                       QStringLiteral("Помилка"), ui::MB_OK | ui::MB_ICONSTOP);
        return;
    }
    QStringList columns;
    // arg() fills both places of %1, so "NUMBER" becomes "A_NUMBER AS P_NUMBER".
    for (const char* column : ArchivedColumns)
        columns << QStringLiteral("A_%1 AS P_%1").arg(QLatin1String(column));
    dataset::QueryDataSet order(module.MainDatabase, module.MainTransaction);
    order.setSql(QStringLiteral("SELECT %1 FROM ARC_PDT WHERE A_KEY_ID = :K").arg(columns.join(QStringLiteral(", "))));
    order.setParam(QStringLiteral("K"), db::Value(archiveKey));
    order.open();
    // A key that the archive does not hold ends here without a message.
    if (order.isEmpty())
        return;
    showPaymentOrders(owner, layout, order, {});
}

} // namespace printing
