#pragma once

#include "documents/sumchooserrows.h"

#include <QDialog>
#include <optional>
#include <vector>

class QLabel;
class QTableWidget;
class TDBDataModule;

// "Сума для документу на основі": for which of the master's amounts a document is made from a
// contract or an invoice. Each row carries its amount; the chosen one is that amount itself.
class TSelectSumDocBasedForm : public QDialog {
    Q_OBJECT
public:
    TSelectSumDocBasedForm(TDBDataModule& module, const documents::SumChooserMaster& master, QChar basedOnKind,
                           QWidget* parent = nullptr);

    const std::vector<documents::SumChooserRow>& Rows() const { return m_rows; }
    // The amount of the selected row (an empty one is 0).
    types::Money SelectedSum() const;

    QLabel* Label1;
    QTableWidget* StringGrid1;

protected:
    // Enter chooses the selected row; Esc cancels.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<documents::SumChooserRow> m_rows;
};

namespace documents {

// Shows the chooser modally over the master; on OK the chosen amount, on Cancel none.
std::optional<types::Money> ChooseBasedOnSum(QWidget* parent, TDBDataModule& module, const SumChooserMaster& master,
                                             QChar basedOnKind);

} // namespace documents
