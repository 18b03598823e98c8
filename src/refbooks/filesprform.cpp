/*
 * Edits one FILES_PR row: a name, a document kind and a file picked from a folder listing. The
 * constructor maps the three fields to columns, takes their limits from FilesPrQuery and chooses
 * the folder to list; LoadTemplateRecord then fills the card for an existing row. SaveBtnClick
 * validates, describes the row in a forms::RecordSave and lets forms::saveRecord write it for the
 * firm that is current in MyFirmQuery. EditTemplateBtnClick opens the named file from the listed
 * folder and leaves the row alone.
 */
#include "refbooks/filesprform.h"

#include "data/dbdatamodule.h"
#include "data/defaulttemplates.h"
#include "data/mainformaccess.h"
#include "forms/recordsave.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/statement.h"
#include "platform/os/desktopopen.h"
#include "platform/report/reportdesigner.h"
#include "platform/ui/dbtext.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/hint.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/messages.h"
#include "refbooks/dialogwidgets.h"
#include "refbooks/myfirmrules.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace refbooks;

TFilesPrForm::TFilesPrForm(TDBDataModule& module, forms::Host& host, dataset::DataSource* MyFirmSource, QWidget* parent)
    : forms::RecordDialog(module, host, QStringLiteral("FilesPrForm"), parent),
      TplNameEdit(named(new QLineEdit(this), QStringLiteral("TplNameEdit"))),
      TplFileEdit(named(new QLineEdit(this), QStringLiteral("TplFileEdit"))),
      TplKindCombo(named(new QComboBox(this), QStringLiteral("TplKindCombo"))),
      MyFirmDBText(named(new ui::DBText(this), QStringLiteral("MyFirmDBText"))),
      FileListBox1(named(new QListWidget(this), QStringLiteral("FileListBox1"))),
      FolderLabel(named(new QLabel(QStringLiteral("Папка шаблонів не вказана"), this), QStringLiteral("FolderLabel"))),
      Button1(dialogButton(QStringLiteral("Button1"), QStringLiteral("<"), QString(), this)),
      EditTemplateBtn(dialogButton(QStringLiteral("EditTemplateBtn"), QStringLiteral("Редагувати"),
                                   QStringLiteral("Відкрити шаблон для зміни"), this)),
      SaveBtn(dialogButton(QStringLiteral("SaveBtn"), QStringLiteral("За&писати"), QStringLiteral("Зберегти і закрити"), this)),
      CancelBtn(dialogButton(QStringLiteral("CancelBtn"), QStringLiteral("В&ідмінити"), QStringLiteral("Закрити без змін"), this)),
      BitBtn2(helpButton(this))
{
    // helpButton names its button HelpBtn; here the object name has to match the member instead.
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    setWindowTitle(QStringLiteral("Файли шаблонів для \"Нашої фірми\""));
    ui::setHint(FileListBox1, QStringLiteral("Двічі клікніть мишкою для вибору файлу шаблону"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Наша фірма: "), this), 0, 0);
    grid->addWidget(MyFirmDBText, 0, 1, 1, 2);
    grid->addWidget(buddyLabel(QStringLiteral("Назва"), TplNameEdit, this), 1, 0);
    grid->addWidget(TplNameEdit, 1, 1, 1, 2);
    grid->addWidget(buddyLabel(QStringLiteral("Документ"), TplKindCombo, this), 2, 0);
    grid->addWidget(TplKindCombo, 2, 1, 1, 2);
    grid->addWidget(buddyLabel(QStringLiteral("Файл"), TplFileEdit, this), 3, 0);
    grid->addWidget(TplFileEdit, 3, 1);
    grid->addWidget(Button1, 3, 2);
    grid->addWidget(FolderLabel, 4, 0, 1, 3);
    grid->addWidget(FileListBox1, 5, 0, 1, 3);
    grid->addWidget(EditTemplateBtn, 6, 0);
    grid->addLayout(buttonRow(BitBtn2, {SaveBtn, CancelBtn}), 7, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
    Button1->setMaximumWidth(28);
    resize(480, 460);
    setButtons(SaveBtn, CancelBtn, BitBtn2);
    keyPreview()->setKeepsEnter(FileListBox1, true);
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this, [this] { FileListBox1DblClick(); });
    // The "<" button takes the highlighted file into the edit, just as a double click does.
    connect(Button1, &QPushButton::clicked, this, [this] { FileListBox1DblClick(); });
    connect(EditTemplateBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { EditTemplateBtnClick(); }); });

    // This one map serves the limits, the load, the required check, the column list and the
    // binding, so a field added here takes part in all of them.
    m_columns.add(TplNameEdit, QStringLiteral("FILE_NAME"), forms::ColumnKind::Text, forms::Required);
    m_columns.add(TplKindCombo, QStringLiteral("FILE_KIND"), forms::ColumnKind::Text, forms::Required);
    m_columns.add(TplFileEdit, QStringLiteral("FILE_FILENAME"), forms::ColumnKind::Text, forms::Required);

    TplKindCombo->addItems(data::templateKinds());
    // Filling an empty combo box makes its first item current; -1 takes that back, so a new row
    // starts without a kind and the user has to pick one.
    TplKindCombo->setCurrentIndex(-1);
    // Goes over m_columns, so it has to come after the columns are added.
    SetEditLimits();
    MyFirmDBText->setDataSource(MyFirmSource);
    MyFirmDBText->setDataField(QStringLiteral("M_LNAME"));
    TDBDataModule& m = dataModule();
    // A closed query, a query without rows and a blank M_TPL_DIR all end as an empty string.
    const QString firmFolder = m.MyFirmQuery->isActive() && !m.MyFirmQuery->isEmpty()
                                   ? m.MyFirmQuery->fieldByName(QStringLiteral("M_TPL_DIR")).asString().trimmed()
                                   : QString();
    // M_TPL_DIR only decides whether the firm has a folder; the path itself is taken from
    // TemplateDir.
    const QString folder = firmFolder.isEmpty() ? QString() : m.TemplateDir;
    // A folder that is set but does not exist is treated like none: the list shows DataDir, and
    // FolderLabel keeps its first text, that no template folder is given.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        showFolder(folder);
        FolderLabel->setText(m_folder);
    } else {
        showFolder(m.MainForm().DataDir());
    }
}

void TFilesPrForm::showFolder(const QString& folder)
{
    // m_folder keeps a closing slash so that a file name can be appended directly: "/tpl" becomes
    // "/tpl/", and "/tpl/" stays as it is.
    m_folder = folder.endsWith(u'/') ? folder : folder + u'/';
    FileListBox1->clear();
    // entryList returns names without a path, the form the file column takes. Its filters ignore
    // case, so "ACT.DOC" is listed too, and subfolders are left out.
    const QStringList files =
        QDir(m_folder).entryList({QStringLiteral("*.doc"), QStringLiteral("*.xls"), QStringLiteral("*.frf")},
                                 QDir::Files, QDir::Name | QDir::IgnoreCase);
    FileListBox1->addItems(files);
}

void TFilesPrForm::SetEditLimits()
{
    dataset::QueryDataSet* templates = dataModule().FilesPrQuery;
    // The limits come from the query's field sizes, so it is opened first if nobody has done so
    // yet.
    if (!templates->isActive())
        templates->open();
    m_columns.setMaxLengths(*templates);
}

void TFilesPrForm::LoadTemplateRecord()
{
    dataset::QueryDataSet* templates = dataModule().FilesPrQuery;
    m_columns.load(*templates);
    // Kept for the save, which passes it on as the change time the row had when the card was
    // filled.
    LoadedChangeDate = templates->fieldByName(QStringLiteral("FILE_CHNG_DDATE")).value();
}

void TFilesPrForm::FileListBox1DblClick()
{
    // With no current item, as in an empty list, the edit keeps its text.
    if (QListWidgetItem* item = FileListBox1->currentItem())
        TplFileEdit->setText(item->text());
}

bool TFilesPrForm::ValidateTemplateCard()
{
    if (!requireFilled(m_columns))
        return false;
    // The name is later joined to m_folder, so it must carry no path of its own. The required
    // fields are checked before this, so an empty edit has already been reported there.
    if (!isBareFileName(TplFileEdit->text())) {
        ui::MessageDlg(QStringLiteral("Вкажіть лише ім’я файлу з папки шаблонів!"), ui::mtError, ui::mbOK);
        TplFileEdit->setFocus();
        return false;
    }
    return true;
}

void TFilesPrForm::SaveBtnClick()
{
    if (!ValidateTemplateCard())
        return;
    TDBDataModule& m = dataModule();
    const int firmKey = m.MyFirmQuery->fieldByName(QStringLiteral("M_KEY_ID")).asInteger();
    // A new row has no key yet and gets 0; the query's current row, which is some other template,
    // is not consulted.
    const int editedKey = IsNew == 1 ? 0 : m.FilesPrQuery->fieldByName(QStringLiteral("FILE_KEY_ID")).asInteger();
    const QString fileName = TplFileEdit->text();

    forms::RecordSave record;
    record.table = QStringLiteral("FILES_PR");
    record.prefix = QStringLiteral("FILE_");
    record.columns = m_columns.columnNames();
    // The owning firm is written at insert; an update leaves the row with the firm it has.
    record.insertOnlyColumns = {QStringLiteral("FILE_MY_COMP")};
    record.isNew = IsNew == 1;
    record.key = editedKey;
    record.loadedChangeTime = LoadedChangeDate;
    // One binder serves both statements. The update has no FILE_MY_COMP parameter, hence the test
    // before it is set.
    record.bind = [this, firmKey](db::Statement& statement) {
        m_columns.bind(statement);
        if (statement.hasParameter(QStringLiteral("FILE_MY_COMP")))
            statement.setParameter(QStringLiteral("FILE_MY_COMP"), firmKey);
    };
    // Within one own firm a file belongs to one template row; the row being edited finds itself.
    record.refusal = [&m, firmKey, editedKey, fileName](bool inserting) {
        // Looks for rows of the same firm with the same file name, on the transaction used for
        // updates.
        db::Statement read(m.MainDatabase, m.UpdateTransaction);
        read.prepare(QStringLiteral("SELECT FILE_KEY_ID FROM FILES_PR WHERE (FILE_MY_COMP=:FILE_MY_COMP)AND"
                                    "(FILE_FILENAME=:FILE_FILENAME)"));
        read.setParameter(QStringLiteral("FILE_MY_COMP"), firmKey);
        read.setParameter(QStringLiteral("FILE_FILENAME"), fileName);
        read.execute();
        // On insert any row found means the file is taken. On update only a row with another key
        // does: with editedKey 7, finding row 7 passes and finding row 9 refuses.
        bool taken = false;
        while (read.fetch())
            taken = taken || inserting || read.value(0).toInt() != editedKey;
        // The text returned is the reason for refusing; an empty string raises no objection.
        return taken ? QStringLiteral("Такий файл вже використовується в шаблонах для даної фірми.\n\rЗбереження "
                                      "неможливе.")
                     : QString();
    };
    const forms::SaveResult result = forms::saveRecord(m, host(), record);
    // Without a save the dialog does not reach saved(), and the card keeps what was typed.
    if (!result.saved())
        return;
    // Uses the key from the result, since editedKey is 0 for a new row.
    m.ReopenAndLocate(QStringLiteral("FILE_KEY_ID"), result.key, m.FilesPrQuery);
    saved();
}

// Takes the name from the edit, not from the stored row, so a file just picked can be opened
// before the row is saved.
void TFilesPrForm::EditTemplateBtnClick()
{
    const QString name = TplFileEdit->text();
    if (!isBareFileName(name)) {
        ui::MessageDlg(QStringLiteral("Вкажіть лише ім’я файлу з папки шаблонів!"), ui::mtError, ui::mbOK);
        return;
    }
    const QString path = m_folder + name;
    // isFile is false for a missing file and for a folder alike, so both end with the same
    // message.
    if (!QFileInfo(path).isFile()) {
        ui::MessageDlg(QStringLiteral("Файл не знайдено!"), ui::mtError, ui::mbOK);
        return;
    }
    // The message is modal: the file opens after the user has closed it.
    ui::MessageDlg(QStringLiteral("Після зміни шаблону рекомендується зберегти його під новим ім’ям!"),
                   ui::mtInformation, ui::mbOK);
    // suffix() gives what follows the last dot, and lowering it makes the comparison ignore case:
    // "Act.v2.XLS" gives "xls". The desktop's program gets doc and xls, the report designer gets
    // frf, and another extension opens nothing.
    const QString extension = QFileInfo(name).suffix().toLower();
    if (extension == u"doc" || extension == u"xls") {
        QString error;
        if (!os::openWithDesktop(path, error))
            ui::MessageDlg(QStringLiteral("Не вдалося відкрити файл: ") + path + QStringLiteral("\r\n") + error,
                           ui::mtError, ui::mbOK);
    } else if (extension == u"frf") {
        report::editLayout(path, this);
    }
}
