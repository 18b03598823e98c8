#pragma once

#include "forms/columnmap.h"
#include "forms/recorddialog.h"

#include <vector>

class QLineEdit;
class QPushButton;

namespace dataset {
class QueryDataSet;
}

namespace db {
class Statement;
}

// What the two dialogs of the exhibition-application templates share: a row of a template list
// written as typed, without a change-time check, its amounts as fixed-point values (an empty amount
// 0). After a save the list is read again and stands on the row that was current before, so a new
// row is not selected. A failed write is shown once and the dialog stays open with what was typed.
class ZulTemplateDialog : public forms::RecordDialog {
    Q_OBJECT
public:
    QPushButton* SaveBtn;
    QPushButton* CancelBtn;

    void SaveBtnClick();

protected:
    struct Table {
        QString name;   // "ZUL_DEF1"
        QString prefix; // "ZULD1_"
        bool hasChangeTime = true;
    };

    ZulTemplateDialog(TDBDataModule& module, forms::Host& host, const QString& formName, Table table,
                      dataset::QueryDataSet* list, QWidget* parent);

    // An edit of an amount: amount keys, twelve characters, bound as a fixed-point value.
    QLineEdit* amountEdit(const QString& name);
    // Opens the list when closed and gives the text controls the sizes of their columns.
    void SetEditLimits();
    // Every column of the map from the list's current row into its control; the row's key is the
    // one an update writes.
    void loadCurrentRow();
    // Binds what the map does not: the columns a dialog writes by code.
    virtual void bindMore(db::Statement& statement) const;
    virtual QStringList moreColumns() const { return {}; }

    void save() override { SaveBtnClick(); }

    forms::ColumnMap m_columns;

private:
    // The amounts as typed: false after telling the user of one that is no amount (its edit focused).
    bool readAmounts(std::vector<std::pair<QString, db::Value>>& amounts);

    Table m_table;
    dataset::QueryDataSet* m_list;
    int m_loadedKey = 0;
};
