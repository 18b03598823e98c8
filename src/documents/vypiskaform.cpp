/*
 * Lays out the statement window by hand and binds its inputs to the document row through _DocDS,
 * so typing reaches the record without any copying code here. The constructor builds the controls
 * first, then runs FormCreate, and last adjusts the key handling. The firm and the basis are plain
 * data texts and the account list is disabled, which leaves number, date, sum and note to edit.
 * Loading and saving have no code of their own here.
 */
#include "documents/vypiskaform.h"

#include "documents/controlnaming.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dbmemo.h"
#include "platform/ui/dbtext.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/hint.h"
#include "platform/ui/keypreview.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using documents::bound;
using documents::caption;
using documents::named;

TVypiskaForm::TVypiskaForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : DocEditorForm(module, host, documents::vypiskaEditorKind(), parent)
{
    setObjectName(QStringLiteral("VypiskaForm"));
    // The control pointers have no value until buildForm assigns them, so it comes before
    // FormCreate and before NotesDBMemo is handed to Keys().
    buildForm();
    FormCreate();
    // Enter moves on inside the note too.
    Keys().setKeepsEnter(NotesDBMemo, false);
}

void TVypiskaForm::buildForm()
{
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setMinimumSize(512, 218);
    resize(660, 300);
    // Controls are created without a parent. Once this layout is installed on the form, Qt makes
    // the form the parent of what is added to it and its nested layouts, and so their owner.
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;

    NumberDBE = bound(new ui::DBEdit, "NumberDBE", _DocDS, "V_NUMBER");
    DateDBE = bound(new ui::DBPickEdit, "DateDBE", _DocDS, "V_DDATE");
    TotalDBE = bound(new ui::DBEdit, "TotalDBE", _DocDS, "V_TOTAL");
    NumberDBE->setMinimumWidth(120);
    DateDBE->setMinimumWidth(90);
    TotalDBE->setMinimumWidth(110);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(NumberDBE, 1);
    numberRow->addSpacing(8);
    numberRow->addWidget(caption(QStringLiteral("Д&ата:"), DateDBE));
    numberRow->addWidget(DateDBE);
    numberRow->addSpacing(8);
    numberRow->addWidget(caption(QStringLiteral("Су&ма"), TotalDBE));
    numberRow->addWidget(TotalDBE);
    grid->addWidget(caption(QStringLiteral("Н&омер"), NumberDBE), 0, 0);
    grid->addLayout(numberRow, 0, 1);

    DBText5 = bound(new ui::DBText, "DBText5", _DocDS, "F_SNAME");
    ui::setHint(DBText5, QStringLiteral("Фірму не можна змінити, так як виписка введена на основі"));
    DBText6 = bound(new ui::DBText, "DBText6", _DocDS, "V_ORDER_TEXT");
    ui::setHint(DBText6, QStringLiteral("Документ-основа (рахунок або договір) на основі якого був платіж"));
    // A frame lets the two texts line up with the input boxes although they take no typing.
    for (ui::DBText* text : {DBText5, DBText6})
        text->setFrameShape(QFrame::StyledPanel);
    grid->addWidget(new QLabel(QStringLiteral("Фірма")), 1, 0);
    grid->addWidget(DBText5, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Основа")), 2, 0);
    grid->addWidget(DBText6, 2, 1);
    grid->setColumnStretch(1, 1);
    root->addLayout(grid);

    // The note beside the own firm, whose account comes from the master: the list is locked while
    // the statement stands on one.
    auto* lower = new QHBoxLayout;
    NotesDBMemo = bound(new ui::DBMemo, "NotesDBMemo", _DocDS, "V_NOTES");
    ui::setHint(NotesDBMemo, QStringLiteral("Примітки до виписки"));
    auto* notes = new QVBoxLayout;
    notes->addWidget(caption(QStringLiteral("Примітки"), NotesDBMemo));
    notes->addWidget(NotesDBMemo, 1);
    lower->addLayout(notes, 1);
    lower->addWidget(BuildOwnFirm(QStringLiteral("Рахунок")), 1, Qt::AlignBottom);
    AccountsCB->setEnabled(false);
    root->addLayout(lower, 1);

    root->addLayout(BuildButtons());
    // The statement's own names of its cancel and help buttons.
    CloseWithoutSaveBtn->setObjectName(QStringLiteral("CancelBtn"));
    // The member is still BitBtn2 in code, but a lookup by object name finds this button as
    // BitBtn1.
    BitBtn2->setObjectName(QStringLiteral("BitBtn1"));
    root->addWidget(BuildStatusBar());
    StatusBar1->setSizeGripEnabled(false);

    // The column passed here has to be the one DateDBE is bound to, or the picked day would go to
    // another field.
    connect(DateDBE, &ui::DBPickEdit::pickRequested, this, ui::guard([this] { DatePickClick("V_DDATE"); }));
}
