// The tax invoice editor's controls and their layout: the shared pieces and the correction group.
#include "documents/controlnaming.h"
#include "documents/nalogform.h"

#include "platform/ui/dbtext.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using documents::addCaptioned;
using documents::bound;
using documents::named;

// Stacks the window from top to bottom: firm row, rates with the side group, lines, lower part.
// The own-firm group and the correction group sit in the same row with equal stretch; one of them
// is meant to be hidden at a time, and setCorrectionMode swaps them.
void TNalogForm::buildForm()
{
    setMinimumSize(625, 400);
    resize(820, 600);
    auto* root = new QVBoxLayout(this);
    root->addLayout(BuildFirmRow());

    // The rates, the VAT-payer mark, and the own firm or the corrected invoice.
    auto* middle = new QHBoxLayout;
    middle->addLayout(BuildTaxRates());
    middle->addWidget(BuildOwnFirm(), 1);
    middle->addWidget(buildCorrectionGroup(), 1);
    root->addLayout(middle);

    root->addWidget(BuildLinesPanel(), 3);

    auto* further = new QGridLayout(new QWidget);
    AddPaymentRows(further);
    // The row index is fixed here, so it must stay clear of the rows that AddPaymentRows fills.
    AddMasterRow(further, 3, QStringLiteral("На основі"));
    BuildLowerPart(root, further);
    ParamsPageControl->setMaximumHeight(160);
}

// The texts are bound to the N_K_ columns that MakeCorrection fills, so they follow the header
// without any code here. The group starts hidden because an ordinary invoice has nothing to show
// in it. It is created without a parent and gets one when buildForm's layout takes it in.
QWidget* TNalogForm::buildCorrectionGroup()
{
    KoregGB = named(new QGroupBox(QStringLiteral("Корегування до податкової накладної")), "KoregGB");
    auto* corrected = new QGridLayout(KoregGB);
    KOrderDBText = bound(new ui::DBText, "KOrderDBText", _DocDS, "N_K_ORDER_TEXT");
    KDateDBText = bound(new ui::DBText, "KDateDBText", _DocDS, "N_K_DATE");
    KTotalDBText = bound(new ui::DBText, "KTotalDBText", _DocDS, "N_K_TOTAL");
    KVatDBText = bound(new ui::DBText, "KVatDBText", _DocDS, "N_K_VAT");
    LocateMasterNalogBtn = named(new QPushButton(QStringLiteral("Перейти до податкової")), "LocateMasterNalogBtn");
    addCaptioned(corrected, 0, QStringLiteral("Накладна:"), KOrderDBText);
    addCaptioned(corrected, 1, QStringLiteral("Дата оплати:"), KDateDBText);
    addCaptioned(corrected, 2, QStringLiteral("Сума накладної:"), KTotalDBText);
    addCaptioned(corrected, 3, QStringLiteral("ПДВ накладної:"), KVatDBText);
    corrected->addWidget(LocateMasterNalogBtn, 4, 1, Qt::AlignLeft);
    corrected->setColumnStretch(1, 1);
    KoregGB->hide();
    return KoregGB;
}
