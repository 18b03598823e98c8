// The controls every document editor shows alike, each piece built once for all kinds; a kind's
// form puts the pieces it has into its own layout and adds its own controls.
#include "documents/controlnaming.h"
#include "documents/doceditorform.h"

#include "platform/ui/datagrid.h"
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

namespace documents {

// Makes the button that opens the firm's subordinate documents. The lambda copies kindWord,
// because the reference may be gone long before the first click.
QPushButton* DocEditorForm::BuildSlaveDocsButton(const QString& kindWord)
{
    auto* button = named(new QPushButton(QStringLiteral("Документи")), "SlaveDocsBtn");
    connect(button, &QPushButton::clicked, this, ui::guard([this, kindWord](bool) { SlaveDocsBtnClick(kindWord); }));
    return button;
}

// Stacks the three head rows in root and returns the documents button, which no member holds. The
// pieces fill the control members as they are built, so the form needs no separate call to
// BuildFirmRow, BuildRates, BuildOwnFirm or BuildLinesPanel; a second call would repoint the
// members to new controls. Stretch 3 goes to the lines panel alone, so it takes the spare height
// over the other two rows.
QPushButton* DocEditorForm::BuildMasterHead(QVBoxLayout* root, const QString& kindWord)
{
    QHBoxLayout* top = BuildFirmRow();
    QPushButton* slaveDocs = BuildSlaveDocsButton(kindWord);
    top->addWidget(slaveDocs);
    root->addLayout(top);
    auto* middle = new QHBoxLayout;
    middle->addLayout(BuildRates());
    middle->addWidget(BuildOwnFirm(), 1);
    root->addLayout(middle);
    root->addWidget(BuildLinesPanel(), 3);
    return slaveDocs;
}

// Builds the row from left to right and sets five control members. The sources _DocDS and FirmDS
// must exist by now, since the controls are bound at once. The kind turns a bare suffix such as
// NUMBER into its own field name, which lets one row serve every kind.
QHBoxLayout* DocEditorForm::BuildFirmRow()
{
    const EditorKind& kind = Kind();
    auto* row = new QHBoxLayout;
    NumberDBE = bound(new ui::DBEdit, "NumberDBE", _DocDS, kind.column("NUMBER"));
    DateDBE = bound(new ui::DBPickEdit, "DateDBE", _DocDS, kind.column("DDATE"));
    // Two sources meet here: the document's COMP_ID holds the key, and FirmDS supplies the list,
    // matched on F_KEY_ID and shown by F_SNAME.
    FirmsLookupCB = bound(new ui::DBLookupComboBox, "FirmsLookupCB", _DocDS, kind.column("COMP_ID"));
    FirmsLookupCB->setListSource(FirmDS);
    FirmsLookupCB->setKeyField(QStringLiteral("F_KEY_ID"));
    FirmsLookupCB->setListField(QStringLiteral("F_SNAME"));
    FirmsLookupCB->setDropDownRows(15);
    FirmsLookupCB->setDropDownWidth(500);
    FirmsLookupCB->setMinimumWidth(260);
    SelectFirmBtn = named(new QPushButton(QStringLiteral("...")), "SelectFirmBtn");
    ui::setHint(SelectFirmBtn, QStringLiteral("Пошук фірм в каталозі"));
    // Connected here, unlike OpenFirmBtn below. Connecting a button twice would run its handler
    // twice per click.
    connect(SelectFirmBtn, &QPushButton::clicked, this, ui::guard([this](bool) { SelectFirmBtnClick(); }));
    OpenFirmBtn = named(new QPushButton(QStringLiteral("Картка")), "OpenFirmBtn");
    ui::setHint(OpenFirmBtn, QStringLiteral("Відкрити картку вибраної фірми"));
    // The letter after & is the access key. Those in this window must stay distinct, or Qt only
    // moves between the rivals: Н, Д and Ф here, а for the account, В for the total, Ш for the
    // template, б and и for save and cancel.
    row->addWidget(caption(QStringLiteral("&Номер"), NumberDBE));
    row->addWidget(NumberDBE);
    row->addWidget(caption(QStringLiteral("&Дата"), DateDBE));
    row->addWidget(DateDBE);
    row->addWidget(caption(QStringLiteral("&Фірма"), FirmsLookupCB));
    row->addWidget(FirmsLookupCB, 1);
    row->addWidget(SelectFirmBtn);
    row->addWidget(OpenFirmBtn);
    // DatePickClick takes a const char*, so the lambda keeps its own QByteArray. Capturing the
    // bare pointer would leave it dangling once this function returns.
    const QByteArray dateColumn = kind.column("DDATE").toLatin1();
    connect(DateDBE, &ui::DBPickEdit::pickRequested, this,
            ui::guard([this, dateColumn] { DatePickClick(dateColumn.constData()); }));
    return row;
}

// The percentages are edited in the document's own VAT_VAL and NR_VAL, so each document keeps its
// rates. The returned layout has no parent until the caller adds it to one.
QFormLayout* DocEditorForm::BuildRates()
{
    auto* rates = new QFormLayout;
    VATDBE = bound(new ui::DBEdit, "VATDBE", _DocDS, Kind().column("VAT_VAL"));
    NRDBE = bound(new ui::DBEdit, "NRDBE", _DocDS, Kind().column("NR_VAL"));
    for (ui::DBEdit* rate : {VATDBE, NRDBE}) {
        rate->setMinimumWidth(70);
        rate->setMaximumWidth(80);
    }
    rates->addRow(caption(QStringLiteral("ПДВ, %"), VATDBE), VATDBE);
    rates->addRow(caption(QStringLiteral("Рекл. збір, %"), NRDBE), NRDBE);
    return rates;
}

// The name and code are bound to MyFirmDS under fixed field names, as they belong to the own firm
// and not to the kind. AccountsCB and MBankDBText are plain Qt widgets with no data source: both
// start empty and change only when code sets them.
QGroupBox* DocEditorForm::BuildOwnFirm(const QString& accountCaption)
{
    MyFirmGB = named(new QGroupBox(QStringLiteral("Наша фірма")), "MyFirmGB");
    auto* ownFirm = new QGridLayout(MyFirmGB);
    MLNameDBText = bound(new ui::DBText, "MLNameDBText", MyFirmDS, "M_LNAME");
    MCodeDBText = bound(new ui::DBText, "MCodeDBText", MyFirmDS, "M_CODE");
    AccountsCB = named(new QComboBox, "AccountsCB");
    MBankDBText = named(new QLabel, "MBankDBText");
    // The name spans both columns; the captioned rows 1 to 3 follow below it.
    ownFirm->addWidget(MLNameDBText, 0, 0, 1, 2);
    addCaptioned(ownFirm, 1, QStringLiteral("Код"), MCodeDBText);
    addCaptioned(ownFirm, 2, accountCaption, AccountsCB);
    addCaptioned(ownFirm, 3, QStringLiteral("Банк"), MBankDBText);
    ownFirm->setColumnStretch(1, 1);
    return MyFirmGB;
}

// Only SelectTovarBtn is connected here. The grid is made editable but gets neither a source nor
// columns at this point, so it stays empty until those are set.
QWidget* DocEditorForm::BuildLinesPanel()
{
    Panel1 = named(new QWidget, "Panel1");
    auto* panel = new QVBoxLayout(Panel1);
    // Without this the panel's own margins would indent the grid against the rows around it.
    panel->setContentsMargins(0, 0, 0, 0);
    auto* lineButtons = new QHBoxLayout;
    SelectTovarBtn = named(new QPushButton(QStringLiteral("КАТАЛОГ")), "SelectTovarBtn");
    connect(SelectTovarBtn, &QPushButton::clicked, this, ui::guard([this](bool) { SelectTovarBtnClick(); }));
    DeleteTovarBtn = named(new QPushButton(QStringLiteral("Стерти товар")), "DeleteTovarBtn");
    ClearTovarBtn = named(new QPushButton(QStringLiteral("Очистити товари")), "ClearTovarBtn");
    lineButtons->addWidget(SelectTovarBtn);
    lineButtons->addWidget(DeleteTovarBtn);
    lineButtons->addWidget(ClearTovarBtn);
    lineButtons->addStretch();
    panel->addLayout(lineButtons);
    DBGrid1 = named(new ui::DataGrid, "DBGrid1");
    DBGrid1->setEditable(true);
    panel->addWidget(DBGrid1);
    return Panel1;
}

// Fills columns 0 to 2 of the given row. The row must be free, because QGridLayout lets widgets
// share a cell and would draw them over each other. The label starts empty.
void DocEditorForm::AddMasterRow(QGridLayout* grid, int row, const QString& title)
{
    MasterDocLabelLabel = named(new QLabel, "MasterDocLabelLabel");
    ClearDocBtn = named(new QPushButton(QStringLiteral("Розірвати")), "ClearDocBtn");
    grid->addWidget(new QLabel(title), row, 0);
    grid->addWidget(MasterDocLabelLabel, row, 1);
    grid->addWidget(ClearDocBtn, row, 2);
}

// The grid must already be set on its page widget: parentWidget() finds the page through it and
// would return null for a loose layout. Column 1 stretches, so the caption column stays narrow.
void DocEditorForm::BuildLowerPart(QVBoxLayout* root, QGridLayout* further)
{
    further->setColumnStretch(1, 1);
    further->setVerticalSpacing(4);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BuildParams(further->parentWidget()), 1);
    bottom->addWidget(BuildSums());
    root->addLayout(bottom);
    root->addLayout(BuildButtons());
    root->addWidget(BuildStatusBar());
}

// The tab widget takes over the page passed in, which becomes the first tab under the name
// P1TabSheet; the notes come second.
QTabWidget* DocEditorForm::BuildParams(QWidget* further)
{
    ParamsPageControl = named(new QTabWidget, "ParamsPageControl");
    P1TabSheet = named(further, "P1TabSheet");
    ParamsPageControl->addTab(P1TabSheet, QStringLiteral("Додаткові дані"));
    NotesTabSheet = named(new QWidget, "NotesTabSheet");
    auto* notes = new QVBoxLayout(NotesTabSheet);
    NotesDBMemo = bound(new ui::DBMemo, "NotesDBMemo", _DocDS, Kind().column("NOTES"));
    notes->addWidget(NotesDBMemo);
    ParamsPageControl->addTab(NotesTabSheet, QStringLiteral("Примітки"));
    // The cap leaves the window's spare height to the goods lines.
    ParamsPageControl->setMaximumHeight(140);
    return ParamsPageControl;
}

// Net, VAT and advertising tax are display only; the total alone can be typed. VatDBText and
// VATDBE differ by case only: this one shows the amount in VAT, the other edits the rate in
// VAT_VAL.
QGroupBox* DocEditorForm::BuildSums()
{
    GroupBox3 = named(new QGroupBox(QStringLiteral("Сума")), "GroupBox3");
    auto* sums = new QFormLayout(GroupBox3);
    TotalNetDBText = bound(new ui::DBText, "TotalNetDBText", _DocDS, Kind().column("TOTAL_NET"));
    VatDBText = bound(new ui::DBText, "VatDBText", _DocDS, Kind().column("VAT"));
    NrDBText = bound(new ui::DBText, "NrDBText", _DocDS, Kind().column("NR"));
    TotalDBE = bound(new ui::DBEdit, "TotalDBE", _DocDS, Kind().column("TOTAL"));
    for (ui::DBText* text : {TotalNetDBText, VatDBText, NrDBText})
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sums->addRow(QStringLiteral("Без ПДВ"), TotalNetDBText);
    sums->addRow(QStringLiteral("ПДВ"), VatDBText);
    sums->addRow(QStringLiteral("Рекл. збір"), NrDBText);
    sums->addRow(caption(QStringLiteral("&Всього"), TotalDBE), TotalDBE);
    return GroupBox3;
}

// For a kind without templates ShablonDBLookupComboBox stays null, so code using it must check
// first. The stretch keeps the three buttons at the right either way.
QHBoxLayout* DocEditorForm::BuildButtons()
{
    auto* buttons = new QHBoxLayout;
    if (Kind().hasTemplates()) {
        // templateColumn is already a full field name and does not pass through column() as the
        // other bindings do.
        ShablonDBLookupComboBox =
            bound(new ui::DBLookupComboBox, "ShablonDBLookupComboBox", _DocDS, Kind().templateColumn);
        ShablonDBLookupComboBox->setListSource(FilesPrDS);
        ShablonDBLookupComboBox->setKeyField(QStringLiteral("FILE_KEY_ID"));
        ShablonDBLookupComboBox->setListField(QStringLiteral("FILE_NAME;FILE_FILENAME"));
        ShablonDBLookupComboBox->setMinimumWidth(220);
        buttons->addWidget(caption(QStringLiteral("&Шаблон"), ShablonDBLookupComboBox));
        buttons->addWidget(ShablonDBLookupComboBox);
    }
    buttons->addStretch();
    SaveBtn = named(new QPushButton(QStringLiteral("З&берегти")), "SaveBtn");
    CloseWithoutSaveBtn = named(new QPushButton(QStringLiteral("Відмінит&и")), "CloseWithoutSaveBtn");
    BitBtn2 = named(new QPushButton(QStringLiteral("Довідка")), "BitBtn2");
    buttons->addWidget(SaveBtn);
    buttons->addWidget(CloseWithoutSaveBtn);
    buttons->addWidget(BitBtn2);
    return buttons;
}

// QDialog has no status bar of its own, so this one is an ordinary widget that the caller adds
// last.
QStatusBar* DocEditorForm::BuildStatusBar()
{
    StatusBar1 = named(new QStatusBar, "StatusBar1");
    return StatusBar1;
}

} // namespace documents
