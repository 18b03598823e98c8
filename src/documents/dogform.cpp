/*
 * Lays out the contract editor's window, ties its controls to the header's D_ columns through
 * _DocDS and connects their signals to the handlers. The base class's builders supply the head,
 * the buttons and the status bar, whose shared captions are then reworded for a contract.
 * Construction has a fixed order: the controls, FormCreate, the application goods behind DS2, and
 * the signals last. After that the controls and the handlers meet in the header's working copy,
 * which both read and write.
 */
#include "documents/dogform.h"

#include "documents/controlnaming.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydataset.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dbmemo.h"
#include "platform/ui/dbtext.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/hint.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using documents::bound;
using documents::caption;
using documents::named;

TDogForm::TDogForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : DocEditorForm(module, host, documents::dogEditorKind(), parent), DS2(new dataset::DataSource(this))
{
    setObjectName(QStringLiteral("DogForm"));
    DS2->setObjectName(QStringLiteral("DS2"));
    buildForm();
    // Comes after buildForm, so the controls already exist when the base class sets itself up.
    FormCreate();
    // ZUL2_CDS() dereferences ApplicationLines(), so that dataset must exist by now; moving this
    // line up needs a check of where it is made.
    DS2->setDataSet(&ZUL2_CDS());
    // Connected last, so nothing done to the controls during construction reaches a handler. The
    // document is loaded after the constructor, so its loading does raise the signals connected
    // here.
    bindHandlers();
}

namespace {

// The label whose buddy is the control gets the contract's caption.
void recaption(QWidget& window, QWidget* buddy, const QString& text)
{
    // The search goes down through all levels of children, but finds only labels that already have
    // the window as an ancestor. A control without a label is passed over silently.
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() == buddy)
            label->setText(text);
}

} // namespace

// Most widgets are created without a parent; they get one when their layout is joined to root,
// which belongs to the window. A layout that is filled but never added would leave its widgets
// unowned and unseen.
void TDogForm::buildForm()
{
    setMinimumSize(638, 500);
    resize(820, 580);
    auto* root = new QVBoxLayout(this);

    SlaveDocsBtn = BuildMasterHead(root, QStringLiteral("Договір"));

    // The general goods, the application, the parameter and the rate.
    auto* goods = new QHBoxLayout;
    TOV_NAMEDBE = bound(new ui::DBEdit, "TOV_NAMEDBE", _DocDS, "D_TOV_NAME");
    TOV_NUMDBE = bound(new ui::DBEdit, "TOV_NUMDBE", _DocDS, "D_TOV_NUM");
    TOV_NUMDBE->setMaximumWidth(90);
    ZUL_SB = named(new QToolButton, "ZUL_SB");
    ZUL_SB->setText(QStringLiteral("Заявка..."));
    ui::setHint(ZUL_SB, QStringLiteral("Заявка для розрахунку"));
    InvDBE = bound(new ui::DBEdit, "InvDBE", _DocDS, "D_INV");
    ui::setHint(InvDBE, QStringLiteral("Будь-яке ціле число"));
    InvDBE->setMaximumWidth(70);
    KursDBE = bound(new ui::DBEdit, "KursDBE", _DocDS, "D_KURS");
    KursDBE->setMaximumWidth(90);
    // In a Qt label with a buddy, the letter after & is the Alt shortcut to that control. A new
    // caption needs a free letter: г, ь, м, у and в are used in this method's own captions, and о,
    // а, л, п, р and д in the list at its end.
    goods->addWidget(caption(QStringLiteral("За&гальна назва товару (послуги)"), TOV_NAMEDBE));
    goods->addWidget(TOV_NAMEDBE, 1);
    goods->addWidget(caption(QStringLiteral("Кіл&ькість"), TOV_NUMDBE));
    goods->addWidget(TOV_NUMDBE);
    goods->addWidget(ZUL_SB);
    goods->addWidget(caption(QStringLiteral("Пара&метр"), InvDBE));
    goods->addWidget(InvDBE);
    goods->addWidget(caption(QStringLiteral("К&урс"), KursDBE));
    goods->addWidget(KursDBE);
    root->addLayout(goods);

    // The free texts and the sums.
    auto* bottom = new QHBoxLayout;
    ParamsPageControl = named(new QTabWidget, "ParamsPageControl");
    // The three lists run in parallel and must keep the same order and length as the five-element
    // member arrays. For n = 0 they give P1TabSheet, P1DBMemo and D_PARAM1, under the tab title
    // "П1".
    static const char* const tabNames[] = {"P1TabSheet", "P2TabSheet", "P3TabSheet", "P4TabSheet", "P5TabSheet"};
    static const char* const memoNames[] = {"P1DBMemo", "P2DBMemo", "P3DBMemo", "P4DBMemo", "P5DBMemo"};
    static const char* const paramColumns[] = {"D_PARAM1", "D_PARAM2", "D_PARAM3", "D_PARAM4", "D_PARAM5"};
    for (int n = 0; n < 5; ++n) {
        ParamTabSheets[size_t(n)] = named(new QWidget, tabNames[n]);
        auto* page = new QVBoxLayout(ParamTabSheets[size_t(n)]);
        page->setContentsMargins(2, 2, 2, 2);
        ParamDBMemos[size_t(n)] = bound(new ui::DBMemo, memoNames[n], _DocDS, paramColumns[n]);
        page->addWidget(ParamDBMemos[size_t(n)]);
        ParamsPageControl->addTab(ParamTabSheets[size_t(n)], QStringLiteral("П%1").arg(n + 1));
    }
    NotesTabSheet = named(new QWidget, "NotesTabSheet");
    auto* notes = new QVBoxLayout(NotesTabSheet);
    notes->setContentsMargins(2, 2, 2, 2);
    NotesDBMemo = bound(new ui::DBMemo, "NotesDBMemo", _DocDS, "D_NOTES");
    notes->addWidget(NotesDBMemo);
    // Added after the loop, so the notes stand at tab index 5, behind the parameters at 0 to 4.
    ParamsPageControl->addTab(NotesTabSheet, QStringLiteral("Прим."));
    bottom->addWidget(ParamsPageControl, 1);

    SumsGB = named(new QGroupBox(QStringLiteral("Суми")), "SumsGB");
    auto* sums = new QGridLayout(SumsGB);
    TotalDBE = bound(new ui::DBEdit, "TotalDBE", _DocDS, "D_TOTAL");
    // Read-only for typing; the "Перерахувати" button beside it takes the D_TOTAL already in the
    // header and carries it over to one line.
    TotalDBE->setReadOnly(true);
    MakeReculcBtn = named(new QPushButton(QStringLiteral("Перерахувати")), "MakeReculcBtn");
    Sum1DBE = bound(new ui::DBEdit, "Sum1DBE", _DocDS, "D_SUM1");
    PercentsBtn = named(new QPushButton(QStringLiteral("відсотків")), "PercentsBtn");
    Date1DBText = bound(new ui::DBPickEdit, "Date1DBText", _DocDS, "D_DATE1");
    Sum2DBE = bound(new ui::DBEdit, "Sum2DBE", _DocDS, "D_SUM2");
    // Not typed, because it is derived: Sum1DBEExit and PercentsBtnClick write D_SUM2 as the total
    // less the first sum. The handlers write to the field, so the read-only control doesn't stop
    // them.
    Sum2DBE->setReadOnly(true);
    Date2DBText = bound(new ui::DBPickEdit, "Date2DBText", _DocDS, "D_DATE2");
    TotalNetDBText = bound(new ui::DBText, "TotalNetDBText", _DocDS, "D_TOTAL_NET");
    VatDBText = bound(new ui::DBText, "VatDBText", _DocDS, "D_VAT");
    NrDBText = bound(new ui::DBText, "NrDBText", _DocDS, "D_NR");
    for (QLabel* text : {static_cast<QLabel*>(TotalNetDBText), static_cast<QLabel*>(VatDBText),
                         static_cast<QLabel*>(NrDBText)})
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Four columns: caption, amount, term label, term date. Rows 1 and 3 are the two payments; row
    // 2 holds just the percent button, under the first sum that it fills.
    sums->addWidget(caption(QStringLiteral("По&вна сума"), TotalDBE), 0, 0);
    sums->addWidget(TotalDBE, 0, 1);
    sums->addWidget(MakeReculcBtn, 0, 2, 1, 2);
    sums->addWidget(caption(QStringLiteral("Платіж 1"), Sum1DBE), 1, 0);
    sums->addWidget(Sum1DBE, 1, 1);
    sums->addWidget(new QLabel(QStringLiteral("Термін:")), 1, 2);
    sums->addWidget(Date1DBText, 1, 3);
    sums->addWidget(PercentsBtn, 2, 1);
    sums->addWidget(caption(QStringLiteral("Платіж 2"), Sum2DBE), 3, 0);
    sums->addWidget(Sum2DBE, 3, 1);
    sums->addWidget(new QLabel(QStringLiteral("Термін:")), 3, 2);
    sums->addWidget(Date2DBText, 3, 3);
    sums->addWidget(new QLabel(QStringLiteral("Без податків:")), 4, 0);
    sums->addWidget(TotalNetDBText, 4, 1);
    sums->addWidget(new QLabel(QStringLiteral("Сума ПДВ:")), 5, 0);
    sums->addWidget(VatDBText, 5, 1);
    sums->addWidget(new QLabel(QStringLiteral("Сума ПзР:")), 6, 0);
    sums->addWidget(NrDBText, 6, 1);
    bottom->addWidget(SumsGB);
    root->addLayout(bottom, 2);

    root->addLayout(BuildButtons());
    root->addWidget(BuildStatusBar());
    CloseWithoutSaveBtn->setObjectName(QStringLiteral("CancelBtn"));
    const std::pair<QWidget*, const char*> captions[] = {
        {NumberDBE, "Н&омер"}, {DateDBE, "Д&ата:"}, {FirmsLookupCB, "П&латник"},
        {VATDBE, "&ПДВ"},      {NRDBE, "Пз&Р"},     {ShablonDBLookupComboBox, "Шаблон &документу"}};
    // Must follow the layouts' joining to root, since recaption searches the window's children.
    // The texts are plain char strings with Cyrillic letters, hence fromUtf8 and not a Latin-1
    // conversion.
    for (const auto& [buddy, text] : captions)
        recaption(*this, buddy, QString::fromUtf8(text));
}

void TDogForm::bindHandlers()
{
    // The quantity field, not the read-only total, is what leads to TotalDBEExit here;
    // PrepareOneLineGoods reads that quantity from D_TOV_NUM.
    connect(TOV_NUMDBE, &ui::DBEdit::exited, this, ui::guard([this] { TotalDBEExit(); }));
    connect(Sum1DBE, &ui::DBEdit::exited, this, ui::guard([this] { Sum1DBEExit(); }));
    // clicked carries a checked flag, which the button lambdas accept and ignore.
    connect(PercentsBtn, &QPushButton::clicked, this, ui::guard([this](bool) { PercentsBtnClick(); }));
    connect(MakeReculcBtn, &QPushButton::clicked, this, ui::guard([this](bool) { MakeReculcBtnClick(); }));
    connect(ZUL_SB, &QToolButton::clicked, this, ui::guard([this](bool) { ZUL_SBClick(); }));
    // One handler serves both terms, told apart by the column name, which must match the column
    // the control was bound to in buildForm.
    connect(Date1DBText, &ui::DBPickEdit::pickRequested, this, ui::guard([this] { DatePickClick("D_DATE1"); }));
    connect(Date2DBText, &ui::DBPickEdit::pickRequested, this, ui::guard([this] { DatePickClick("D_DATE2"); }));
    // textChanged also fires when the text is set by code, so loading a document refreshes the tab
    // as typing does. The notes memo itself is not connected here.
    for (ui::DBMemo* memo : ParamDBMemos)
        connect(memo, &QPlainTextEdit::textChanged, this, [this] { UpdateNotesTab(); });
}
