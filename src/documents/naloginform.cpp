/*
 * Edits an incoming tax invoice by assembling the shared invoice form's pieces without a lines
 * panel. The constructor builds the controls, lets the base class set them up and then adjusts
 * what differs for a supplier's document; InitNewNalogIn fills the header of a new one.
 */
#include "documents/naloginform.h"

#include "documents/vatratecodes.h"
#include "platform/dataset/memorydataset.h"
#include "platform/os/clock.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/keypreview.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

// The adjustments come after FormCreate so that they have the last word over the state it leaves.
TNalogInForm::TNalogInForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : TaxInvoiceForm(module, host, documents::nalogInEditorKind(), documents::incomingVatRateCodes(), parent)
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
    // The layout holds the window at its size hint, so the user cannot resize it and the status
    // bar needs no grip.
    root->setSizeConstraint(QLayout::SetFixedSize);
    root->addLayout(BuildFirmRow());

    auto* middle = new QHBoxLayout;
    middle->addLayout(BuildTaxRates());
    middle->addWidget(BuildOwnFirm(), 1);
    root->addLayout(middle);

    auto* further = new QGridLayout(new QWidget);
    further->parentWidget()->setMinimumWidth(360);
    AddPaymentRows(further);
    BuildLowerPart(root, further);
    StatusBar1->setSizeGripEnabled(false);
}

void TNalogInForm::InitNewNalogIn()
{
    const QDate today = os::today();
    InitNewDefaults(QString(), today);
    Header().fieldByName(QStringLiteral("NIN_DDATE_SELL")).setAsDate(today);
}
