#pragma once

#include "platform/db/value.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDogForm;

namespace dataset {
class DataSource;
}

namespace ui {
class DataGrid;
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class KeyPreview;
} // namespace ui

// "Сумма договору": the exhibition application of the contract open in its editor. It edits the
// application's fields in the editor's header row and the application goods, computes the
// application total and the contract's full sum, and on OK writes the contract's general goods,
// quantity and four free texts. Nothing reaches the database here: the contract's save writes
// it. Cancel, Esc and the close box give back the header row and the goods exactly as they were
// when the dialog opened.
class TZULDogForm : public QDialog {
    Q_OBJECT
public:
    explicit TZULDogForm(TDogForm& editor, QWidget* parent = nullptr);

    // DZUL1_TOTAL and D_TOTAL from the goods, the areas at their prices, the fee, the contract's
    // rate and percents; a sum beyond range keeps both and is shown once.
    void CalcApplication();
    // Something entered and a currency; else one message, and false.
    bool CheckApplication();
    // The template of that key and its goods into the application (areas 0; currency and notes
    // stay).
    void ApplyTemplate(int key);
    // "name - quantity unit" of each goods row, joined by the separator.
    QString GoodsListText(const QString& separator) const;

    void SaveBtnClick();
    void CancelBtnClick();
    void SelectTovarBtnClick();
    void DeleteTovarBtnClick();
    void ClearTovarBtnClick();

    // The close box and Esc are Cancel.
    void reject() override;

    ui::DBLookupComboBox* SelectDBLookupComboBox;
    ui::DBEdit* SNameDBEdit;
    ui::DBEdit* LNameDBEdit;
    ui::DBComboBox* CurrCB;
    ui::DBEdit* Number1DBEdit;
    ui::DBEdit* Price1DBEdit;
    ui::DBEdit* Number2DBEdit;
    ui::DBEdit* Price2DBEdit;
    ui::DBEdit* User1DBEdit;
    ui::DBEdit* RegDBEdit;
    ui::DBEdit* User2DBEdit;
    ui::DBMemo* NotesDBMemo;
    QWidget* Panel1;
    QPushButton* SelectTovarBtn;
    QPushButton* DeleteTovarBtn;
    QPushButton* ClearTovarBtn;
    ui::DataGrid* TovarDBGrid;
    ui::DBEdit* FileNameDBEdit;
    QLineEdit* ZUL_TovarTotalDBEdit;
    ui::DBEdit* ZULTotal_DBEdit;
    ui::DBEdit* DogTotal_DBEdit;
    QPushButton* SaveBtn;
    QPushButton* CancelBtn;

    int TemplateKeyOnEnter = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void bindHandlers();
    void restoreOpening();
    void showGoodsTotal();
    void NotesDBMemoChange();

    TDogForm& m_editor;
    dataset::DataSource* m_templates;
    ui::KeyPreview* m_keys = nullptr;
    // The header row and the goods as the dialog found them.
    std::vector<db::Value> m_headerOnOpen;
    std::vector<std::vector<db::Value>> m_goodsOnOpen;
    bool m_finished = false;
};
