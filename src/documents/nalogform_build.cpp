// The tax invoice editor's controls and their layout.
#include "documents/controlnaming.h"
#include "documents/nalogform.h"

#include "platform/dataset/datasource.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcheckbox.h"
#include "platform/ui/dbcombobox.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dbmemo.h"
#include "platform/ui/dbtext.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/hint.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

using documents::bound;
using documents::caption;
using documents::named;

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
    AddMasterRow(further, 3, QStringLiteral("На основі"));
    BuildLowerPart(root, further);
    ParamsPageControl->setMaximumHeight(160);
}

QWidget* TNalogForm::buildCorrectionGroup()
{
    KoregGB = named(new QGroupBox(QStringLiteral("Корегування до податкової накладної")), "KoregGB");
    auto* corrected = new QGridLayout(KoregGB);
    KOrderDBText = bound(new ui::DBText, "KOrderDBText", _DocDS, "N_K_ORDER_TEXT");
    KDateDBText = bound(new ui::DBText, "KDateDBText", _DocDS, "N_K_DATE");
    KTotalDBText = bound(new ui::DBText, "KTotalDBText", _DocDS, "N_K_TOTAL");
    KVatDBText = bound(new ui::DBText, "KVatDBText", _DocDS, "N_K_VAT");
    LocateMasterNalogBtn = named(new QPushButton(QStringLiteral("Перейти до податкової")), "LocateMasterNalogBtn");
    corrected->addWidget(new QLabel(QStringLiteral("Накладна:")), 0, 0);
    corrected->addWidget(KOrderDBText, 0, 1);
    corrected->addWidget(new QLabel(QStringLiteral("Дата оплати:")), 1, 0);
    corrected->addWidget(KDateDBText, 1, 1);
    corrected->addWidget(new QLabel(QStringLiteral("Сума накладної:")), 2, 0);
    corrected->addWidget(KTotalDBText, 2, 1);
    corrected->addWidget(new QLabel(QStringLiteral("ПДВ накладної:")), 3, 0);
    corrected->addWidget(KVatDBText, 3, 1);
    corrected->addWidget(LocateMasterNalogBtn, 4, 1, Qt::AlignLeft);
    corrected->setColumnStretch(1, 1);
    KoregGB->hide();
    return KoregGB;
}
