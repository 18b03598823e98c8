/*
 * Edits one payment order in a modal dialog and writes it to PDRAFT. A caller builds the form,
 * loads the journal's current order or marks the form as new, and calls ShowModal; FormShow then
 * fills in what a new order needs and takes the snapshot that later tells whether anything was
 * changed. A new total, VAT sum or own account flows through TotalEditExit and VATValueEditExit
 * into the sum in words and the VAT sentence. Saving passes through ValidatePDraft and SavePDraft,
 * while closing passes through done, which settles unsaved changes and refreshes the journal after
 * a save.
 */
#include "documents/pdraftform.h"

#include "common/datebywords.h"
#include "common/helptopic.h"
#include "common/keyfilters.h"
#include "common/sumbywords.h"
#include "data/dbdatamodule.h"
#include "documents/pdrafttemplateform.h"
#include "forms/closequestion.h"
#include "forms/host.h"
#include "forms/recordsave.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/statement.h"
#include "platform/os/clock.h"
#include "platform/text/formatdatetime.h"
#include "platform/text/locale.h"
#include "platform/text/parsetext.h"
#include "platform/types/money.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace {

// These columns are written for new and existing orders alike; P_MY_COMP is kept apart in
// SavePDraft because it is set on insert only. A column added here also needs a value in
// SavePDraft's bind.
const QStringList StoredColumns{
    "P_DDATE", "P_NUMBER", "P_COMP_ID", "P_ACC_ID", "P_TOTAL", "P_DATE_WRD", "P_TOTAL_WRD", "P_USAGE1",
    "P_USAGE2", "P_USAGE3", "P_USAGE4", "P_USAGE5VAT", "P_USAGEALL", "P_VAT_VAL", "P_VAT_IS", "P_BUDGET",
    "P_IS_PRINTED", "P_IS_EXPORTED", "P_NOTES", "P_MF_LNAME", "P_MF_CODE", "P_MF_ACCOUNT", "P_MF_ACCOUNT2",
    "P_MF_BANK", "P_MF_MFO", "P_MF_CURRENCY", "P_F_LNAME", "P_F_B_CODE", "P_F_ACCOUNT", "P_F_BANK", "P_F_MFO"};

QString columnText(const dataset::DataSet& row, const QString& column)
{
    return row.fieldByName(column).asString();
}

QString columnText(const dataset::DataSet& row, const char* column)
{
    return columnText(row, QString::fromLatin1(column));
}

// Gives no value for blank or unparsable text, so callers can tell a missing sum from a zero one:
// ValidatePDraft refuses a missing total, while SavePDraft stores a missing VAT as zero.
std::optional<types::Money> amount(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> value = text::tryStrToFloat(typed.trimmed(), text::Locale::current().decimalSeparator);
    if (!value)
        return std::nullopt;
    return types::Money::fromDouble(*value);
}

// Uses the same locale separator as amount, so a text written by one can be read by the other.
QString twoDecimals(types::Money value) { return value.toString(2, text::Locale::current().decimalSeparator); }

} // namespace

// The lists are filled before connectHandlers, so filling them cannot set off a handler connected
// there. Adding the first item to an empty combo box already makes it current, so
// setCurrentIndex(0) may signal nothing; MyAccountsCBChange is therefore called directly to load
// the own bank details.
TPDraftForm::TPDraftForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : QDialog(parent), m_module(module), m_host(host)
{
    setObjectName(QStringLiteral("PDraftForm"));
    setWindowTitle(QStringLiteral("Платіжне доручення"));
    buildForm();
    SetEditLimits();
    m_host.SetHintStatusBar(PDraftStatusBar);
    UsageAddVatCB->setChecked(m_module.AddVatToUsage);
    fillOwnAccounts();
    fillTemplates();
    connectHandlers();
    MyAccountsCB->setCurrentIndex(0);
    MyAccountsCBChange();
    BuildVatSentence();
}

// Covers a form destroyed without passing through done. The host is cleared only if it still
// points to this status bar, so a bar set by another window is left alone.
TPDraftForm::~TPDraftForm()
{
    if (!m_closed && m_host.HintStatusBar() == PDraftStatusBar)
        m_host.SetHintStatusBar(nullptr);
}

// The limits come from the sizes of the table's columns, which is why both queries are opened
// first if they are closed.
void TPDraftForm::SetEditLimits()
{
    TDBDataModule& module = m_module;
    for (dataset::DataSet* list : {static_cast<dataset::DataSet*>(module.FirmQuery),
                                   static_cast<dataset::DataSet*>(module.PDraftQuery)})
        if (!list->isActive())
            list->open();
    const dataset::DataSet& orders = *module.PDraftQuery;
    auto size = [&orders](const char* column) { return orders.fieldByName(QLatin1String(column)).size(); };
    // A configured maximum can only tighten the column's size, and zero or less means no extra
    // limit. With a column of 10, NumberMax 6 gives 6 and NumberMax 0 gives 10. The firm name
    // below follows the same rule.
    NumberEdit->setMaxLength(std::min(size("P_NUMBER"), module.NumberMax > 0 ? module.NumberMax : size("P_NUMBER")));
    DateEdit->setMaxLength(12);
    DateWordsEdit->setMaxLength(size("P_DATE_WRD"));
    CodeEdit->setMaxLength(size("P_F_B_CODE"));
    LNameEdit->setMaxLength(std::min(size("P_F_LNAME"), module.CompNameMax > 0 ? module.CompNameMax : size("P_F_LNAME")));
    MFOEdit->setMaxLength(size("P_F_MFO"));
    AccountEdit->setMaxLength(size("P_F_ACCOUNT"));
    BankEdit->setMaxLength(size("P_F_BANK"));
    TotalEdit->setMaxLength(12);
    TotalWordsEdit->setMaxLength(size("P_TOTAL_WRD"));
    VATValueEdit->setMaxLength(12);
    Usage5VATEdit->setMaxLength(size("P_USAGE5VAT"));
}

// Lists up to three accounts of the own firm, each item carrying its account number as data.
// Without an own firm record the list stays empty, and MyAccountsCBChange then does nothing.
void TPDraftForm::fillOwnAccounts()
{
    MyAccountsCB->clear();
    const dataset::DataSet& ownFirm = *m_module.MyFirmQuery;
    if (!ownFirm.isActive() || ownFirm.isEmpty())
        return;
    for (int n = 1; n <= 3; ++n) {
        const QString account = ownFirm.fieldByName(QStringLiteral("M_%1ACCOUNT").arg(n)).asString();
        // The first account is listed even when blank, later ones only when filled. If account 2
        // is blank, the item at index 1 carries number 3, so code must use the item's data and not
        // its index.
        if (n > 1 && account.isEmpty())
            continue;
        MyAccountsCB->addItem(QStringLiteral("%1: %2 / %3")
                                  .arg(n)
                                  .arg(account, ownFirm.fieldByName(QStringLiteral("M_%1CURRENCY").arg(n)).asString()),
                              n);
    }
    MyFirmNameLabel->setText(columnText(ownFirm, "M_LNAME") + QStringLiteral("   ") + columnText(ownFirm, "M_CODE"));
}

// Walks the shared template query, so its position is saved first and restored after if the
// bookmark is still valid.
void TPDraftForm::fillTemplates()
{
    dataset::DataSet& templates = *m_module.PDraftTemplateQuery;
    if (!templates.isActive())
        templates.open();
    DBLookupComboBoxTemplate->clear();
    const dataset::Bookmark here = templates.getBookmark();
    for (templates.first(); !templates.eof(); templates.next())
        DBLookupComboBoxTemplate->addItem(columnText(templates, "PT_SNAME"));
    if (templates.bookmarkValid(here))
        templates.gotoBookmark(here);
    // Nothing stays selected: the box serves to apply a template, not to show which one the order
    // uses.
    DBLookupComboBoxTemplate->setCurrentIndex(-1);
}

// The account number builds the column names, for example M_2MFO and M_2BANK for account 2. The
// values are kept in the Own fields, from which SavePDraft writes them into the order.
void TPDraftForm::MyAccountsCBChange()
{
    const dataset::DataSet& ownFirm = *m_module.MyFirmQuery;
    if (MyAccountsCB->currentIndex() < 0 || !ownFirm.isActive() || ownFirm.isEmpty())
        return;
    const int n = MyAccountsCB->currentData().toInt();
    auto own = [&](const char* suffix) {
        return ownFirm.fieldByName(QStringLiteral("M_%1").arg(n) + QLatin1String(suffix)).asString();
    };
    OwnMFO = own("MFO");
    OwnBank = own("BANK");
    OwnAccount = own("ACCOUNT");
    OwnAccount2 = own("ACCOUNT2");
    OwnCurrency = own("CURRENCY");
    MyBankLabel->setText(OwnBank);
    // The sum in words depends on the account's currency, so an entered total is processed again.
    if (!TotalEdit->text().isEmpty())
        TotalEditExit();
}

// FormShow has to run before the dialog opens, since it completes the fields and takes the
// snapshot that done compares with.
int TPDraftForm::ShowModal()
{
    FormShow();
    return ui::runModal(this);
}

// Copies come through the IsNew branch too, because PrepareCopy sets the flag; their loaded number
// and date are replaced here.
void TPDraftForm::FormShow()
{
    m_showing = true;
    if (IsNew) {
        NumberEdit->setText(m_host.NextPDraftNumber());
        DateEdit->setText(text::formatDateTime(text::Locale::current().shortDateFormat, os::today()));
        DateToWords();
    } else {
        UsageMemo->setFocus();
    }
    PrintedCB->setEnabled(!IsNew);
    ExportedCB->setEnabled(!IsNew);
    SetReceiverFirmEditable(false);
    SetReceiverAccountEditable(false);
    // The snapshot is taken after the number, date and words are filled in, so a new order closed
    // untouched does not count as modified.
    IsModified(true);
    UpdateUsageCounters();
    UsageMemo->moveCursor(QTextCursor::Start);
}

// Called after LoadPDraft. The loaded mark counts are cleared together with the boxes, or a box
// ticked again after saving could bring back the counts of the source order.
void TPDraftForm::PrepareCopy()
{
    IsNew = true;
    PrintedCB->setChecked(false);
    ExportedCB->setChecked(false);
    m_loadedPrinted = 0;
    m_loadedExported = 0;
    UsageAddVatCB->setChecked(m_module.AddVatToUsage);
    BuildVatSentence();
}

// Fills the form from the row PDraftQuery stands on. The order of steps matters, since several
// calls recalculate fields that the stored texts must then replace.
void TPDraftForm::LoadPDraft()
{
    const dataset::DataSet& order = *m_module.PDraftQuery;
    const int vatIs = order.fieldByName(QStringLiteral("P_VAT_IS")).asInteger();
    rbPlusVAT->setChecked(vatIs > 0);
    rbMinusVAT->setChecked(vatIs < 1);
    DateEdit->setText(text::formatDateTime(text::Locale::current().shortDateFormat,
                                          order.fieldByName(QStringLiteral("P_DDATE")).asDate()));
    NumberEdit->setText(columnText(order, "P_NUMBER"));
    ShowReceiverFirm(order.fieldByName(QStringLiteral("P_COMP_ID")).asInteger());
    ShowReceiverAccount(order.fieldByName(QStringLiteral("P_ACC_ID")).asInteger());
    // The stored receiver texts go over what the two lookups above have shown, so the order keeps
    // the details it was saved with even if the firm's record has changed since.
    CodeEdit->setText(columnText(order, "P_F_B_CODE"));
    LNameEdit->setText(columnText(order, "P_F_LNAME"));
    MFOEdit->setText(columnText(order, "P_F_MFO"));
    BankEdit->setText(columnText(order, "P_F_BANK"));
    AccountEdit->setText(columnText(order, "P_F_ACCOUNT"));
    // The keys stand for the receiver as stored: the edits now hold its snapshot.
    takeReceiverKeys(order.fieldByName(QStringLiteral("P_COMP_ID")).asInteger(),
                     order.fieldByName(QStringLiteral("P_ACC_ID")).asInteger());

    // The own account is recognised by its stored text, because the order does not hold its
    // position in the list. If none matches, the first item is taken and the user is told.
    const QString ownAccount = columnText(order, "P_MF_ACCOUNT");
    int found = -1;
    for (int i = 0; i < MyAccountsCB->count() && found < 0; ++i)
        if (columnText(*m_module.MyFirmQuery, QStringLiteral("M_%1ACCOUNT").arg(MyAccountsCB->itemData(i).toInt())) ==
            ownAccount)
            found = i;
    if (found < 0) {
        found = 0;
        ui::MessageDlg(QStringLiteral("Не знайдено відповідний рахунок для Нашої фірми. Встановлено \"Рахунок 1\""),
                       ui::mtInformation, ui::mbOK);
    }
    {
        // Signals are held back so that the change handler does not run before the stored total is
        // in its field; it is called explicitly further down.
        const QSignalBlocker quiet(MyAccountsCB);
        MyAccountsCB->setCurrentIndex(found);
    }
    TotalEdit->setText(twoDecimals(order.fieldByName(QStringLiteral("P_TOTAL")).asMoney()));
    VATValueEdit->setText(twoDecimals(order.fieldByName(QStringLiteral("P_VAT_VAL")).asMoney()));
    MyAccountsCBChange();
    // The stored words are set after MyAccountsCBChange because that call, through TotalEditExit,
    // writes its own sum in words.
    DateWordsEdit->setText(columnText(order, "P_DATE_WRD"));
    TotalWordsEdit->setText(columnText(order, "P_TOTAL_WRD"));
    UsageMemo->setPlainText(columnText(order, "P_USAGEALL"));
    Usage5VATEdit->setText(columnText(order, "P_USAGE5VAT"));
    const QString sentence = columnText(order, "P_USAGE5VAT");
    const QString stored = columnText(order, "P_USAGE1") + columnText(order, "P_USAGE2") + columnText(order, "P_USAGE3") +
                           columnText(order, "P_USAGE4");
    // The box is not stored as such but derived: it is ticked when the four usage columns contain
    // the order's VAT sentence. The empty check is needed because an empty string is found in any
    // text.
    UsageAddVatCB->setChecked(!sentence.isEmpty() && stored.contains(sentence));
    BudgetPaymentCB->setChecked(order.fieldByName(QStringLiteral("P_BUDGET")).asInteger() > 0);
    // The counts are kept beside the boxes, which show only whether they are above zero; markCount
    // needs them to save the original number.
    m_loadedPrinted = order.fieldByName(QStringLiteral("P_IS_PRINTED")).asInteger();
    m_loadedExported = order.fieldByName(QStringLiteral("P_IS_EXPORTED")).asInteger();
    PrintedCB->setChecked(m_loadedPrinted > 0);
    ExportedCB->setChecked(m_loadedExported > 0);
    NotesMemo->setPlainText(columnText(order, "P_NOTES"));
    // The change time and the key are handed to saveRecord when the order is saved.
    LoadedChangeTime = order.fieldByName(QStringLiteral("P_CHNG_DDATE")).value();
    SavedKey = order.fieldByName(QStringLiteral("P_KEY_ID")).asInteger();
    BuildVatSentence();
}

// A date that cannot be parsed clears the words, and ValidatePDraft then reports both fields.
void TPDraftForm::DateToWords()
{
    const std::optional<QDate> date = text::tryStrToDate(DateEdit->text().trimmed());
    DateWordsEdit->setText(date ? DateByWordsUkr(*date) : QString());
}

// Extracts the VAT contained in a gross total at the own firm's whole-percent rate. Money's raw
// value counts ten-thousandths: at 20 percent a total of 100.00 is raw 1000000, times 20 and
// divided by 120 × 100 gives 1666.67, rounded to 1667 cents, that is 16.67. The 128-bit product
// cannot overflow as a 64-bit one could.
QString TPDraftForm::VatFromGross(const QString& totalText) const
{
    const std::optional<types::Money> total = amount(totalText);
    const dataset::DataSet& ownFirm = *m_module.MyFirmQuery;
    const int rate = ownFirm.isActive() && !ownFirm.isEmpty()
                         ? ownFirm.fieldByName(QStringLiteral("M_VAT_VAL")).asInteger()
                         : 0;
    // A missing total gives zero VAT, and a rate of -100 is caught because it would make the
    // divisor zero. Without an own firm record the rate is 0, so the result is zero as well.
    if (!total || rate + 100 == 0)
        return twoDecimals(types::Money());
    // Total × R / (R + 100), formed exactly and rounded once to cents.
    const std::int64_t cents = types::divideHalfEven(__int128(total->raw()) * rate, __int128(rate + 100) * 100);
    // One cent is 100 raw units, so 1667 cents become raw 166700.
    return twoDecimals(types::Money::fromRaw(cents * 100));
}

// Brings the total into normal form and then updates what depends on it: the VAT in plus-VAT mode,
// the sum in words and, through VATValueEditExit, the VAT sentence. If the text cannot be
// normalised, all of these stay as they were.
void TPDraftForm::TotalEditExit()
{
    QString normal;
    if (!TDBDataModule::NormalizeSumText(TotalEdit, normal))
        return;
    TotalEdit->setText(normal);
    if (rbPlusVAT->isChecked())
        VATValueEdit->setText(VatFromGross(normal));
    // The words are built from a text with a dot as the separator, whatever the locale uses in the
    // field.
    TotalWordsEdit->setText(SumByWordsUkr(QString(normal).replace(text::Locale::current().decimalSeparator, u'.'),
                                          OwnCurrency, m_module.FullCurrency));
    VATValueEditExit();
}

// The sentence is rebuilt even if the VAT text could not be normalised.
void TPDraftForm::VATValueEditExit()
{
    QString normal;
    if (TDBDataModule::NormalizeSumText(VATValueEdit, normal))
        VATValueEdit->setText(normal);
    BuildVatSentence();
}

// A VAT sum already typed is respected; it is calculated from the total only when the field is
// blank, unreadable or zero.
void TPDraftForm::rbPlusVATClick()
{
    const std::optional<types::Money> vat = amount(VATValueEdit->text());
    if (!vat || vat->raw() == 0)
        VATValueEdit->setText(VatFromGross(TotalEdit->text()));
    VATValueEditExit();
}

void TPDraftForm::rbMinusVATClick()
{
    // The zero is spelled with the locale's separator, so that amount can read it back when the
    // order is saved.
    VATValueEdit->setText(QStringLiteral("0") + text::Locale::current().decimalSeparator + QStringLiteral("00"));
    BuildVatSentence();
}

// Applies the chosen template to the order. Receiver, budget mark and notes are replaced, whereas
// the usage lines are added below the text already there; the number, date and total are not taken
// from the template.
void TPDraftForm::DBLookupComboBoxTemplateCloseUp(int row)
{
    dataset::DataSet& templates = *m_module.PDraftTemplateQuery;
    if (row < 0 || !templates.locate(QStringLiteral("PT_SNAME"), db::Value(DBLookupComboBoxTemplate->itemText(row))))
        return;
    LabelTemplateName->setText(QStringLiteral("Шаблон: ") + columnText(templates, "PT_SNAME"));
    const int firm = templates.fieldByName(QStringLiteral("PT_COMP_ID")).asInteger();
    const int account = templates.fieldByName(QStringLiteral("PT_ACC_ID")).asInteger();
    ShowReceiverFirm(firm);
    ShowReceiverAccount(account);
    // An empty memo gives an empty list, because splitting an empty text would yield one blank
    // line ahead of the template's own.
    QStringList lines = UsageMemo->toPlainText().isEmpty() ? QStringList() : UsageMemo->toPlainText().split(u'\n');
    for (const char* column : {"PT_USAGE1", "PT_USAGE2", "PT_USAGE3", "PT_USAGE4"})
        lines << columnText(templates, column);
    UsageMemo->setPlainText(lines.join(u'\n'));
    BudgetPaymentCB->setChecked(templates.fieldByName(QStringLiteral("PT_BUDGET")).asInteger() > 0);
    NotesMemo->setPlainText(columnText(templates, "PT_NOTES"));
    {
        // The selection is cleared quietly so that the same template can be picked again without a
        // change signal in between.
        const QSignalBlocker quiet(DBLookupComboBoxTemplate);
        DBLookupComboBoxTemplate->setCurrentIndex(-1);
    }
    DateToWords();
    TotalEditExit();
}

// Creates the template by driving the template book's form from code without running it as a
// dialog. A blank name or a name already in use ends the command with nothing written.
void TPDraftForm::SaveAsTemplateBtnClick()
{
    QString name;
    if (!ui::InputQuery(QStringLiteral("Шаблон \"Платіжного доручення\""), QStringLiteral("Введіть назву шаблону"), name) ||
        name.isEmpty())
        return;
    TPDraftTemplateForm templates(m_module, m_host, this);
    if (m_module.PDraftTemplateQuery->locate(QStringLiteral("PT_SNAME"), db::Value(name))) {
        ui::MessageDlg(QStringLiteral("Шаблон з такою назвою вже існує.\n\rСпробуйте ще раз і введіть іншу! "),
                       ui::mtError, ui::mbOK);
        return;
    }
    templates.NewTemplateActionExecute();
    templates.SNameEdit->setText(name);
    // A template has four usage lines; missing ones are blanked and any beyond the fourth are not
    // passed on.
    const QStringList lines = WrapUsage(false);
    for (int i = 0; i < 4; ++i)
        templates.UsageEdits[size_t(i)]->setText(i < lines.size() ? lines[i] : QString());
    templates.BudgetPaymentCB->setChecked(BudgetPaymentCB->isChecked());
    templates.SetReceiver(ReceiverFirmKey(), ReceiverAccountKey());
    const bool saved = templates.SaveTemplateActionExecute();
    templates.done(ui::mrOk);
    // The book's window gave the hint bar back: it is this editor's again.
    m_host.SetHintStatusBar(PDraftStatusBar);
    if (!saved)
        return;
    // The list is read again so that the new template can be chosen at once.
    fillTemplates();
    PDraftStatusBar->showMessage(QStringLiteral("ШАБЛОН ЗАПИСАНО!"));
}

// Collects all the complaints into one message instead of stopping at the first. SavePDraft relies
// on it: after true, the date and the total are known to parse.
bool TPDraftForm::ValidatePDraft()
{
    QString message;
    // Each failure moves the focus, so the control of the last complaint is the one that ends up
    // focused.
    auto fail = [&message](QWidget* control, const QString& text) {
        message += QStringLiteral("\n") + text;
        control->setFocus();
    };
    if (!UpdateUsageCounters())
        fail(UsageMemo, QStringLiteral("Текст в призначенні платежу перевищує максимальну довжину"));
    const QStringList lines = UsageMemoLines();
    static const char* const ordinals[] = {"першого", "другого", "третього", "четвертого"};
    // Only lines that exist are measured: with two lines of text, the minimums of the third and
    // fourth are not applied.
    for (int n = 0; n < 4; ++n)
        if (n < lines.size() && lines[n].size() < m_module.UsageMin[n])
            fail(UsageMemo, QStringLiteral("Довжина %1 рядку в призначенні платежу повинна бути не менша %2 символів")
                                .arg(QString::fromUtf8(ordinals[n]))
                                .arg(m_module.UsageMin[n]));
    if (NumberEdit->text().isEmpty())
        fail(NumberEdit, QStringLiteral("Не вказаний номер документу!"));
    // An empty number fails here too if a minimum is set, so both messages can appear together.
    if (NumberEdit->text().size() < m_module.NumberMin)
        fail(NumberEdit, QStringLiteral("Номер документу повинен бути не менше %1 символів!").arg(m_module.NumberMin));
    if (DateWordsEdit->text().isEmpty())
        fail(DateWordsEdit, QStringLiteral("Не вказана дата словами документу!"));
    if (!text::tryStrToDate(DateEdit->text().trimmed()))
        fail(DateEdit, QStringLiteral("Не вказана дата документу!"));
    if (TotalWordsEdit->text().isEmpty())
        fail(TotalWordsEdit, QStringLiteral("Не вказана сума словами!"));
    if (!amount(TotalEdit->text()))
        fail(TotalEdit, QStringLiteral("Не вказана сума!"));
    if (BankEdit->text().isEmpty())
        fail(BankEdit, QStringLiteral("Не вказаний банк!"));
    if (AccountEdit->text().isEmpty())
        fail(AccountEdit, QStringLiteral("Не вказаний рахунок!"));
    if (MFOEdit->text().isEmpty())
        fail(MFOEdit, QStringLiteral("Не вказаний код МФО!"));
    if (LNameEdit->text().isEmpty())
        fail(LNameEdit, QStringLiteral("Не вказана назва фірми!"));
    if (LNameEdit->text().size() < m_module.CompNameMin)
        fail(LNameEdit, QStringLiteral("Назва фірми повинна бути не менше %1 символів!").arg(m_module.CompNameMin));
    if (CodeEdit->text().isEmpty())
        fail(CodeEdit, QStringLiteral("Не вказаний код ЄДРПОУ фірми!"));
    if (message.isEmpty())
        return true;
    ui::MessageDlg(message, ui::mtInformation, ui::mbOK);
    return false;
}

// Turns a box back into the stored count. Unticked gives 0 and a ticked box on a new order gives
// 1; on an existing order a loaded 3 stays 3, while a box ticked over a loaded 0 gives 1.
int TPDraftForm::markCount(QCheckBox* box, const char* column) const
{
    if (!box->isChecked())
        return 0;
    if (IsNew)
        return 1;
    return std::max(1, std::string_view(column) == "P_IS_PRINTED" ? m_loadedPrinted : m_loadedExported);
}

// Returns true only when the record has been written; on a failed check or save the form keeps its
// state, so the user can correct it and try again.
bool TPDraftForm::SavePDraft()
{
    if (!ValidatePDraft())
        return false;
    const QStringList stored = WrapUsage(true);
    // Both values are dereferenced without a test because ValidatePDraft has just parsed the same
    // texts.
    const QDate date = *text::tryStrToDate(DateEdit->text().trimmed());
    const types::Money total = *amount(TotalEdit->text());
    const types::Money vat = amount(VATValueEdit->text()).value_or(types::Money());
    const dataset::DataSet& ownFirm = *m_module.MyFirmQuery;

    forms::RecordSave record;
    record.table = QStringLiteral("PDRAFT");
    record.prefix = QStringLiteral("P_");
    record.columns = StoredColumns;
    record.insertOnlyColumns = {QStringLiteral("P_MY_COMP")};
    record.isNew = IsNew;
    record.key = SavedKey;
    record.loadedChangeTime = LoadedChangeTime;
    record.bind = [&](db::Statement& s) {
        // Columns absent from the prepared statement are skipped, so one list of values serves
        // both insert and update; P_MY_COMP, for one, is insert-only.
        auto set = [&s](const char* column, const db::Value& value) {
            if (s.hasParameter(QLatin1String(column)))
                s.setParameter(QLatin1String(column), value);
        };
        set("P_MY_COMP", ownFirm.fieldByName(QStringLiteral("M_KEY_ID")).value());
        set("P_DDATE", db::Value(date));
        set("P_NUMBER", db::Value(NumberEdit->text()));
        set("P_COMP_ID", db::Value(ReceiverFirmKey()));
        set("P_ACC_ID", db::Value(ReceiverAccountKey()));
        set("P_TOTAL", db::Value(total));
        set("P_DATE_WRD", db::Value(DateWordsEdit->text()));
        set("P_TOTAL_WRD", db::Value(TotalWordsEdit->text()));
        // The text is stored twice: wrapped into these four columns, and as typed in P_USAGEALL,
        // from which LoadPDraft fills the memo again. Lines that the wrapping did not produce are
        // stored empty.
        for (int n = 0; n < 4; ++n)
            set(QStringLiteral("P_USAGE%1").arg(n + 1).toLatin1().constData(), db::Value(stored.value(n)));
        set("P_USAGE5VAT", db::Value(Usage5VATEdit->text()));
        set("P_USAGEALL", db::Value(UsageMemo->toPlainText().replace(u'\n', QStringLiteral("\r\n"))));
        set("P_VAT_VAL", db::Value(vat));
        set("P_VAT_IS", db::Value(rbPlusVAT->isChecked() ? 1 : 0));
        set("P_BUDGET", db::Value(BudgetPaymentCB->isChecked() ? 1 : 0));
        set("P_IS_PRINTED", db::Value(markCount(PrintedCB, "P_IS_PRINTED")));
        set("P_IS_EXPORTED", db::Value(markCount(ExportedCB, "P_IS_EXPORTED")));
        set("P_NOTES", db::Value(NotesMemo->toPlainText()));
        set("P_MF_LNAME", db::Value(columnText(ownFirm, "M_LNAME")));
        set("P_MF_CODE", db::Value(columnText(ownFirm, "M_CODE")));
        set("P_MF_ACCOUNT", db::Value(OwnAccount));
        set("P_MF_ACCOUNT2", db::Value(OwnAccount2));
        set("P_MF_BANK", db::Value(OwnBank));
        set("P_MF_MFO", db::Value(OwnMFO));
        set("P_MF_CURRENCY", db::Value(OwnCurrency));
        set("P_F_LNAME", db::Value(LNameEdit->text()));
        set("P_F_B_CODE", db::Value(CodeEdit->text()));
        set("P_F_ACCOUNT", db::Value(AccountEdit->text()));
        set("P_F_BANK", db::Value(BankEdit->text()));
        set("P_F_MFO", db::Value(MFOEdit->text()));
    };
    const forms::SaveResult result = forms::saveRecord(m_module, m_host, record);
    if (!result.saved())
        return false;
    // From here the form stands for the stored row: with the new key and change time, another save
    // updates that row instead of inserting a second one.
    Saved = true;
    SavedKey = result.key;
    LoadedChangeTime = result.changeTime;
    IsNew = false;
    // IsNew is already false here, so a mark ticked on a new order, whose loaded count is 0,
    // becomes 1, the same count that was just written.
    m_loadedPrinted = markCount(PrintedCB, "P_IS_PRINTED");
    m_loadedExported = markCount(ExportedCB, "P_IS_EXPORTED");
    return true;
}

// Describes the whole form as a list of name and value texts. With Snapshot true it remembers the
// list and returns false; otherwise it reports whether the current list differs. An edit changed
// and then changed back therefore does not count as modified.
bool TPDraftForm::IsModified(bool Snapshot)
{
    QStringList values;
    // Edits without an object name are left out, so a field that should count as part of the order
    // needs a name.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        if (!edit->objectName().isEmpty())
            values << edit->objectName() + QStringLiteral("=\"") + edit->text() + u'"';
    for (QPlainTextEdit* memo : findChildren<QPlainTextEdit*>())
        values << memo->objectName() + QStringLiteral("=\"") + memo->toPlainText() + u'"';
    // The marks, the VAT mode and the own account are the order's too.
    for (QCheckBox* box : {BudgetPaymentCB, PrintedCB, ExportedCB, UsageAddVatCB})
        values << box->objectName() + (box->isChecked() ? QStringLiteral("=1") : QStringLiteral("=0"));
    values << QStringLiteral("rbPlusVAT=%1").arg(rbPlusVAT->isChecked());
    values << QStringLiteral("MyAccountsCB=%1").arg(MyAccountsCB->currentIndex());
    if (Snapshot) {
        m_snapshot = values;
        return false;
    }
    return values != m_snapshot;
}

void TPDraftForm::CloseWithSaveBtnClick()
{
    if (SavePDraft())
        done(ui::mrOk);
}

void TPDraftForm::CloseWithoutSaveBtnClick() { done(ui::mrCancel); }

void TPDraftForm::BitBtn1Click() { openHelpTopic(QStringLiteral("PDraftForm")); }

// Closing by Esc or the window's own button also arrives here, since QDialog::reject calls done.
// The m_closed test keeps FormClose from running twice.
void TPDraftForm::done(int result)
{
    if (m_closed)
        return;
    // Only a result other than mrOk leads to the question: CloseWithSaveBtnClick passes mrOk after
    // a successful save, so nothing is left to ask. If the question forbids closing, the form
    // stays open.
    if (result != ui::mrOk && IsModified(false)) {
        if (!forms::mayCloseModified([this] { return SavePDraft(); }, result))
            return;
    }
    FormClose();
    setResult(result);
    QDialog::done(result);
}

// Sets m_closed first, which also tells the destructor that the hint bar has been given back.
void TPDraftForm::FormClose()
{
    m_closed = true;
    m_host.SetHintStatusBar(nullptr);
    if (m_module.FirmBankQuery->isActive())
        m_module.FirmBankQuery->close();
    // The journal is reopened only after a save, so cancelling leaves it untouched; its cursor is
    // then placed on the saved order, new or edited.
    if (Saved)
        m_module.ReopenAndLocate(QStringLiteral("P_KEY_ID"), SavedKey, m_module.PDraftQuery);
}
