#pragma once

#include <QString>
#include <functional>

class QWidget;
class TDBDataModule;

namespace dataset {
class QueryDataSet;
}

// Payment orders through a report layout: prepared over the orders' rows and shown in the
// preview, whose confirmed print calls printed (none: nothing is counted).
namespace printing {

using PaymentOrderPreview = std::function<void(QWidget* owner, const QString& layoutFile, dataset::QueryDataSet& orders,
                                               const std::function<void()>& printed)>;

void showPaymentOrders(QWidget* owner, const QString& layoutFile, dataset::QueryDataSet& orders,
                       const std::function<void()>& printed);
// Tests put a recording preview in place; an empty one brings the real one back.
void setPaymentOrderPreview(PaymentOrderPreview preview);

// An archived order through the own firm's plat_1.frf, under the payment-order column names; its
// print raises no counter (its key is the archive's, which a live order may have too).
void printArchivedPDraft(TDBDataModule& module, QWidget* owner, int archiveKey);

} // namespace printing
