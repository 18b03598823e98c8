// The purpose text of a payment order in the editor: the counters, the wrap, the budget mark and
// the VAT sentence over the rules of pdraftusage.
#include "documents/pdraftform.h"
#include "documents/pdraftusage.h"

#include "data/dbdatamodule.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// The sign decides the colour: 0 left is still green, -1 is red.
void showCount(QLabel* label, int left)
{
    label->setText(QString::number(left));
    label->setStyleSheet(left < 0 ? QStringLiteral("color: red;") : QStringLiteral("color: green;"));
}

} // namespace

// An empty memo gives an empty list, although its document still holds one empty block. While the
// memo is hidden the screen layout is not used, and each paragraph counts as one line however long
// it is.
QStringList TPDraftForm::UsageMemoLines() const
{
    // The lines as displayed: a long paragraph wrapped on screen is several lines.
    QStringList lines;
    const QString all = UsageMemo->toPlainText();
    if (all.isEmpty())
        return lines;
    for (QTextBlock block = UsageMemo->document()->firstBlock(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() <= 1 || !UsageMemo->isVisible()) {
            lines << block.text();
            continue;
        }
        for (int n = 0; n < layout->lineCount(); ++n) {
            const QTextLine line = layout->lineAt(n);
            // Start and length are relative to the paragraph, so a paragraph shown on three rows
            // adds three entries.
            lines << block.text().mid(line.textStart(), line.textLength());
        }
    }
    return lines;
}

// The sentence is built even with the box clear; the edit is then only disabled, and the counters
// and the wrap leave the sentence out.
void TPDraftForm::BuildVatSentence()
{
    Usage5VATEdit->setText(documents::usage::vatSentence(rbPlusVAT->isChecked(), VATValueEdit->text(),
                                                         m_module.VatPresencePrefix, m_module.NoVatPrefix));
    Usage5VATEdit->setEnabled(UsageAddVatCB->isChecked());
}

// Returns whether the text fits, and also true when there is nothing to show, in which case the
// labels keep their last values. The VAT sentence uses up room only while its box is ticked.
bool TPDraftForm::UpdateUsageCounters()
{
    const int appended = UsageAddVatCB->isChecked() ? int(Usage5VATEdit->text().size()) : 0;
    const documents::usage::Counters counters =
        documents::usage::count(UsageMemoLines(), m_module.UsageMax, appended);
    if (!counters.shown)
        return true;
    showCount(UsageNumLabel, counters.left);
    QLabel* const labels[] = {Num1Lbl, Num2Lbl, Num3Lbl, Num4Lbl};
    for (int n = 0; n < 4; ++n)
        showCount(labels[n], counters.lines[n]);
    if (counters.lineOver())
        PDraftStatusBar->showMessage(QStringLiteral(
            "Кількість знаків в рядку перевищила максимальну! При виході буде застосовано автоперенос!"));
    return counters.fits();
}

// Works out the wrapped lines without touching the memo. Whether the text is over the limit is
// judged with the ticked sentence counted in, even when WithVat is false and the sentence is not
// to be part of the result.
QStringList TPDraftForm::WrapUsage(bool WithVat) const
{
    const int appended = UsageAddVatCB->isChecked() ? int(Usage5VATEdit->text().size()) : 0;
    const QStringList lines = UsageMemoLines();
    const bool over = !documents::usage::count(lines, m_module.UsageMax, appended).fits();
    return documents::usage::wrap(lines, m_module.UsageMax, Usage5VATEdit->text(),
                                  WithVat && UsageAddVatCB->isChecked(), over);
}

// The sentence is kept out of the memo, hence false. Equal text is not set again, because
// setPlainText resets the caret and the undo history.
void TPDraftForm::AutoWrapUsage()
{
    const QString wrapped = WrapUsage(false).join(u'\n');
    if (wrapped != UsageMemo->toPlainText())
        UsageMemo->setPlainText(wrapped);
}

// The order matters: blank lines go before wrapping, and the four-line limit is tested last, on
// the text as it will stay.
void TPDraftForm::UsageMemoExit()
{
    QStringList lines = UsageMemo->toPlainText().split(u'\n');
    const bool budget =
        !lines.isEmpty() && documents::usage::isBudgetPurpose(lines.first(), m_module.BudgetSymbols);
    // The mark follows the first line both ways: a match sets it, and leaving the memo without one
    // clears it.
    BudgetPaymentCB->setChecked(budget);
    if (budget) {
        // setChecked raises no clicked signal, so the sentence edit has to be disabled through
        // BuildVatSentence here.
        UsageAddVatCB->setChecked(false);
        BuildVatSentence();
        PDraftStatusBar->showMessage(QStringLiteral("Програма визначила, що це БЮДЖЕТНИЙ платіж!"));
    } else {
        PDraftStatusBar->clearMessage();
    }
    const QString kept =
        documents::usage::withoutTrailingControls(documents::usage::withoutBlankLines(lines).join(u'\n'));
    if (kept != UsageMemo->toPlainText())
        UsageMemo->setPlainText(kept);
    if (m_module.WrapUsageText) {
        AutoWrapUsage();
        const QString trimmed = documents::usage::withoutTrailingControls(UsageMemo->toPlainText());
        if (trimmed != UsageMemo->toPlainText())
            UsageMemo->setPlainText(trimmed);
    }
    // Counts displayed rows, so one long paragraph can break the limit. The text is kept and the
    // focus goes back to the memo.
    if (UsageMemoLines().size() > 4) {
        ui::MessageDlg(QStringLiteral("Призначення платежу не може містити більше 4 рядків тексту!"), ui::mtError,
                       ui::mbOK);
        UsageMemo->setFocus();
    }
    UpdateUsageCounters();
}

// Blank lines are dropped first so that they do not use up the limit. Caret line and column are
// read beforehand, since setPlainText moves the caret to the start.
bool TPDraftForm::UsageMemoEnter()
{
    QTextCursor cursor = UsageMemo->textCursor();
    const int block = cursor.blockNumber();
    const int column = cursor.positionInBlock();
    const QStringList lines = UsageMemo->toPlainText().split(u'\n');
    const QStringList kept = documents::usage::withoutBlankLines(lines);
    if (kept.size() != lines.size()) {
        // The caret stays on its line, counted among the lines kept.
        int keptBefore = 0;
        // For the lines "A", "", "B" with the caret on "B", block is 2 and keptBefore becomes 1,
        // which is where "B" stands afterwards.
        for (int n = 0; n < block && n < lines.size(); ++n)
            if (!lines[n].trimmed().isEmpty())
                ++keptBefore;
        UsageMemo->setPlainText(kept.join(u'\n'));
        // A caret on a trailing blank line falls back to the last kept line. If nothing is kept
        // the number is -1, the block is invalid and the caret is left alone.
        const QTextBlock target = UsageMemo->document()->findBlockByNumber(std::min(keptBefore, int(kept.size()) - 1));
        if (target.isValid()) {
            cursor = QTextCursor(target);
            // A block's length includes its separator, hence the -1.
            cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, std::min(column, int(target.length()) - 1));
            UsageMemo->setTextCursor(cursor);
        }
    }
    // Four displayed rows are already full: three lines of which one wraps to two rows are refused
    // as well.
    if (UsageMemoLines().size() >= 4) {
        ui::MessageDlg(QStringLiteral("Призначення платежу не може включати більше чотирьох рядків!"),
                       ui::mtInformation, ui::mbOK);
        return false;
    }
    return true;
}
