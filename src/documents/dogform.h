#pragma once

#include "documents/doceditorform.h"

#include <array>

class QGroupBox;
class QToolButton;

// The contract editor: one contract of the DOG table with its goods lines, its payment plan of
// two sums and its exhibition application (the DZUL1_ columns and the application goods, which
// TZULDogForm edits on this editor's working copy), in a modal window.
class TDogForm : public documents::DocEditorForm {
    Q_OBJECT
public:
    TDogForm(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);

    // The defaults of a new contract, for New and Copy: the next number of the own firm's
    // counter, today, the two terms (days from today or fixed dates of the settings), unpaid,
    // the own firm's rates, the main window's rate, the only template, the parameter 1 and the
    // derived-document counters 0.
    void InitNewDog();

    // The application goods, kept as long as the editor; the save writes them.
    dataset::MemoryDataSet& ZUL2_CDS() const { return *ApplicationLines(); }
    dataset::DataSource* DS2;

    // The total carried by one line named after the general goods name, then the second sum
    // follows when a first sum is set.
    void SetTotalAsOneLine(types::Money total) override;
    // The second sum is the rest of the total; a first sum above the total asks whether to go
    // back and correct it.
    void Sum1DBEExit();
    // The first sum as a whole percent of the total, asked in an input box.
    void PercentsBtnClick();
    void MakeReculcBtnClick();
    void ZUL_SBClick();

    QPushButton* SlaveDocsBtn;
    ui::DBEdit* TOV_NAMEDBE;
    ui::DBEdit* TOV_NUMDBE;
    QToolButton* ZUL_SB;
    ui::DBEdit* InvDBE;
    ui::DBEdit* KursDBE;
    QGroupBox* SumsGB;
    QPushButton* MakeReculcBtn;
    QPushButton* PercentsBtn;
    ui::DBEdit* Sum1DBE;
    ui::DBEdit* Sum2DBE;
    ui::DBPickEdit* Date1DBText;
    ui::DBPickEdit* Date2DBText;
    std::array<QWidget*, 5> ParamTabSheets;
    std::array<ui::DBMemo*, 5> ParamDBMemos;

protected:
    OneLineGoods PrepareOneLineGoods() override;
    // The contract's own rate.
    QString GoodsPickerKurs() const override;

private:
    void buildForm();
    void bindHandlers();
};
