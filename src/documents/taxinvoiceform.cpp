/*
 * Adds the VAT and payment controls to the document editor and binds them to the header through
 * the column names of its kind. BuildTaxRates and AddPaymentRows create the controls and attach
 * their handlers. Leaving the rate code writes the matching percent into the header and
 * recalculates the totals; loading a document or leaving the firm checks the VAT-payer mark again.
 */
#include "documents/taxinvoiceform.h"

#include "data/dbdatamodule.h"
#include "documents/controlnaming.h"
#include "documents/vatratecodes.h"
#include "platform/dataset/memorydataset.h"
#include "platform/ui/dbcheckbox.h"
#include "platform/ui/dbcombobox.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/exitwatcher.h"
#include "platform/ui/messages.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace documents {

TaxInvoiceForm::TaxInvoiceForm(TDBDataModule& module, forms::Host& host, const EditorKind& kind,
                               QStringList rateCodes, QWidget* parent)
    : DocEditorForm(module, host, kind, parent), m_rateCodes(std::move(rateCodes))
{
}

QFormLayout* TaxInvoiceForm::BuildTaxRates()
{
    QFormLayout* rates = BuildRates();
    VatRateCB = bound(new ui::DBComboBox, "VatRateCB", _DocDS, Kind().column("VAT_RATE"));
    VatRateCB->addItems(m_rateCodes);
    VatRateCB->setMinimumWidth(60);
    RateQuestionBtn = named(new QPushButton(QStringLiteral("?")), "RateQuestionBtn");
    RateQuestionBtn->setMaximumWidth(28);
    auto* rateCode = new QHBoxLayout;
    rateCode->addWidget(VatRateCB);
    rateCode->addWidget(RateQuestionBtn);
    rateCode->addStretch();
    rates->addRow(caption(QStringLiteral("Ставка"), VatRateCB), rateCode);
    DBCheckBoxVAT_Payer = bound(new ui::DBCheckBox(QStringLiteral("Платник ПДВ")), "DBCheckBoxVAT_Payer", _DocDS,
                                Kind().column("VAT_PAYER"));
    rates->addRow(DBCheckBoxVAT_Payer);
    // Handled on leaving the box, not on each change, so the percent and the totals follow only
    // the code the user settles on.
    connect(VatRateCB, &ui::DBComboBox::exited, this, ui::guard([this] { VatRateCBExit(); }));
    connect(RateQuestionBtn, &QPushButton::clicked, this, ui::guard([this](bool) { RateQuestionBtnClick(); }));
    // FirmsLookupCB must already exist at this point, since the watcher is attached to it.
    ui::onExit(FirmsLookupCB, [this] { FirmsLookupCBExit(); });
    return rates;
}

void TaxInvoiceForm::AddPaymentRows(QGridLayout* further)
{
    OrderDBEdit = bound(new ui::DBEdit, "OrderDBEdit", _DocDS, Kind().column("ORDER_TEXT"));
    FormOfPaymentDBComboBox = bound(new ui::DBComboBox, "FormOfPaymentDBComboBox", _DocDS, Kind().column("TERMS"));
    // The four items are suggestions: the box is editable, so another form of payment can be typed
    // in.
    FormOfPaymentDBComboBox->setEditable(true);
    FormOfPaymentDBComboBox->addItems({QStringLiteral("Оплата з р/р"), QStringLiteral("Бартер"),
                                       QStringLiteral("Готівка"), QStringLiteral("Чек")});
    DateSellDBE = bound(new ui::DBPickEdit, "DateSellDBE", _DocDS, Kind().column("DDATE_SELL"));
    addCaptioned(further, 0, QStringLiteral("Замовленн&я"), OrderDBEdit, 2);
    addCaptioned(further, 1, QStringLiteral("Форма ро&зр."), FormOfPaymentDBComboBox, 2);
    addCaptioned(further, 2, QStringLiteral("Відгрузка:"), DateSellDBE);
    // The lambda keeps its own copy of the bytes, because DatePickClick is given a raw pointer
    // long after this method has returned. Capturing only constData() would leave that pointer
    // dangling.
    const QByteArray dateColumn = Kind().column("DDATE_SELL").toLatin1();
    connect(DateSellDBE, &ui::DBPickEdit::pickRequested, this,
            ui::guard([this, dateColumn] { DatePickClick(dateColumn.constData()); }));
}

void TaxInvoiceForm::LoadDoc()
{
    // The base class loads first, so that the mark is checked for the firm of the document being
    // opened and not the one before it.
    DocEditorForm::LoadDoc();
    CheckVatPayer();
}

// If DefaultVatPercent is 20, "+" writes 20 to VAT_VAL and "02" writes 0, while "+6" gives no
// percent and leaves the field alone. The totals are recalculated in all three cases.
void TaxInvoiceForm::VatRateCBExit()
{
    dataset::MemoryDataSet& header = Header();
    const std::optional<types::Money> percent = vatPercentOfRateCode(
        header.fieldByName(Kind().column("VAT_RATE")).asString(), types::Money::fromDouble(Module().DefaultVatPercent));
    if (percent) {
        // The header must be in edit mode before its field is written.
        header.edit();
        header.fieldByName(Kind().column("VAT_VAL")).setAsMoney(*percent);
    }
    CalcTotals();
}

// Explains just the codes this editor was constructed with.
void TaxInvoiceForm::RateQuestionBtnClick() { ui::ShowMessage(vatRateCodesHelp(m_rateCodes)); }

void TaxInvoiceForm::FirmsLookupCBExit() { CheckVatPayer(); }

} // namespace documents
