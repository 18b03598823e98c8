// The own-firm card: loading, edit mode, defaults, the checks on leaving a control, validation.
#include "refbooks/myfirmform.h"

#include "common/checks.h"
#include "data/dbdatamodule.h"
#include "data/defaulttemplates.h"
#include "data/mainformaccess.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/controltext.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/exitwatcher.h"
#include "platform/ui/messages.h"
#include "refbooks/firmaccountrules.h"
#include "refbooks/myfirmrules.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

using namespace refbooks;

namespace {
// The length limit, in characters, for the rate, course and last-number edits.
constexpr int NumberEditLength = 12;
// The mark NumPDraftCBExit looks for in a number format, and the text it fills in when the format
// is left blank.
const QString NumberMark = QStringLiteral("_номер_");
}

// The limits of text edits come from the firm query's columns, so the query is opened if needed.
// The numeric edits are in the map too and get NumberEditLength afterwards; in the other order the
// column limits would replace it.
void TMyFirmForm::SetEditLimits()
{
    dataset::QueryDataSet* firms = dataModule().MyFirmQuery;
    if (!firms->isActive())
        firms->open();
    m_columns.setMaxLengths(*firms);
    for (QLineEdit* e : {KursEdit, VATEdit, NREdit})
        e->setMaxLength(NumberEditLength);
    for (const auto& counter : m_counters)
        counter.first->setMaxLength(NumberEditLength);
}

// There is no separate mode flag: SetEditMode changes the read-only state of this edit along with
// the others, and it stands for the whole card.
bool TMyFirmForm::isEditing() const { return !SNameEdit->isReadOnly(); }

// Switches the whole form between viewing and editing. Contents must be in place before a call
// with Editing true, because the snapshot for closeBook is taken here and anything set later
// counts as a change by the user.
void TMyFirmForm::SetEditMode(bool Editing, bool Clear)
{
    const QColor background = palette().color(Editing ? QPalette::Base : QPalette::Button);
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        // An editable combo holds a line edit of its own, which findChildren returns as well. It
        // is skipped here because the combo loop below handles it through its owner.
        if (qobject_cast<QComboBox*>(e->parentWidget()))
            continue;
        QPalette p = e->palette();
        p.setColor(QPalette::Base, background);
        e->setPalette(p);
        e->setReadOnly(!Editing);
        if (Clear)
            e->clear();
    }
    for (QComboBox* c : findChildren<QComboBox*>()) {
        QPalette p = c->palette();
        p.setColor(QPalette::Base, background);
        c->setPalette(p);
        c->setEnabled(Editing);
        // A combo without items gets -1, since index 0 would not exist.
        if (Clear)
            c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    }
    // Both lists are locked while the card is edited. Scrolling the firm list would run
    // LoadMyFirmRecord and overwrite the typed values.
    MyFirmDBGrid->setEnabled(!Editing);
    TemplatesDBGrid->setEnabled(!Editing);
    if (Editing)
        m_editStart = cardSnapshot();
    UpdateActions();
}

// Runs after each scroll of the firm query through the installed hook. It fills or clears the
// card, notes the row's change date and the counter texts as loaded, in m_counters order, and then
// reopens the template list for the firm now current.
void TMyFirmForm::LoadMyFirmRecord()
{
    TDBDataModule& m = dataModule();
    dataset::QueryDataSet* firms = m.MyFirmQuery;
    if (firms->isActive() && !firms->isEmpty()) {
        m_columns.load(*firms);
        LoadedChangeDate = firms->fieldByName(QStringLiteral("M_CHNG_DDATE")).value();
    } else {
        m_columns.clear();
        LoadedChangeDate = db::Value();
    }
    m_loadedCounters.clear();
    for (const auto& counter : m_counters)
        m_loadedCounters << counter.first->text();
    m.ReopenDataSet(true, m.FilesPrQuery);
}

// Collects the texts in map order, so two snapshots can be compared element by element. Controls
// outside m_columns do not take part.
QStringList TMyFirmForm::cardSnapshot() const
{
    QStringList texts;
    for (const forms::MappedColumn& c : m_columns.columns())
        texts << ui::controlText(c.control);
    return texts;
}

// Fills only what is empty, so values already on the card survive, with one exception:
// VatRateCBCloseUp sets the VAT rate from the selected code afterwards. With code "01" an empty
// VATEdit first becomes 20 and then 0.
void TMyFirmForm::FillNewFirmDefaults()
{
    for (const auto& counter : m_counters)
        if (counter.first->text().trimmed().isEmpty())
            counter.first->setText(QStringLiteral("1"));
    for (QComboBox* c : {NumPDraftCB, NumDogCB, NumSchetCB, NumRashodCB, NumNalogCB, NumVypiskaCB, NumActCB})
        if (c->currentText().trimmed().isEmpty())
            c->setEditText(c->itemText(0));
    for (QComboBox* c : {CurrCB[0], CurrCB[1], CurrCB[2], VatRateCB})
        if (c->currentIndex() < 0)
            c->setCurrentIndex(0);
    if (VATEdit->text().isEmpty())
        VATEdit->setText(QStringLiteral("20"));
    if (NREdit->text().isEmpty())
        NREdit->setText(QStringLiteral("0"));
    VatRateCBCloseUp();
    if (DocsDirEdit->text().isEmpty())
        DocsDirEdit->setText(dataModule().MainForm().DataDir() + QStringLiteral("Docs/"));
}

// Code "+" sets the rate to 20 and moves focus to the rate so it can be corrected; any other
// selected code sets 0. With nothing selected the rate stays as it is.
void TMyFirmForm::VatRateCBCloseUp()
{
    if (VatRateCB->currentText() == QStringLiteral("+")) {
        VATEdit->setText(QStringLiteral("20"));
        PageControl1->setCurrentWidget(TabSheetMain);
        VATEdit->setFocus();
    } else if (VatRateCB->currentIndex() >= 0) {
        VATEdit->setText(QStringLiteral("0"));
    }
}

// Picks the folder by the two tax rates. If either text is no number, or no set is returned for
// the pair, the folder on the card stays unchanged.
void TMyFirmForm::ChooseTemplateFolder()
{
    const auto vat = cardNumber(VATEdit->text());
    const auto adTax = cardNumber(NREdit->text());
    if (!vat || !adTax)
        return;
    if (const auto set = data::templateSetFolder(*vat, *adTax))
        TemplatesDirEdit->setText(dataModule().MainForm().DataDir() + *set);
}

void TMyFirmForm::connectLeavingChecks()
{
    ui::onExit(SNameEdit, [this] { SNameEditExit(); });
    ui::onExit(CodeEdit, [this] { CodeEditExit(); });
    for (int i = 0; i < 3; ++i) {
        ui::onExit(AccountEdit[i], [this, i] { AccountEditExit(i); });
        ui::onExit(MFOEdit[i], [this, i] { MFOEditExit(i); });
    }
    ui::onExit(NumPDraftCB, [this] { NumPDraftCBExit(); });
    ui::onExit(TaxesGB, [this] { TaxesGBExit(); });
    // Entering the tax group is detected through the application's focus changes, since focus
    // lands on a child of the group. Moving between two children is not an entry, and m_inTaxes
    // blocks a second one until TaxesGBExit clears it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const bool inside = now && TaxesGB->isAncestorOf(now);
        if (inside && !(old && TaxesGB->isAncestorOf(old)) && !m_inTaxes) {
            m_inTaxes = true;
            TaxesGBEnter();
        }
    });
}

// Offers the short name as the full name, but only while editing and only if the full name is
// still empty.
void TMyFirmForm::SNameEditExit()
{
    if (isEditing() && !SNameEdit->text().isEmpty() && LNameEdit->text().isEmpty())
        LNameEdit->setText(SNameEdit->text());
}

void TMyFirmForm::CodeEditExit()
{
    if (!dataModule().TestCodes || CheckCompanyCode(CodeEdit->text()))
        return;
    if (ui::MessageDlg(QStringLiteral("Ви ввели невірний код підприємства! Певернутись для виправлення?\n\r  "),
                       ui::mtWarning, ui::mbYesNo) == ui::mrYes)
        CodeEdit->setFocus();
}

// Here the check is called as not strict and can only warn: the user may leave the account as
// typed. strictChecksPass decides again with the module's strict setting. An empty inner account
// is then filled if one can be derived from the account.
void TMyFirmForm::AccountEditExit(int page)
{
    const QString account = AccountEdit[page]->text();
    if (checkAccount(dataModule().TestAccounts, false, MFOEdit[page]->text(), account) != AccountCheck::Passed &&
        ui::MessageDlg(QStringLiteral("Ви ввели невірний розрахунковий рахунок (або МФО)! Певернутись для "
                                      "виправлення?\n\r  "),
                       ui::mtWarning, ui::mbYesNo) == ui::mrYes)
        AccountEdit[page]->setFocus();
    if (InnerAccountEdit[page]->text().isEmpty())
        if (const auto inner = innerAccountFor(account))
            InnerAccountEdit[page]->setText(*inner);
}

void TMyFirmForm::MFOEditExit(int page)
{
    // Nothing to look up: the bank the registry happens to stand on is no bank of this account.
    if (MFOEdit[page]->text().trimmed().isEmpty())
        return;
    TDBDataModule& m = dataModule();
    if (m.LocateBankByMFO(MFOEdit[page]->text()) == TDBDataModule::BankLookup::Found) {
        // The lookup leaves BanksQuery on the bank it found, so the name is read from the current
        // row.
        BankEdit[page]->setText(m.BanksQuery->fieldByName(QStringLiteral("B_NAME")).asString());
        return;
    }
    ui::MessageDlg(QStringLiteral("МФО невірний. Не міститься в базі банків !"), ui::mtError, ui::mbOK);
    // The typed MFO is cleared only if the bank list is open and has rows. With no banks to
    // compare against, the text stays.
    if (m.BanksQuery->isActive() && !m.BanksQuery->isEmpty())
        MFOEdit[page]->clear();
}

// A blank format becomes _номер_ without a question. A text without that mark, such as "A-1",
// would give each document the same number, so the user is asked, but may keep it.
void TMyFirmForm::NumPDraftCBExit()
{
    const QString text = NumPDraftCB->currentText();
    if (text.trimmed().isEmpty()) {
        NumPDraftCB->setEditText(NumberMark);
        return;
    }
    if (text.contains(NumberMark))
        return;
    if (ui::MessageDlg(QStringLiteral("Формат поля не містить послідовного номеру документу: _номер_\r\nБез нього "
                                      "номери не будуть змінюватись, а завжди буде текст: ") +
                           text + QStringLiteral("\r\n") + QStringLiteral("Повернутись для виправлення?"),
                       ui::mtWarning, ui::mbYesNo) == ui::mrYes)
        NumPDraftCB->setFocus();
}

// A text that is no number decides nothing: the save refuses it and the state before it stands.
void TMyFirmForm::TaxesGBEnter()
{
    const auto vat = cardNumber(VATEdit->text());
    const auto adTax = cardNumber(NREdit->text());
    if (!vat || !adTax)
        return;
    VatWasSet = *vat != 0;
    AdTaxWasSet = *adTax != 0;
}

void TMyFirmForm::TaxesGBExit()
{
    m_inTaxes = false;
    const auto vat = cardNumber(VATEdit->text());
    const auto adTax = cardNumber(NREdit->text());
    if (!vat || !adTax)
        return;
    // Only zero against non-zero matters. A change from 20 to 7 asks nothing, while 20 to 0 offers
    // to change the template folder. The new state is stored before the question, so declining
    // does not bring it up again for the same rates.
    const bool vatSet = *vat != 0;
    const bool adTaxSet = *adTax != 0;
    if (vatSet == VatWasSet && adTaxSet == AdTaxWasSet)
        return;
    VatWasSet = vatSet;
    AdTaxWasSet = adTaxSet;
    if (ui::MessageBox(this,
                       QStringLiteral("Ви змінили тип підприємства по податкам, \n\rтому потрібно відповідно змінити "
                                      "систему шаблонів. \n\rЗробити це автоматично ?"),
                       QStringLiteral("Повідомлення"), ui::MB_OKCANCEL | ui::MB_ICONQUESTION) == ui::IDOK)
        ChooseTemplateFolder();
}

// The dialog works on a copy of the text, and the edit is set only if the folder differs. It is
// given the database's folder as its starting directory.
void TMyFirmForm::pickFolder(QLineEdit* edit, const QString& caption)
{
    if (!isEditing())
        return;
    QString folder = edit->text();
    TDBDataModule::SelectFolder(caption, QFileInfo(dataModule().MainForm().DatabasePath()).absolutePath(), folder);
    if (folder != edit->text())
        edit->setText(folder);
}

void TMyFirmForm::focusOnPage(QWidget* control)
{
    PageControl1->setCurrentWidget(TabSheetMain);
    // A control on a hidden tab cannot take focus, so the tab that contains it is brought forward
    // first, in whichever of the two inner tab sets holds it.
    for (QTabWidget* pages : {AccountsPages, NumbersPages})
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(control))
                pages->setCurrentIndex(i);
    control->setFocus();
}

bool TMyFirmForm::ValidateMyFirmCard()
{
    bool valid = true;
    const auto require = [&](QLineEdit* e) {
        if (e->text().isEmpty()) {
            focusOnPage(e);
            valid = false;
        }
    };
    // Each empty field moves the focus, so the last one wins. The list therefore runs from the
    // bottom of the card to the top: with LNameEdit and BankEdit[0] both empty, the focus ends on
    // LNameEdit.
    for (QLineEdit* e : {VATEdit, LastPDraftEdit, LastDogEdit, LastSchetEdit, LastNalogEdit, LastRashodEdit,
                         LastVypiskaEdit, LastActEdit, AccountEdit[0], BankEdit[0], MFOEdit[0], CodeEdit, LNameEdit,
                         SNameEdit})
        require(e);
    // Accounts 2 and 3 are optional, but a filled one needs its bank and MFO. Page 2 comes before
    // page 1, so the lower account number keeps the focus.
    for (int page : {2, 1})
        if (!AccountEdit[page]->text().trimmed().isEmpty()) {
            require(BankEdit[page]);
            require(MFOEdit[page]);
        }
    // Account 1 must be filled before the others. This case has its own message and returns at
    // once, so the general one is not shown as well.
    if (AccountEdit[0]->text().trimmed().isEmpty() &&
        (!AccountEdit[1]->text().trimmed().isEmpty() || !AccountEdit[2]->text().trimmed().isEmpty())) {
        focusOnPage(AccountEdit[0]);
        ui::MessageDlg(QStringLiteral("Спочатку заповніть \"Рахунок 1\""), ui::mtError, ui::mbOK);
        return false;
    }
    if (!valid)
        ui::MessageDlg(QStringLiteral("Не всі поля заповнені!"), ui::mtError, ui::mbOK);
    return valid;
}

bool TMyFirmForm::cardNumbersValid()
{
    std::vector<std::pair<QLineEdit*, QString>> numbers{
        {VATEdit, QStringLiteral("ПДВ")}, {NREdit, QStringLiteral("ПзР")}, {KursEdit, QStringLiteral("Курс")}};
    // Matched to m_counters by position, so the order must be the same as in buildRequisites.
    const char* counterLabels[] = {"Останнє плат. доруч", "Останній договір", "Останній рахунок", "Остання видаткова",
                                   "Остання податкова",   "Остання виписка",  "Останній акт"};
    for (size_t i = 0; i < m_counters.size(); ++i)
        numbers.emplace_back(m_counters[i].first, QString::fromUtf8(counterLabels[i]));
    for (const auto& [e, label] : numbers) {
        const bool counter = e != VATEdit && e != NREdit && e != KursEdit;
        bool ok = cardNumber(e->text()).has_value();
        // Counters must be whole numbers that fit an int, and this result replaces the one from
        // cardNumber. "12" passes, while "12,5", an empty text and "3000000000" are refused.
        if (counter) {
            e->text().trimmed().toInt(&ok);
        }
        if (!ok) {
            ui::MessageDlg(QStringLiteral("Невірне число в полі \"") + label + QStringLiteral("\"!"), ui::mtError,
                           ui::mbOK);
            focusOnPage(e);
            return false;
        }
    }
    return true;
}

// The module's settings decide how hard these checks are: a wrong company code stops the save only
// if both code flags are set. Empty accounts are skipped, and an account stops the save only with
// the result Refused. The first failure shows its message, takes the focus and ends the check.
bool TMyFirmForm::strictChecksPass()
{
    TDBDataModule& m = dataModule();
    if (m.TestCodes && m.TestCodesStrict && !CheckCompanyCode(CodeEdit->text())) {
        ui::MessageDlg(QStringLiteral("Невірний код ЄДРПОУ!"), ui::mtError, ui::mbOK);
        focusOnPage(CodeEdit);
        return false;
    }
    for (int page = 0; page < 3; ++page) {
        if (AccountEdit[page]->text().trimmed().isEmpty())
            continue;
        if (checkAccount(m.TestAccounts, m.TestAccountsStrict, MFOEdit[page]->text(), AccountEdit[page]->text()) ==
            AccountCheck::Refused) {
            ui::MessageDlg(QStringLiteral("Невірний рахунок або МФО!"), ui::mtError, ui::mbOK);
            focusOnPage(AccountEdit[page]);
            return false;
        }
    }
    return true;
}
