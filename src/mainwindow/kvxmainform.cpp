#include "mainwindow/kvxmainform.h"

#include "platform/ini/inifile.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/statusbar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

TKVXMainForm* KVXMainForm = nullptr;

namespace {

constexpr int OwnFirmPanelWidth = 250;

} // namespace

TKVXMainForm::TKVXMainForm(mainwindow::StartupEnvironment environment, QWidget* parent)
    : QMainWindow(parent), m_environment(std::move(environment))
{
    KVXMainForm = this;
    setObjectName(QStringLiteral("KVXMainForm"));
    setWindowTitle(QStringLiteral("Калвікс Pro"));
    resize(900, 600);
    createComponents();
    ui::guarded([this] { FormCreate(); });
}

TKVXMainForm::~TKVXMainForm()
{
    FormDestroy();
    if (KVXMainForm == this)
        KVXMainForm = nullptr;
}

void TKVXMainForm::createComponents()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The order is the page index saved as the active tab.
    FirmsTabSheet = createTab(QStringLiteral("FirmsTabSheet"), QStringLiteral("Фірми"), DBGridFirm,
                              QStringLiteral("DBGridFirm"));
    PDraftsTabSheet = createTab(QStringLiteral("PDraftsTabSheet"), QStringLiteral("Платіжки"), DBGridPDraft,
                                QStringLiteral("DBGridPDraft"));
    DogTabSheet = createTab(QStringLiteral("DogTabSheet"), QStringLiteral("Договори"), DBGridDog,
                            QStringLiteral("DBGridDog"));
    SchetTabSheet = createTab(QStringLiteral("SchetTabSheet"), QStringLiteral("Рахунки"), DBGridSchet,
                              QStringLiteral("DBGridSchet"));
    RashodTabSheet = createTab(QStringLiteral("RashodTabSheet"), QStringLiteral("Видаткові"), DBGridRashod,
                               QStringLiteral("DBGridRashod"));
    NalogTabSheet = createTab(QStringLiteral("NalogTabSheet"), QStringLiteral("Податкові"), DBGridNalog,
                              QStringLiteral("DBGridNalog"));
    VypiskaTabSheet = createTab(QStringLiteral("VypiskaTabSheet"), QStringLiteral("Виписки"), DBGridVypiska,
                                QStringLiteral("DBGridVypiska"));
    MailOutTabSheet = createTab(QStringLiteral("MailOutTabSheet"), QStringLiteral("Пошта"), DBGridMailOut,
                                QStringLiteral("DBGridMailOut"));
    NalogInTabSheet = createTab(QStringLiteral("NalogInTabSheet"), QStringLiteral("Вхідні накладні"),
                                DBGridNalogIn, QStringLiteral("DBGridNalogIn"));
    EventsTabSheet = createTab(QStringLiteral("EventsTabSheet"), QStringLiteral("Щоденник"), DBGridEvents,
                               QStringLiteral("DBGridEvents"));
    DBGridVypiska->setToolTip(QStringLiteral("Вводяться лише на основі договору або рахунку"));
    SlaveDocsFirmCB = addSlaveDocsCombo(FirmsTabSheet, QStringLiteral("SlaveDocsFirmCB"));
    SlaveDocsDogCB = addSlaveDocsCombo(DogTabSheet, QStringLiteral("SlaveDocsDogCB"));
    SlaveDocsSchetCB = addSlaveDocsCombo(SchetTabSheet, QStringLiteral("SlaveDocsSchetCB"));
    layout->addWidget(PageControl1, 1);
    layout->addWidget(createBottomPanel());
    setCentralWidget(central);

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setPanels({OwnFirmPanelWidth, -1});
    // The own firm's name in blue, a little right of the panel's edge.
    QLabel* ownFirmPanel = StatusBar1->panel(0);
    ownFirmPanel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ownFirmPanel->setIndent(5);
    QPalette palette = ownFirmPanel->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    ownFirmPanel->setPalette(palette);
    setStatusBar(StatusBar1);

    ProgressBarOperations = new QProgressBar(this);
    ProgressBarOperations->setObjectName(QStringLiteral("ProgressBarOperations"));
    ProgressBarOperations->hide();
}

QWidget* TKVXMainForm::createTab(const QString& name, const QString& caption, QTableView*& grid,
                                 const QString& gridName)
{
    auto* tab = new QWidget(PageControl1);
    tab->setObjectName(name);
    auto* layout = new QVBoxLayout(tab);
    grid = new QTableView(tab);
    grid->setObjectName(gridName);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(grid, 1);
    PageControl1->addTab(tab, caption);
    return tab;
}

QComboBox* TKVXMainForm::addSlaveDocsCombo(QWidget* tab, const QString& name)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Підлеглі документи"), tab));
    auto* combo = new QComboBox(tab);
    combo->setObjectName(name);
    combo->setToolTip(QStringLiteral("Тип підлеглих документів, що показувати"));
    row->addWidget(combo);
    row->addStretch(1);
    static_cast<QVBoxLayout*>(tab->layout())->addLayout(row);
    return combo;
}

QWidget* TKVXMainForm::createBottomPanel()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    StartDateEdit = new QLineEdit(panel);
    StartDateEdit->setObjectName(QStringLiteral("StartDateEdit"));
    StartDateEdit->setMaximumWidth(100);
    KursEdit = new QLineEdit(QStringLiteral("1"), panel);
    KursEdit->setObjectName(QStringLiteral("KursEdit"));
    KursEdit->setMaximumWidth(80);
    KursEdit->setToolTip(QStringLiteral("Курс у.о. до гривні (вкажіть 1, якщо ціни в грн.)"));
    row->addWidget(new QLabel(QStringLiteral("Початкова дата"), panel));
    row->addWidget(StartDateEdit);
    row->addWidget(new QLabel(QStringLiteral("Курс"), panel));
    row->addWidget(KursEdit);
    row->addStretch(1);
    return panel;
}

int TKVXMainForm::ActivePage() const
{
    return PageControl1->currentIndex();
}

void TKVXMainForm::SetActivePage(int index)
{
    // A hand-edited or outdated index still opens a tab.
    PageControl1->setCurrentIndex(std::clamp(index, 0, PageControl1->count() - 1));
}

QString TKVXMainForm::KursText() const
{
    return KursEdit->text();
}

void TKVXMainForm::SetKursText(const QString& text)
{
    KursEdit->setText(text);
}

void TKVXMainForm::SetOwnFirmPanelText(const QString& text)
{
    StatusBar1->setPanelText(0, text);
}
