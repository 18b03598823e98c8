/*
 * Builds the invoice editor from the shared parts of DocEditorForm and fills the defaults of a new
 * invoice. Only the expiry date and the free text for another condition are bound here; the head,
 * the master row and the lower part come from base class methods.
 */
#include "documents/schetform.h"

#include "data/dbdatamodule.h"
#include "documents/controlnaming.h"
#include "forms/host.h"
#include "platform/dataset/memorydataset.h"
#include "platform/os/clock.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/errorhandler.h"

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

TSchetForm::TSchetForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : DocEditorForm(module, host, documents::schetEditorKind(), parent)
{
    setObjectName(QStringLiteral("SchetForm"));
    // The controls have to exist before FormCreate() runs.
    buildForm();
    FormCreate();
}

void TSchetForm::buildForm()
{
    setMinimumSize(626, 400);
    resize(820, 600);
    auto* root = new QVBoxLayout(this);

    // The base class creates this button along with the head and hands it back, so the form only
    // keeps the pointer.
    SlaveDocsBtn = BuildMasterHead(root, QStringLiteral("Рахунок"));

    // The further data and the sums.
    auto* further = new QGridLayout(new QWidget);
    ValidDateDBE = bound(new ui::DBPickEdit, "ValidDateDBE", _DocDS, "S_DATE_EX");
    DogOtherDBEdit = bound(new ui::DBEdit, "DogOtherDBEdit", _DocDS, "S_DOGOVOR");
    addCaptioned(further, 0, QStringLiteral("Дійсний до"), ValidDateDBE);
    AddMasterRow(further, 1, QStringLiteral("Договір"));
    addCaptioned(further, 2, QStringLiteral("Ін&ша умова"), DogOtherDBEdit, 2);
    BuildLowerPart(root, further);

    // The column name repeats the binding of ValidDateDBE, and the two have to change together.
    connect(ValidDateDBE, &ui::DBPickEdit::pickRequested, this, ui::guard([this] { DatePickClick("S_DATE_EX"); }));
}

void TSchetForm::InitNewSchet()
{
    const QDate today = os::today();
    InitNewDefaults(Host().NextSchetNumber(), today);
    // The expiry counts from the same day as the invoice date: with 5 days set, an invoice of 28
    // January is valid to 2 February.
    Header().fieldByName(QStringLiteral("S_DATE_EX")).setAsDate(today.addDays(Module().SchetDaysBeforeExpiry));
}
