/*
 * Builds and runs the window for one outgoing letter on top of DocEditorForm, with its controls
 * bound to the header columns through _DocDS. When the firm box gets the focus, the current firm
 * key is remembered; when a row is picked or the box is left, FillFromFirm compares the keys and,
 * if they differ, copies the firm's address and name into the header. InitNewMailOut is a separate
 * step that a new letter needs for its date.
 */
#include "documents/mailoutform.h"

#include "data/dbdatamodule.h"
#include "documents/controlnaming.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/os/clock.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dbmemo.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/hint.h"
#include "platform/ui/keypreview.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Columns of the header record. ML_COMP_NAME is also the firmNameColumn of mailOutEditorKind, so a
// rename touches both.
const QString FirmColumn = QStringLiteral("ML_COMP_ID");
const QString AddressColumn = QStringLiteral("ML_COMP_ADDR");
const QString NameColumn = QStringLiteral("ML_COMP_NAME");
const QString NotesColumn = QStringLiteral("ML_NOTES");

} // namespace

using documents::bound;
using documents::caption;
using documents::named;

// The controls are built before FormCreate and before the loop over the memos, whose pointers are
// unset until buildForm has run.
TMailOutForm::TMailOutForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : DocEditorForm(module, host, documents::mailOutEditorKind(), parent)
{
    setObjectName(QStringLiteral("MailOutForm"));
    buildForm();
    FormCreate();
    // Enter moves on inside the memos too, as everywhere in the letter.
    for (ui::DBMemo* memo : {AddressDBMemo, NotesDBMemo})
        Keys().setKeepsEnter(memo, false);
}

// Lays out the fields as a grid of captions and controls. The names passed to bound are those that
// the required checks of mailOutEditorKind refer to, so the two must agree.
void TMailOutForm::buildForm()
{
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    resize(460, 380);
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;

    // A letter has no number: its own date and firm rows, the firm's buttons as every editor's.
    DateDBE = bound(new ui::DBPickEdit, "DateDBE", _DocDS, "ML_DDATE");
    DateDBE->setMaximumWidth(110);
    grid->addWidget(caption(QStringLiteral("Д&ата:"), DateDBE), 0, 0);
    grid->addWidget(DateDBE, 0, 1, Qt::AlignLeft);

    auto* firmRow = new QHBoxLayout;
    FirmsLookupCB = bound(new ui::DBLookupComboBox, "FirmsLookupCB", _DocDS, "ML_COMP_ID");
    FirmsLookupCB->setListSource(FirmDS);
    FirmsLookupCB->setKeyField(QStringLiteral("F_KEY_ID"));
    FirmsLookupCB->setListField(QStringLiteral("F_SNAME"));
    FirmsLookupCB->setDropDownRows(15);
    ui::setHint(FirmsLookupCB, QStringLiteral("Відкривши вікно можна почати набирати назву. Відбудеться пошук."));
    SelectFirmBtn = named(new QPushButton(QStringLiteral("...")), "SelectFirmBtn");
    ui::setHint(SelectFirmBtn, QStringLiteral("Пошук фірм в каталозі"));
    SelectFirmBtn->setMaximumWidth(32);
    // The found firm's key only: the address stays as typed, the name comes at the save.
    connect(SelectFirmBtn, &QPushButton::clicked, this, ui::guard([this](bool) { SelectFirmBtnClick(); }));
    OpenFirmBtn = named(new QPushButton(QStringLiteral("Картка")), "OpenFirmBtn");
    ui::setHint(OpenFirmBtn, QStringLiteral("Відкрити картку вибраної фірми"));
    firmRow->addWidget(FirmsLookupCB, 1);
    firmRow->addWidget(SelectFirmBtn);
    firmRow->addWidget(OpenFirmBtn);
    grid->addWidget(caption(QStringLiteral("Фірма"), FirmsLookupCB), 1, 0);
    grid->addLayout(firmRow, 1, 1);

    AddressDBMemo = bound(new ui::DBMemo, "AddressDBMemo", _DocDS, "ML_COMP_ADDR");
    grid->addWidget(caption(QStringLiteral("Адреса"), AddressDBMemo), 2, 0, Qt::AlignTop);
    grid->addWidget(AddressDBMemo, 2, 1);

    TotalDBE = bound(new ui::DBEdit, "TotalDBE", _DocDS, "ML_TOTAL");
    TotalDBE->setMaximumWidth(110);
    grid->addWidget(caption(QStringLiteral("Су&ма"), TotalDBE), 3, 0);
    grid->addWidget(TotalDBE, 3, 1, Qt::AlignLeft);

    NotesDBMemo = bound(new ui::DBMemo, "NotesDBMemo", _DocDS, "ML_NOTES");
    grid->addWidget(caption(QStringLiteral("Примітки"), NotesDBMemo), 4, 0, Qt::AlignTop);
    grid->addWidget(NotesDBMemo, 4, 1);
    grid->setColumnStretch(1, 1);
    root->addLayout(grid);

    // BuildButtons and BuildStatusBar have to run before the buttons and the status bar are
    // adjusted below.
    root->addLayout(BuildButtons());
    // The letter's own names of its cancel and help buttons.
    CloseWithoutSaveBtn->setObjectName(QStringLiteral("CancelBtn"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn1"));
    root->addWidget(BuildStatusBar());
    StatusBar1->setSizeGripEnabled(false);

    connect(DateDBE, &ui::DBPickEdit::pickRequested, this, ui::guard([this] { DatePickClick("ML_DDATE"); }));
    // Routes the box's focus events through eventFilter, where the key held before a new choice is
    // noted.
    FirmsLookupCB->installEventFilter(this);
    // Close-up: a row chosen in the drop-down (after the box has written its key).
    connect(FirmsLookupCB, &QComboBox::activated, this, ui::guard([this](int) { FillFromFirm(); }));
    connect(FirmsLookupCB, &ui::DBLookupComboBox::exited, this, ui::guard([this] { FillFromFirm(); }));
}

// Watches without consuming: the event still goes on to the base class, so the box keeps its
// normal focus handling.
bool TMailOutForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FirmsLookupCB && event->type() == QEvent::FocusIn)
        ui::guarded([this] { FirmsLookupCBEnter(); });
    return DocEditorForm::eventFilter(watched, event);
}

void TMailOutForm::FirmsLookupCBEnter()
{
    PrevFirmKey = Header().fieldByName(FirmColumn).asInteger();
}

void TMailOutForm::InitNewMailOut()
{
    // The record is put into edit state before a field is set.
    Header().edit();
    Header().fieldByName(QStringLiteral("ML_DDATE")).setAsDate(os::today());
}

// Can run twice for one choice, at close-up and on leaving the box, because PrevFirmKey isn't
// changed here. With 5 remembered and 8 chosen, both runs fill in the address and name of firm 8,
// and the second finds the note already written and leaves it.
void TMailOutForm::FillFromFirm()
{
    dataset::MemoryDataSet& header = Header();
    const int firm = header.fieldByName(FirmColumn).asInteger();
    if (firm == PrevFirmKey)
        return;
    // A query of its own on the module's database and transaction, so the cursor of the list
    // behind the firm box doesn't move.
    dataset::QueryDataSet chosen(Module().MainDatabase, Module().MainTransaction);
    chosen.setSql(QStringLiteral("SELECT F_ADDR1, F_LNAME FROM FIRM WHERE F_KEY_ID = :F_KEY_ID"));
    chosen.setParam(QStringLiteral("F_KEY_ID"), firm);
    chosen.open();
    // With no firm under that key, the address, name and note stay as they are.
    if (chosen.isEmpty())
        return;
    const QString address = chosen.fieldByName(QStringLiteral("F_ADDR1")).asString();
    header.edit();
    header.fieldByName(AddressColumn).setAsString(address);
    header.fieldByName(NameColumn).setAsString(chosen.fieldByName(QStringLiteral("F_LNAME")).asString());
    dataset::Field& notes = header.fieldByName(NotesColumn);
    // Just an empty note is filled, so text already typed isn't overwritten.
    if (notes.asString().isEmpty())
        notes.setAsString(QStringLiteral("Відправка пошти за адресою: \r\n") + address);
}
