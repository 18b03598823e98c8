#pragma once

#include "refbooks/zultemplatedialog.h"

class QLineEdit;

// "Шаблон заявки": one exhibition-application template, its prices, registration fee, notes and
// the Word file of its application form, chosen by a click in the file edit.
class TZULdef1Form : public ZulTemplateDialog {
    Q_OBJECT
public:
    TZULdef1Form(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);

    // The template list's current row into the edits.
    void LoadZulTemplateRecord();
    // The file chooser over the folder of the file named in the edit; a choice replaces the text.
    void FileEditClick();

    QLineEdit* SNameEdit;
    QLineEdit* LNameEdit;
    QLineEdit* Price1Edit;
    QLineEdit* Price2Edit;
    QLineEdit* RegEdit;
    QLineEdit* FileEdit;
    QLineEdit* User1Edit;
    QLineEdit* User2Edit;
};
