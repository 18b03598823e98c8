#include "documents/schetform.h"

#include "data/dbdatamodule.h"
#include "forms/host.h"
#include "platform/os/clock.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydataset.h"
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

namespace {

template <class Control>
Control* named(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

template <class Control>
Control* bound(Control* control, const char* name, dataset::DataSource* source, const char* field)
{
    named(control, name);
    control->setDataSource(source);
    control->setDataField(QLatin1String(field));
    return control;
}

QLabel* caption(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TSchetForm::TSchetForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : DocEditorForm(module, host, documents::schetEditorKind(), parent)
{
    setObjectName(QStringLiteral("SchetForm"));
    buildForm();
    FormCreate();
}

void TSchetForm::buildForm()
{
    setMinimumSize(626, 400);
    resize(820, 600);
    auto* root = new QVBoxLayout(this);

    // The number, the date and the counterparty.
    auto* top = new QHBoxLayout;
    NumberDBE = bound(new ui::DBEdit, "NumberDBE", _DocDS, "S_NUMBER");
    DateDBE = bound(new ui::DBPickEdit, "DateDBE", _DocDS, "S_DDATE");
    FirmsLookupCB = bound(new ui::DBLookupComboBox, "FirmsLookupCB", _DocDS, "S_COMP_ID");
    FirmsLookupCB->setListSource(FirmDS);
    FirmsLookupCB->setKeyField(QStringLiteral("F_KEY_ID"));
    FirmsLookupCB->setListField(QStringLiteral("F_SNAME"));
    FirmsLookupCB->setDropDownRows(15);
    FirmsLookupCB->setDropDownWidth(500);
    FirmsLookupCB->setMinimumWidth(260);
    SelectFirmBtn = named(new QPushButton(QStringLiteral("...")), "SelectFirmBtn");
    OpenFirmBtn = named(new QPushButton(QStringLiteral("Картка")), "OpenFirmBtn");
    ui::setHint(OpenFirmBtn, QStringLiteral("Відкрити картку вибраної фірми"));
    SlaveDocsBtn = named(new QPushButton(QStringLiteral("Документи")), "SlaveDocsBtn");
    // Their windows come with the search and the subordinate documents.
    for (QPushButton* button : {SelectFirmBtn, SlaveDocsBtn})
        button->hide();
    top->addWidget(caption(QStringLiteral("&Номер"), NumberDBE));
    top->addWidget(NumberDBE);
    top->addWidget(caption(QStringLiteral("&Дата"), DateDBE));
    top->addWidget(DateDBE);
    top->addWidget(caption(QStringLiteral("&Фірма"), FirmsLookupCB));
    top->addWidget(FirmsLookupCB, 1);
    top->addWidget(SelectFirmBtn);
    top->addWidget(OpenFirmBtn);
    top->addWidget(SlaveDocsBtn);
    root->addLayout(top);

    // The rates and the own firm with its account.
    auto* middle = new QHBoxLayout;
    auto* rates = new QFormLayout;
    VATDBE = bound(new ui::DBEdit, "VATDBE", _DocDS, "S_VAT_VAL");
    NRDBE = bound(new ui::DBEdit, "NRDBE", _DocDS, "S_NR_VAL");
    VATDBE->setMaximumWidth(80);
    NRDBE->setMaximumWidth(80);
    rates->addRow(caption(QStringLiteral("ПДВ, %"), VATDBE), VATDBE);
    rates->addRow(caption(QStringLiteral("Рекл. збір, %"), NRDBE), NRDBE);
    middle->addLayout(rates);
    MyFirmGB = named(new QGroupBox(QStringLiteral("Наша фірма")), "MyFirmGB");
    auto* ownFirm = new QGridLayout(MyFirmGB);
    MLNameDBText = bound(new ui::DBText, "MLNameDBText", MyFirmDS, "M_LNAME");
    MCodeDBText = bound(new ui::DBText, "MCodeDBText", MyFirmDS, "M_CODE");
    AccountsCB = named(new QComboBox, "AccountsCB");
    MBankDBText = named(new QLabel, "MBankDBText");
    ownFirm->addWidget(MLNameDBText, 0, 0, 1, 2);
    ownFirm->addWidget(caption(QStringLiteral("Код"), MCodeDBText), 1, 0);
    ownFirm->addWidget(MCodeDBText, 1, 1);
    ownFirm->addWidget(caption(QStringLiteral("Р&ахунок"), AccountsCB), 2, 0);
    ownFirm->addWidget(AccountsCB, 2, 1);
    ownFirm->addWidget(caption(QStringLiteral("Банк"), MBankDBText), 3, 0);
    ownFirm->addWidget(MBankDBText, 3, 1);
    ownFirm->setColumnStretch(1, 1);
    middle->addWidget(MyFirmGB, 1);
    root->addLayout(middle);

    // The lines.
    Panel1 = named(new QWidget, "Panel1");
    auto* panel = new QVBoxLayout(Panel1);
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
    root->addWidget(Panel1, 3);

    // The further data and the sums.
    auto* bottom = new QHBoxLayout;
    ParamsPageControl = named(new QTabWidget, "ParamsPageControl");
    P1TabSheet = named(new QWidget, "P1TabSheet");
    auto* further = new QGridLayout(P1TabSheet);
    ValidDateDBE = bound(new ui::DBPickEdit, "ValidDateDBE", _DocDS, "S_DATE_EX");
    MasterDocLabelLabel = named(new QLabel, "MasterDocLabelLabel");
    ClearDocBtn = named(new QPushButton(QStringLiteral("Розірвати")), "ClearDocBtn");
    DogOtherDBEdit = bound(new ui::DBEdit, "DogOtherDBEdit", _DocDS, "S_DOGOVOR");
    further->addWidget(caption(QStringLiteral("Дійсний до"), ValidDateDBE), 0, 0);
    further->addWidget(ValidDateDBE, 0, 1);
    further->addWidget(new QLabel(QStringLiteral("Договір")), 1, 0);
    further->addWidget(MasterDocLabelLabel, 1, 1);
    further->addWidget(ClearDocBtn, 1, 2);
    further->addWidget(caption(QStringLiteral("Ін&ша умова"), DogOtherDBEdit), 2, 0);
    further->addWidget(DogOtherDBEdit, 2, 1, 1, 2);
    further->setColumnStretch(1, 1);
    ParamsPageControl->addTab(P1TabSheet, QStringLiteral("Додаткові дані"));
    NotesTabSheet = named(new QWidget, "NotesTabSheet");
    auto* notes = new QVBoxLayout(NotesTabSheet);
    NotesDBMemo = bound(new ui::DBMemo, "NotesDBMemo", _DocDS, "S_NOTES");
    notes->addWidget(NotesDBMemo);
    ParamsPageControl->addTab(NotesTabSheet, QStringLiteral("Примітки"));
    ParamsPageControl->setMaximumHeight(140);
    further->setVerticalSpacing(4);
    bottom->addWidget(ParamsPageControl, 1);

    GroupBox3 = named(new QGroupBox(QStringLiteral("Сума")), "GroupBox3");
    auto* sums = new QFormLayout(GroupBox3);
    TotalNetDBText = bound(new ui::DBText, "TotalNetDBText", _DocDS, "S_TOTAL_NET");
    VatDBText = bound(new ui::DBText, "VatDBText", _DocDS, "S_VAT");
    NrDBText = bound(new ui::DBText, "NrDBText", _DocDS, "S_NR");
    TotalDBE = bound(new ui::DBEdit, "TotalDBE", _DocDS, "S_TOTAL");
    for (QLabel* text : {static_cast<QLabel*>(TotalNetDBText), static_cast<QLabel*>(VatDBText),
                         static_cast<QLabel*>(NrDBText)})
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sums->addRow(QStringLiteral("Без ПДВ"), TotalNetDBText);
    sums->addRow(QStringLiteral("ПДВ"), VatDBText);
    sums->addRow(QStringLiteral("Рекл. збір"), NrDBText);
    sums->addRow(caption(QStringLiteral("&Всього"), TotalDBE), TotalDBE);
    bottom->addWidget(GroupBox3);
    root->addLayout(bottom);

    // The template and the buttons.
    auto* buttons = new QHBoxLayout;
    ShablonDBLookupComboBox = bound(new ui::DBLookupComboBox, "ShablonDBLookupComboBox", _DocDS, "S_SHABLON");
    ShablonDBLookupComboBox->setListSource(FilesPrDS);
    ShablonDBLookupComboBox->setKeyField(QStringLiteral("FILE_KEY_ID"));
    ShablonDBLookupComboBox->setListField(QStringLiteral("FILE_NAME;FILE_FILENAME"));
    ShablonDBLookupComboBox->setMinimumWidth(220);
    buttons->addWidget(caption(QStringLiteral("&Шаблон"), ShablonDBLookupComboBox));
    buttons->addWidget(ShablonDBLookupComboBox);
    buttons->addStretch();
    SaveBtn = named(new QPushButton(QStringLiteral("З&берегти")), "SaveBtn");
    CloseWithoutSaveBtn = named(new QPushButton(QStringLiteral("Відмінит&и")), "CloseWithoutSaveBtn");
    BitBtn2 = named(new QPushButton(QStringLiteral("Довідка")), "BitBtn2");
    buttons->addWidget(SaveBtn);
    buttons->addWidget(CloseWithoutSaveBtn);
    buttons->addWidget(BitBtn2);
    root->addLayout(buttons);

    StatusBar1 = named(new QStatusBar, "StatusBar1");
    root->addWidget(StatusBar1);

    connect(DateDBE, &ui::DBPickEdit::pickRequested, this, ui::guard([this] { DatePickClick("S_DDATE"); }));
    connect(ValidDateDBE, &ui::DBPickEdit::pickRequested, this, ui::guard([this] { DatePickClick("S_DATE_EX"); }));
}

void TSchetForm::InitNewSchet()
{
    const QDate today = os::today();
    InitNewDefaults(Host().NextSchetNumber(), today);
    Header().fieldByName(QStringLiteral("S_DATE_EX")).setAsDate(today.addDays(Module().SchetDaysBeforeExpiry));
}
