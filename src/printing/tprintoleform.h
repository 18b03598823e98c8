#pragma once

#include "printing/printrun.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;
class TDBDataModule;

namespace forms {
class Host;
}
namespace office {
class Office;
}
namespace ui {
class DataGrid;
}

// What a print command hands the dialog: the document, its saved copy's name and rates, and for
// an exhibition application the template named in the contract (the template list then hides).
struct PrintOleJob {
    data::DocKind kind = data::DocKind::Schet;
    int key = 0;
    QString outputBase;
    data::TaxRates rates;
    QString vatRate;
    QString applicationTemplate;
};

// "Друк документів": fills the chosen template of the own firm with the document, saves the copy
// and prints it or shows it in the desktop's office program. One office per dialog, started at
// the first fill and ended when the dialog closes.
class TPrintOleForm : public QDialog {
    Q_OBJECT
public:
    using OfficeFactory = std::function<std::unique_ptr<office::Office>()>;
    using Opener = std::function<void(const QString& path)>;

    TPrintOleForm(TDBDataModule& module, forms::Host& host, PrintOleJob job, QWidget* parent = nullptr);
    ~TPrintOleForm() override;

    // Tests put an office in memory and a recording opener in place.
    static void setOfficeFactory(OfficeFactory factory);
    static void setOpener(Opener opener);
    static void setDefaultPrinterCheck(std::function<bool()> check);

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QLabel* ShablonLabel;
    QCheckBox* MakeEditableCB;
    QPushButton* PrintBtn;
    QPushButton* PreviewBtn;
    QPushButton* ExitBtn;
    ui::DataGrid* TemplatesDBGrid;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPlainTextEdit* MemoErrors;
    QProgressBar* ProgressBar1;

    void PrintBtnClick();
    void PreviewBtnClick();
    void MakeEditableCBClick();
    void PrintDocument(bool Print);
    // The template the run fills; empty (after the message) when there is none.
    QString GetDocumentTemplateFileName();

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void FormClose();

    TDBDataModule& m_module;
    forms::Host& m_host;
    PrintOleJob m_job;
    std::unique_ptr<office::Office> m_office;
};
