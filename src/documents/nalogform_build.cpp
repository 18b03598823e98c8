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

    // The number, the date and the counterparty.
    auto* top = new QHBoxLayout;
    NumberDBE = bound(new ui::DBEdit, "NumberDBE", _DocDS, "N_NUMBER");
    DateDBE = bound(new ui::DBPickEdit, "DateDBE", _DocDS, "N_DDATE");
    FirmsLookupCB = bound(new ui::DBLookupComboBox, "FirmsLookupCB", _DocDS, "N_COMP_ID");
    FirmsLookupCB->setListSource(FirmDS);
    FirmsLookupCB->setKeyField(QStringLiteral("F_KEY_ID"));
    FirmsLookupCB->setListField(QStringLiteral("F_SNAME"));
    FirmsLookupCB->setDropDownRows(15);
    FirmsLookupCB->setDropDownWidth(500);
    FirmsLookupCB->setMinimumWidth(260);
    SelectFirmBtn = named(new QPushButton(QStringLiteral("...")), "SelectFirmBtn");
    // Its window comes with the advanced search.
    SelectFirmBtn->hide();
    OpenFirmBtn = named(new QPushButton(QStringLiteral("Картка")), "OpenFirmBtn");
    ui::setHint(OpenFirmBtn, QStringLiteral("Відкрити картку вибраної фірми"));
    top->addWidget(caption(QStringLiteral("&Номер"), NumberDBE));
    top->addWidget(NumberDBE);
    top->addWidget(caption(QStringLiteral("&Дата"), DateDBE));
    top->addWidget(DateDBE);
    top->addWidget(caption(QStringLiteral("&Фірма"), FirmsLookupCB));
    top->addWidget(FirmsLookupCB, 1);
    top->addWidget(SelectFirmBtn);
    top->addWidget(OpenFirmBtn);
    root->addLayout(top);

    // The rates, the VAT-payer mark, and the own firm or the corrected invoice.
    auto* middle = new QHBoxLayout;
    auto* rates = new QFormLayout;
    VATDBE = bound(new ui::DBEdit, "VATDBE", _DocDS, "N_VAT_VAL");
    NRDBE = bound(new ui::DBEdit, "NRDBE", _DocDS, "N_NR_VAL");
    VATDBE->setMaximumWidth(80);
    NRDBE->setMaximumWidth(80);
    VatRateCB = bound(new ui::DBComboBox, "VatRateCB", _DocDS, "N_VAT_RATE");
    VatRateCB->setMinimumWidth(60);
    RateQuestionBtn = named(new QPushButton(QStringLiteral("?")), "RateQuestionBtn");
    RateQuestionBtn->setMaximumWidth(28);
    auto* rateCode = new QHBoxLayout;
    rateCode->addWidget(VatRateCB);
    rateCode->addWidget(RateQuestionBtn);
    rateCode->addStretch();
    DBCheckBoxVAT_Payer = bound(new ui::DBCheckBox(QStringLiteral("Платник ПДВ")), "DBCheckBoxVAT_Payer", _DocDS,
                                "N_VAT_PAYER");
    rates->addRow(caption(QStringLiteral("ПДВ, %"), VATDBE), VATDBE);
    rates->addRow(caption(QStringLiteral("Рекл. збір, %"), NRDBE), NRDBE);
    rates->addRow(caption(QStringLiteral("Ставка"), VatRateCB), rateCode);
    rates->addRow(DBCheckBoxVAT_Payer);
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
    middle->addWidget(buildCorrectionGroup(), 1);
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
    OrderDBEdit = bound(new ui::DBEdit, "OrderDBEdit", _DocDS, "N_ORDER_TEXT");
    FormOfPaymentDBComboBox = bound(new ui::DBComboBox, "FormOfPaymentDBComboBox", _DocDS, "N_TERMS");
    FormOfPaymentDBComboBox->setEditable(true);
    FormOfPaymentDBComboBox->addItems({QStringLiteral("Оплата з р/р"), QStringLiteral("Бартер"),
                                       QStringLiteral("Готівка"), QStringLiteral("Чек")});
    DateSellDBE = bound(new ui::DBPickEdit, "DateSellDBE", _DocDS, "N_DDATE_SELL");
    MasterDocLabelLabel = named(new QLabel, "MasterDocLabelLabel");
    ClearDocBtn = named(new QPushButton(QStringLiteral("Розірвати")), "ClearDocBtn");
    further->addWidget(caption(QStringLiteral("Замовленн&я"), OrderDBEdit), 0, 0);
    further->addWidget(OrderDBEdit, 0, 1, 1, 2);
    further->addWidget(caption(QStringLiteral("Форма ро&зр."), FormOfPaymentDBComboBox), 1, 0);
    further->addWidget(FormOfPaymentDBComboBox, 1, 1, 1, 2);
    further->addWidget(caption(QStringLiteral("Відгрузка:"), DateSellDBE), 2, 0);
    further->addWidget(DateSellDBE, 2, 1);
    further->addWidget(new QLabel(QStringLiteral("На основі")), 3, 0);
    further->addWidget(MasterDocLabelLabel, 3, 1);
    further->addWidget(ClearDocBtn, 3, 2);
    further->setColumnStretch(1, 1);
    further->setVerticalSpacing(4);
    ParamsPageControl->addTab(P1TabSheet, QStringLiteral("Додаткові дані"));
    NotesTabSheet = named(new QWidget, "NotesTabSheet");
    auto* notes = new QVBoxLayout(NotesTabSheet);
    NotesDBMemo = bound(new ui::DBMemo, "NotesDBMemo", _DocDS, "N_NOTES");
    notes->addWidget(NotesDBMemo);
    ParamsPageControl->addTab(NotesTabSheet, QStringLiteral("Примітки"));
    ParamsPageControl->setMaximumHeight(160);
    bottom->addWidget(ParamsPageControl, 1);

    GroupBox3 = named(new QGroupBox(QStringLiteral("Сума")), "GroupBox3");
    auto* sums = new QFormLayout(GroupBox3);
    TotalNetDBText = bound(new ui::DBText, "TotalNetDBText", _DocDS, "N_TOTAL_NET");
    VatDBText = bound(new ui::DBText, "VatDBText", _DocDS, "N_VAT");
    NrDBText = bound(new ui::DBText, "NrDBText", _DocDS, "N_NR");
    TotalDBE = bound(new ui::DBEdit, "TotalDBE", _DocDS, "N_TOTAL");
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
    ShablonDBLookupComboBox = bound(new ui::DBLookupComboBox, "ShablonDBLookupComboBox", _DocDS, "N_SHABLON");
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

    connect(DateDBE, &ui::DBPickEdit::pickRequested, this, ui::guard([this] { DatePickClick("N_DDATE"); }));
    connect(DateSellDBE, &ui::DBPickEdit::pickRequested, this, ui::guard([this] { DatePickClick("N_DDATE_SELL"); }));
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
