#pragma once

#include "refbooks/zultemplatedialog.h"

class QComboBox;
class QLineEdit;

// "Товари заявки": one default goods line of an application template. It is saved under the
// template the template list stands on.
class TZULdef2Form : public ZulTemplateDialog {
    Q_OBJECT
public:
    TZULdef2Form(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);

    // The line list's current row into the edits.
    void LoadZulTemplateItemRecord();

    // In the order of the tab key: the rows top to bottom.
    QLineEdit* SNameEdit;
    QLineEdit* LNameEdit;
    QLineEdit* PriceEdit;
    QLineEdit* NumberEdit;
    QLineEdit* UnitsEdit;
    QComboBox* GroupCB;
    QLineEdit* User1Edit;
    QLineEdit* User2Edit;

protected:
    QStringList moreColumns() const override;
    void bindMore(db::Statement& statement) const override;
};
