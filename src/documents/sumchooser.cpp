/*
 * Builds a modal dialog that lists the amounts from documents::sumChooserRows and hands back the
 * one picked. The constructor fetches the rows once into m_rows, and grid row i shows m_rows[i];
 * both the painting delegate and SelectedSum use that index to get back to the row, so the grid
 * must keep the vector's order. The formatted text is for display only. ChooseBasedOnSum runs the
 * dialog and reads the selection while the form still exists.
 */
#include "documents/sumchooser.h"

#include "platform/text/formatfloat.h"
#include "platform/ui/modal.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using documents::SumChooserRow;

constexpr int DescriptionColumn = 0;
constexpr int AmountColumn = 1;
constexpr int ColumnWidth = 205;
constexpr int RowHeight = 20;

const QColor RemainderBackground(166, 202, 240);
const QColor SelectedRemainderBackground(0, 128, 128); // teal

// The description at the cell's left, the amount right-aligned; a zero amount in grey and the
// remainder rows sky-blue (teal while selected).
class SumCellDelegate : public QStyledItemDelegate {
public:
    SumCellDelegate(const std::vector<SumChooserRow>& rows, QObject* parent) : QStyledItemDelegate(parent), m_rows(rows)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The grid is created with m_rows.size() rows, so the model's row number is a valid index
        // here; at() would throw if the two ever differed.
        const SumChooserRow& row = m_rows.at(size_t(index.row()));
        const bool selected = option.state & QStyle::State_Selected;
        QColor background = option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
        QColor text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        // Only an amount that is present and zero turns grey, even in a selected row. An empty
        // amount has no text to grey.
        if (index.column() == AmountColumn && row.amount && row.amount->isZero())
            text = option.palette.color(QPalette::Disabled, QPalette::Text);
        // Comes after the palette choice so that it replaces both the normal and the highlight
        // background.
        if (row.remainder)
            background = selected ? SelectedRemainderBackground : RemainderBackground;

        // The view uses one painter for its cells, so the pen and font set here must be undone by
        // restore() below.
        painter->save();
        painter->fillRect(option.rect, background);
        painter->setPen(text);
        painter->setFont(option.font);
        // Insets the text by 2 pixels at the left and top and 3 at the right: a rectangle 205 wide
        // leaves 200 for the text.
        const QRect area = option.rect.adjusted(2, 2, -3, 0);
        const QString shown = index.data(Qt::DisplayRole).toString();
        if (index.column() == DescriptionColumn)
            painter->drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
        else
            painter->drawText(area, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, shown);
        painter->restore();
    }

private:
    // A reference, not a copy: the vector must stay alive and in the same order for as long as the
    // grid paints. The form passes its own m_rows.
    const std::vector<SumChooserRow>& m_rows;
};

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

// The rows are read in the initializer list because the grid's size, delegate and minimum height
// below all depend on them. If sumChooserRows throws, no widget has been made yet.
TSelectSumDocBasedForm::TSelectSumDocBasedForm(TDBDataModule& module, const documents::SumChooserMaster& master,
                                               QChar basedOnKind, QWidget* parent)
    : QDialog(parent), m_rows(documents::sumChooserRows(module, master))
{
    setObjectName(QStringLiteral("SelectSumDocBasedForm"));
    setWindowTitle(documents::sumChooserCaption(basedOnKind));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 4, 0, 0);
    Label1 = new QLabel(QStringLiteral("Виберіть суму:"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setIndent(4);
    root->addWidget(Label1);

    StringGrid1 = new QTableWidget(int(m_rows.size()), 2);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("ОПИС СУМИ"), QStringLiteral("СУМА")});
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setDefaultSectionSize(RowHeight);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(ColumnWidth);
    StringGrid1->horizontalHeader()->setFixedHeight(RowHeight);
    StringGrid1->horizontalHeader()->setSectionsClickable(false);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // setItemDelegate does not take ownership, so the grid is made the delegate's parent and
    // deletes it.
    StringGrid1->setItemDelegate(new SumCellDelegate(m_rows, StringGrid1));
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const SumChooserRow& row = m_rows[i];
        // An empty amount gives a blank cell while a zero one is formatted as a number, so the two
        // look different although both are chosen as 0.
        const QString amount = row.amount ? text::formatFloat(u"#,###,##0.00", *row.amount) : QString();
        StringGrid1->setItem(int(i), DescriptionColumn, cell(row.description, Qt::AlignLeft | Qt::AlignTop));
        StringGrid1->setItem(int(i), AmountColumn, cell(amount, Qt::AlignRight | Qt::AlignTop));
    }
    // Room for the header, every row and the frame on both sides: 11 rows need 20 * 12 = 240
    // pixels plus twice the frame width. The scroll bars are switched off, so a row outside this
    // height would have no bar to reach it by.
    StringGrid1->setMinimumHeight(RowHeight * (int(m_rows.size()) + 1) + 2 * StringGrid1->frameWidth());
    root->addWidget(StringGrid1, 1);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);

    // There is at least one row, the master's total, so Enter pressed straight away chooses that
    // total.
    StringGrid1->setCurrentCell(0, DescriptionColumn);
    StringGrid1->setFocus();
    // The two columns take 2 * 205 = 410 of the 415 pixels.
    setFixedSize(415, 286);
}

types::Money TSelectSumDocBasedForm::SelectedSum() const
{
    const int row = StringGrid1->currentRow();
    // currentRow() is -1 when no cell is current; the answer is then 0, the same as for a row with
    // an empty amount.
    if (row < 0 || size_t(row) >= m_rows.size())
        return types::Money();
    return m_rows[size_t(row)].chosenAmount();
}

void TSelectSumDocBasedForm::keyPressEvent(QKeyEvent* event)
{
    // The dialog has no button for QDialog to press on Enter, so both Enter keys accept here.
    // Other keys, Esc among them, go on to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace documents {

std::optional<types::Money> ChooseBasedOnSum(QWidget* parent, TDBDataModule& module, const SumChooserMaster& master,
                                             QChar basedOnKind)
{
    TSelectSumDocBasedForm form(module, master, basedOnKind, parent);
    // Cancelling returns no value at all, which the caller must keep apart from a chosen amount of
    // 0.
    if (ui::runModal(&form) != QDialog::Accepted)
        return std::nullopt;
    return form.SelectedSum();
}

} // namespace documents
