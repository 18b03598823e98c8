#pragma once

#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;
class TDBDataModule;

namespace forms {
class Host;
}

namespace ui {
class DataGrid;
}

// "Архів платіжних доручень": the archived payment orders of every own firm, shown once asked
// for, and the two commands over the archive: moving the current own firm's orders up to a date
// into it, and clearing it.
class TArchiveDraftsForm : public QDialog {
    Q_OBJECT
public:
    TArchiveDraftsForm(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);
    ~TArchiveDraftsForm() override;

    void UploadBtnClick();
    void DateEditClick();
    void ArcDraftsDBGridTitleClick(int column);
    void MoveToArchiveBtnClick();
    void ClearArchiveBtnClick();
    void PrintBitBtnClick();
    void BitBtn2Click();

    ui::DataGrid* ArcDraftsDBGrid;
    QPushButton* UploadBtn;
    QLineEdit* DateEdit;
    QPushButton* MoveToArchiveBtn;
    QPushButton* ClearArchiveBtn;
    QPushButton* PrintBitBtn;
    QPushButton* ExitBtn;
    QPushButton* BitBtn2;
    QProgressBar* ProgressBarOperations;

    void done(int result) override;
    void reject() override;

private:
    void buildForm();
    void FormClose();

    TDBDataModule& m_module;
    forms::Host& m_host;
    bool m_closed = false;
};
