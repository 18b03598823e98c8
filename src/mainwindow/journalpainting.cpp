/*
 * Repaints journal cells that need more than the grid's plain drawing. A table holds, for each tab
 * with special cells, the fields concerned; journalPaintedFields lists them and paintJournalCell
 * looks up the cell's field in the same table, so the two agree. Each repaint first fills the
 * cell, which covers what was drawn there before.
 */
#include "mainwindow/journalpainting.h"

#include "platform/dataset/field.h"
#include "platform/ui/datagrid.h"

#include <QFontMetrics>
#include <QPainter>

namespace mainwindow {

namespace {

constexpr int TextOffset = 2;

struct JournalPaint {
    JournalTab tab;
    QStringList identifying; // drawn grey when the document is inactive
    const char* activeField;
    QStringList checkMarks;
    const char* purposeField;
    const char* correctionNumber; // bold red on a document that corrects another; "" for none
};

// The table is static, so the returned pointer stays valid after the call. A tab without an entry,
// such as FirmsTab or VypiskaTab, gives nullptr and its cells are left alone.
const JournalPaint* paintOf(JournalTab tab)
{
    static const JournalPaint rules[] = {
        {PDraftsTab, {"P_NUMBER", "P_DDATE", "P_F_LNAME"}, "P_ACTIVE", {"P_IS_PRINTED", "P_IS_EXPORTED"}, "P_USAGEALL",
         ""},
        {DogTab, {"D_NUMBER", "D_DDATE", "F_SNAME"}, "D_ACTIVE", {}, "", ""},
        {SchetTab, {"S_NUMBER", "S_DDATE", "F_SNAME"}, "S_ACTIVE", {}, "", ""},
        {RashodTab, {"R_NUMBER", "R_DDATE", "F_SNAME"}, "R_ACTIVE", {}, "", ""},
        {NalogTab, {"N_NUMBER", "N_DDATE", "F_SNAME"}, "N_ACTIVE", {"N_VAT_PAYER"}, "", "N_NUMBER"},
        {NalogInTab, {"NIN_NUMBER", "NIN_DDATE", "F_SNAME"}, "NIN_ACTIVE", {"NIN_VAT_PAYER"}, "", ""},
        {MailOutTab, {"ML_DDATE", "ML_COMP_NAME"}, "ML_ACTIVE", {}, "", ""},
    };
    for (const JournalPaint& rule : rules)
        if (rule.tab == tab)
            return &rule;
    return nullptr;
}

QColor background(const ui::GridCell& cell)
{
    return cell.palette->color(cell.selected ? QPalette::Highlight : QPalette::Base);
}

void drawText(QPainter& painter, const ui::GridCell& cell, const QString& text, const QColor& colour)
{
    painter.fillRect(cell.rect, background(cell));
    painter.setPen(colour);
    painter.drawText(cell.rect.adjusted(TextOffset, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace

QString shortenedPurpose(const QString& displayText, int columnWidth,
                         const std::function<int(const QString&)>& textWidth)
{
    QString text = displayText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    const int length = int(text.size());
    const int width = text.isEmpty() ? 0 : textWidth(text);
    // Estimates from the average character width how many characters fit, less two. With 40
    // characters 200 wide, a column of 220 gives 44 - 2 = 42 and the text stays whole; a column of
    // 200 gives 38 and it is cut. The width test also prevents a division by zero.
    if (width <= 0 || (columnWidth * length) / width - 2 >= length)
        return text;
    const int dots = textWidth(QStringLiteral("..."));
    // In that column of 200, with 5 per character and 15 for the dots, 37 characters need 202 and
    // 36 need 197, so 36 remain. A very narrow column ends with "..." alone.
    while (!text.isEmpty() && textWidth(text) + dots + 2 >= columnWidth)
        text.chop(1);
    return text + QStringLiteral("...");
}

QStringList journalPaintedFields(JournalTab tab)
{
    const JournalPaint* rule = paintOf(tab);
    if (!rule)
        return {};
    QStringList fields = rule->identifying + rule->checkMarks;
    if (*rule->purposeField)
        fields << QLatin1String(rule->purposeField);
    // On NalogTab this is N_NUMBER, which is among the identifying fields too, so it comes twice
    // in the list.
    if (*rule->correctionNumber)
        fields << QLatin1String(rule->correctionNumber);
    return fields;
}

void paintJournalCell(JournalTab tab, QPainter& painter, const ui::GridCell& cell, const QImage& checkMark)
{
    const JournalPaint* rule = paintOf(tab);
    if (!rule || !cell.field || cell.row < 0)
        return;
    const QString name = cell.field->fieldName();

    if (rule->identifying.contains(name) && cell.value(QLatin1String(rule->activeField)).toInt() == 0)
        drawText(painter, cell, cell.text,
                 cell.selected ? QColor(Qt::red) : cell.palette->color(QPalette::Disabled, QPalette::Text));

    if (rule->checkMarks.contains(name)) {
        painter.fillRect(cell.rect, background(cell));
        // A counter: printed twice shows the same mark as printed once.
        if (cell.value(name).toInt() > 0) {
            // Centred in whole pixels: a mark 16 wide in a cell 30 wide that starts at 100 begins
            // at 100 + 15 - 8 = 107.
            const int left = cell.rect.left() + cell.rect.width() / 2 - checkMark.width() / 2;
            const int top = cell.rect.top() + cell.rect.height() / 2 - checkMark.height() / 2;
            painter.drawImage(QPoint(left, top), checkMark);
        }
    }

    if (name == QLatin1String(rule->purposeField)) {
        const QFontMetrics metrics(cell.font);
        const QString text = shortenedPurpose(cell.text, cell.rect.width(),
                                              [&metrics](const QString& t) { return metrics.horizontalAdvance(t); });
        drawText(painter, cell, text,
                 cell.palette->color(cell.selected ? QPalette::HighlightedText : QPalette::Text));
    }

    // Stands last because the same number may just have been drawn grey as inactive; the bold red
    // then covers it. The first test keeps N_K_NALOG_KEY from being read on tabs without
    // corrections.
    if (*rule->correctionNumber && name == QLatin1String(rule->correctionNumber)
        && cell.value(QStringLiteral("N_K_NALOG_KEY")).toInt() > 0) {
        QFont bold = cell.font;
        bold.setBold(true);
        painter.setFont(bold);
        drawText(painter, cell, cell.text, cell.selected ? cell.palette->color(QPalette::Base) : QColor(Qt::red));
    }
}

} // namespace mainwindow
