#pragma once

#include "data/doctotals.h"
#include "platform/dataset/dataset.h"

#include <QDialog>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class TDBDataModule;

namespace dataset {
class DataSource;
}

namespace forms {
class Host;
}

namespace ui {
class DataGrid;
class DBEdit;
class DBText;
} // namespace ui

// "Вибір товару з каталогу": a document editor takes goods lines from the catalogue here. The
// user picks an item and one of its prices (times the rate, divided by the price's factor), types
// a quantity and adds the line to the document's lines; the window stays open for more. It writes
// nothing to the database: the caller recalculates and saves its document.
class TSelectTovarForm : public QDialog {
    Q_OBJECT
public:
    TSelectTovarForm(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);
    ~TSelectTovarForm() override;

    // Set by the caller before showing. The list query of the calling document's kind chooses the
    // lines' prefix: SchetQuery ST_, DogQuery DT_, NalogQuery NT_, RashodQuery RT_ (each into the
    // working copy's lines), DogZUL2_Query DZUL2_ (into ApplicationLines).
    dataset::DataSet* TargetDocQuery = nullptr;
    dataset::DataSet* ApplicationLines = nullptr;
    // The rate of conventional units to hryvnia as the editor has it; empty counts as "1".
    QString Kurs;
    void SetKurs(const QString& kurs);
    // The document's own VAT and advertising-tax percents.
    data::TaxRates Rates;

    void PickPrice(int n);
    void RecalcTotals();
    void ResetQuantityAndPrice();
    void btnSelectClick();
    void btnEditClick();
    // The leaving rule of the edit: false when its text was refused (the edit has the focus again).
    bool EditExit(QLineEdit* edit);

    ui::DataGrid* DBGrid1;
    QLineEdit* EditFind;
    QPushButton* btnAdvancedSearch;
    QPushButton* btnEdit;
    ui::DBEdit* DBEdit1;
    std::array<ui::DBEdit*, 5> PriceDBEdits;
    std::array<ui::DBEdit*, 5> FactorDBEdits;
    std::array<QPushButton*, 5> PriceButtons;
    QLineEdit* EditPrice;
    ui::DBText* UnitDBText;
    QLineEdit* KursTEdit;
    QLineEdit* EditNumber;
    QLineEdit* EditTotalWithoutTax;
    QLineEdit* EditTotalWithTax;
    QLineEdit* EditTax;
    QPushButton* btnSelect;
    QPushButton* btnClose;
    QPushButton* HelpBtn;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void FindTovar();
    // The target lines and their prefix; none for a list query the picker does not serve.
    dataset::DataSet* targetLines(QString& prefix) const;
    void showError(const QString& text);

    TDBDataModule& m_module;
    forms::Host& m_host;
    dataset::DataSource* m_goodsSource;
    dataset::DataSet::Event m_foundAfterScroll;
    // The amounts of the line as last computed, what the zero test and the document see.
    std::optional<data::DocLineAmounts> m_amounts;
    bool m_closed = false;
};
