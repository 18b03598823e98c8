#include "documents/naloginform.h"

#include "data/dbdatamodule.h"
#include "documents/controlnaming.h"
#include "documents/vatratecodes.h"
#include "platform/dataset/memorydataset.h"
#include "platform/os/clock.h"
#include "platform/ui/dbcheckbox.h"
#include "platform/ui/dbcombobox.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/exitwatcher.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/messages.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

using documents::addCaptioned;
using documents::bound;
using documents::caption;
using documents::named;

TNalogInForm::TNalogInForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : DocEditorForm(module, host, documents::nalogInEditorKind(), parent)
{
    setObjectName(QStringLiteral("NalogInForm"));
    buildForm();
    FormCreate();
    // The supplier's rates are typed whatever the own firm charges.
    VATDBE->setEnabled(true);
    NRDBE->setEnabled(true);
    // Enter means nothing here.
    Keys().setEnterMovesFocus(false);
}

void TNalogInForm::buildForm()
{
    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetFixedSize);
    root->addLayout(BuildFirmRow());

    // The rates with the rate code and the VAT-payer mark, and the own firm.
    auto* middle = new QHBoxLayout;
    QFormLayout* rates = BuildRates();
    VatRateCB = bound(new ui::DBComboBox, "VatRateCB", _DocDS, "NIN_VAT_RATE");
    VatRateCB->addItems(documents::incomingVatRateCodes());
    RateQuestionBtn = named(new QPushButton(QStringLiteral("?")), "RateQuestionBtn");
    RateQuestionBtn->setMaximumWidth(30);
    auto* rateCode = new QHBoxLayout;
    rateCode->addWidget(VatRateCB);
    rateCode->addWidget(RateQuestionBtn);
    rates->addRow(caption(QStringLiteral("Ставка"), VatRateCB), rateCode);
    DBCheckBoxVAT_Payer = bound(new ui::DBCheckBox(QStringLiteral("Платник ПДВ")), "DBCheckBoxVAT_Payer", _DocDS,
                                "NIN_VAT_PAYER");
    rates->addRow(DBCheckBoxVAT_Payer);
    middle->addLayout(rates);
    middle->addWidget(BuildOwnFirm(), 1);
    root->addLayout(middle);

    // The order, the form of payment and the date of shipment; the sums.
    auto* further = new QGridLayout(new QWidget);
    further->parentWidget()->setMinimumWidth(360);
    OrderDBEdit = bound(new ui::DBEdit, "OrderDBEdit", _DocDS, "NIN_ORDER_TEXT");
    FormOfPaymentDBComboBox = bound(new ui::DBComboBox, "FormOfPaymentDBComboBox", _DocDS, "NIN_TERMS");
    FormOfPaymentDBComboBox->setEditable(true);
    FormOfPaymentDBComboBox->addItems({QStringLiteral("Оплата з р/р"), QStringLiteral("Бартер"),
                                       QStringLiteral("Готівка"), QStringLiteral("Чек")});
    DateSellDBE = bound(new ui::DBPickEdit, "DateSellDBE", _DocDS, "NIN_DDATE_SELL");
    addCaptioned(further, 0, QStringLiteral("Замовленн&я"), OrderDBEdit);
    addCaptioned(further, 1, QStringLiteral("Форма ро&зр."), FormOfPaymentDBComboBox);
    addCaptioned(further, 2, QStringLiteral("Відгрузка:"), DateSellDBE);
    BuildLowerPart(root, further);
    StatusBar1->setSizeGripEnabled(false);

    connect(DateSellDBE, &ui::DBPickEdit::pickRequested, this,
            ui::guard([this] { DatePickClick("NIN_DDATE_SELL"); }));
    connect(VatRateCB, &ui::DBComboBox::exited, this, ui::guard([this] { VatRateCBExit(); }));
    connect(RateQuestionBtn, &QPushButton::clicked, this, ui::guard([this](bool) { RateQuestionBtnClick(); }));
    ui::onExit(FirmsLookupCB, [this] { FirmsLookupCBExit(); });
}

void TNalogInForm::InitNewNalogIn()
{
    const QDate today = os::today();
    InitNewDefaults(QString(), today);
    Header().fieldByName(QStringLiteral("NIN_DDATE_SELL")).setAsDate(today);
}

void TNalogInForm::LoadDoc()
{
    DocEditorForm::LoadDoc();
    CheckVatPayer();
}

void TNalogInForm::VatRateCBExit()
{
    dataset::MemoryDataSet& header = Header();
    const std::optional<types::Money> percent = documents::vatPercentOfRateCode(
        header.fieldByName(QStringLiteral("NIN_VAT_RATE")).asString(), types::Money::fromDouble(Module().DefaultVatPercent));
    if (percent) {
        header.edit();
        header.fieldByName(QStringLiteral("NIN_VAT_VAL")).setAsMoney(*percent);
    }
    CalcTotals();
}

void TNalogInForm::RateQuestionBtnClick()
{
    ui::ShowMessage(documents::vatRateCodesHelp(documents::incomingVatRateCodes()));
}

void TNalogInForm::FirmsLookupCBExit() { CheckVatPayer(); }
