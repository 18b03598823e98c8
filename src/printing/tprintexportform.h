#pragma once

#include "printing/pdraftselection.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TDBDataModule;

namespace dataset {
class QueryDataSet;
}
namespace forms {
class Host;
}

// "Друк доручень" / "Експорт доручень": the payment orders not yet printed (exported) of the own
// firm, of the journal's selection or of a period, for this user or all, printed through a
// payment-order layout or written to the bank-client file. The caller chooses the output.
class TPrintExportForm : public QDialog {
    Q_OBJECT
public:
    TPrintExportForm(TDBDataModule& module, forms::Host& host, printing::PDraftOutput output,
                     QWidget* parent = nullptr);
    ~TPrintExportForm() override;

    QGroupBox* FilterGB;
    QRadioButton* FilterItem[3];
    QGroupBox* PeriodGB;
    QLineEdit* EditPDraftDate1;
    QLineEdit* EditPDraftDate2;
    QComboBox* CBPDraftSelectPeriod;
    QPushButton* ExportBtn;
    QPushButton* ExitBtn;
    QCheckBox* AllUsersCB;
    QPushButton* BitBtn2;
    QWidget* PrintPanel;
    QPushButton* PrintBtn;
    QComboBox* ShablonDBLookupComboBox;

    void FilterGBClick();
    void CBPDraftSelectPeriodChange();
    void PrintBtnClick();
    void ExportBtnClick();
    // Opens the selection in the dialog's own query; false (after its message) when it could not.
    bool PreparePDraftQuery();
    dataset::QueryDataSet& orders() { return *m_orders; }

protected:
    void done(int result) override;

private:
    void LoadPrintSettings();
    void SavePrintSettings();
    printing::PDraftSelection selection() const;
    // The keys of the opened selection, as the counters take them.
    data::KeyList selectedKeys() const;
    // Raises the printed (exported) counter of exactly these orders in one write; false after its message.
    bool markOrders(const data::KeyList& keys, printing::PDraftOutput output);
    void ExportPDrafts();

    TDBDataModule& m_module;
    forms::Host& m_host;
    printing::PDraftOutput m_output;
    dataset::QueryDataSet* m_orders;
    bool m_settingsSaved = false;
};
