#pragma once

#include "forms/columnmap.h"
#include "forms/recorddialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace dataset {
class DataSource;
}

namespace ui {
class DBText;
}

// "Файли шаблонів для "Нашої фірми"": one row of the current own firm's template list, its file
// chosen from the firm's template folder and opened there for editing.
class TFilesPrForm : public forms::RecordDialog {
    Q_OBJECT
public:
    // MyFirmSource is the own-firm list the label shows the firm's name from.
    TFilesPrForm(TDBDataModule& module, forms::Host& host, dataset::DataSource* MyFirmSource,
                 QWidget* parent = nullptr);

    void SetEditLimits();
    void LoadTemplateRecord();
    bool ValidateTemplateCard();
    void SaveBtnClick();
    void EditTemplateBtnClick();
    // The chosen file of the list into the file edit.
    void FileListBox1DblClick();
    // The folder the file list shows, ending with "/".
    QString templateFolder() const { return m_folder; }

    QLineEdit* TplNameEdit;
    QLineEdit* TplFileEdit;
    QComboBox* TplKindCombo;
    ui::DBText* MyFirmDBText;
    QListWidget* FileListBox1;
    QLabel* FolderLabel;
    QPushButton* Button1;
    QPushButton* EditTemplateBtn;
    QPushButton* SaveBtn;
    QPushButton* CancelBtn;
    QPushButton* BitBtn2;

protected:
    void save() override { SaveBtnClick(); }

private:
    void showFolder(const QString& folder);

    forms::ColumnMap m_columns;
    QString m_folder;
};
