/*
 * Builds the waybill editor on top of DocEditorForm and fills the defaults of a new waybill. The
 * base class supplies the shared parts through its Build and Add methods; this class places them
 * and adds the power of attorney, terms and order fields, bound to columns of the header row
 * through _DocDS. Edits therefore go to the dataset behind _DocDS and not to members of this form.
 */
#include "documents/rashodform.h"

#include "documents/controlnaming.h"
#include "forms/host.h"
#include "platform/dataset/memorydataset.h"
#include "platform/os/clock.h"
#include "platform/ui/dbcombobox.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/errorhandler.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

using documents::addCaptioned;
using documents::bound;
using documents::caption;
using documents::named;

TRashodForm::TRashodForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : DocEditorForm(module, host, documents::rashodEditorKind(), parent)
{
    setObjectName(QStringLiteral("RashodForm"));
    // The controls are built before FormCreate() runs, so the shared set-up finds them in place.
    buildForm();
    FormCreate();
}

void TRashodForm::buildForm()
{
    setMinimumSize(625, 430);
    resize(820, 600);
    auto* root = new QVBoxLayout(this);
    root->addLayout(BuildFirmRow());

    // The rates, the own firm and the receiver's power of attorney.
    auto* middle = new QHBoxLayout;
    middle->addLayout(BuildRates());
    middle->addWidget(BuildOwnFirm(), 1);
    DovGroupBox = named(new QGroupBox(QStringLiteral("Доручення")), "DovGroupBox");
    auto* attorney = new QFormLayout(DovGroupBox);
    DovNameDBEdit = bound(new ui::DBEdit, "DovNameDBEdit", _DocDS, "R_DOV_NAME");
    DovNumDBEdit = bound(new ui::DBEdit, "DovNumDBEdit", _DocDS, "R_DOV_NUM");
    DovDateDBEdit = bound(new ui::DBPickEdit, "DovDateDBEdit", _DocDS, "R_DOV_DATE");
    DovNameDBEdit->setMinimumWidth(180);
    attorney->addRow(caption(QStringLiteral("П.І.&Б."), DovNameDBEdit), DovNameDBEdit);
    attorney->addRow(caption(QStringLiteral("Ном&ер"), DovNumDBEdit), DovNumDBEdit);
    attorney->addRow(caption(QStringLiteral("Дата"), DovDateDBEdit), DovDateDBEdit);
    middle->addWidget(DovGroupBox, 1);
    root->addLayout(middle);

    // The stretch of 3 gives the document's lines the larger share of any extra height.
    root->addWidget(BuildLinesPanel(), 3);

    // The terms, the order and the master; the sums.
    auto* further = new QGridLayout(new QWidget);
    TermsOfSaleDBComboBox = bound(new ui::DBComboBox, "TermsOfSaleDBComboBox", _DocDS, "R_TERMS");
    // The five terms are suggestions only: the box is editable, so other wording can be typed into
    // R_TERMS.
    TermsOfSaleDBComboBox->setEditable(true);
    TermsOfSaleDBComboBox->addItems({QStringLiteral("Попередня оплата"), QStringLiteral("За готівку"),
                                     QStringLiteral("Кредит"), QStringLiteral("Консигнація"),
                                     QStringLiteral("Бартер")});
    OrderDBEdit = bound(new ui::DBEdit, "OrderDBEdit", _DocDS, "R_ORDER_TEXT");
    addCaptioned(further, 0, QStringLiteral("Умова прода&жу"), TermsOfSaleDBComboBox, 2);
    addCaptioned(further, 1, QStringLiteral("За&мовлення"), OrderDBEdit, 2);
    AddMasterRow(further, 2, QStringLiteral("Підстава"));
    BuildLowerPart(root, further);

    // The date is picked for the column named here, which must be the one DovDateDBEdit is bound
    // to. The guard wraps the call because it runs straight from a signal.
    connect(DovDateDBEdit, &ui::DBPickEdit::pickRequested, this, ui::guard([this] { DatePickClick("R_DOV_DATE"); }));
}

void TRashodForm::InitNewRashod()
{
    // The date is read once, so the waybill and its power of attorney get the same day even when
    // midnight passes between the two steps.
    const QDate today = os::today();
    InitNewDefaults(Host().NextRashodNumber(), today);
    // The shared defaults are set first; this adds the one column that only this kind of document
    // has.
    Header().fieldByName(QStringLiteral("R_DOV_DATE")).setAsDate(today);
}
