#pragma once

#include "forms/recorddialog.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

namespace data {
enum class DocKind;
}

namespace dataset {
class DataSource;
class MemoryDataSet;
class QueryDataSet;
} // namespace dataset

namespace ui {
class ActionList;
class DBLookupComboBox;
} // namespace ui

// The properties of the current document of a journal, changed without its editor: whether it is
// active (inactive documents stay in the journals, grey, and stay out of the reports) and to
// which own firm it belongs (moved to another, it leaves this own firm's journals).
class TPropertiesForm : public forms::RecordDialog {
    Q_OBJECT
public:
    TPropertiesForm(TDBDataModule& module, forms::Host& host, data::DocKind kind, QWidget* parent = nullptr);
    ~TPropertiesForm() override;

    // The document's description, flag and own firm from the current row of the kind's journal.
    void FormShow();
    // One update of the two columns through the write path, then the journal reopened on the
    // document. False when the write failed (shown once, nothing stored) or the document is gone
    // (told, and the journal reopened).
    bool SaveProperties();

    QLabel* DocumentLabel;
    QCheckBox* ActiveCB;
    ui::DBLookupComboBox* MyFirmDBLookupComboBox;
    QPushButton* SaveBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    // Every own firm, for the lookup; and the one-row dataset whose KKEY the lookup edits.
    std::unique_ptr<dataset::QueryDataSet> MyFirmIBQuery;
    std::unique_ptr<dataset::MemoryDataSet> ClientDataSet1;

protected:
    void save() override;

private:
    data::DocKind m_kind;
    dataset::DataSource* m_ownFirms;
    dataset::DataSource* m_value;
    int m_key = 0;
    bool m_documentGone = false;
};

namespace documents {

// "Properties<word>Action" of the kind's journal: the dialog on the journal's current document.
void bindPropertiesCommand(ui::ActionList& actions, forms::Host& host, TDBDataModule& module, data::DocKind kind);

} // namespace documents
