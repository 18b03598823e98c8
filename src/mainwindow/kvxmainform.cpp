/*
 * Builds the main window: a toolbar strip, a tab page for each journal, a bottom panel with
 * search, start date and rate, and a status bar. The constructor reads the connection first, then
 * creates widgets, commands, toolbar and menus in an order where each step uses what the earlier
 * ones made. Journal pages start without a grid, holding only their bottom row. The accessors at
 * the end work on the same widgets, so they need createComponents to have run.
 */
#include "mainwindow/kvxmainform.h"

#include "platform/ini/inifile.h"
#include "platform/ui/actionbutton.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/hintrouter.h"
#include "platform/ui/statusbar.h"
#include "platform/ui/tabframestyle.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int OwnFirmPanelWidth = 250;

} // namespace

TKVXMainForm::TKVXMainForm(mainwindow::StartupEnvironment environment, QWidget* parent)
    : QMainWindow(parent), m_environment(std::move(environment))
{
    setObjectName(QStringLiteral("KVXMainForm"));
    setWindowTitle(QStringLiteral("Калвікс Pro"));
    resize(900, 600);
    // The connection is known before the widgets are built, so that the database may attach
    // meanwhile; what start-up tells the user stays in FormCreate, in its order.
    const bool connectionRead = ui::guarded([this] { readConnection(); });
    // The callback gets a window that has no widgets yet, so it may use the connection values but
    // nothing that createComponents makes.
    if (connectionRead && m_environment.connectionKnown)
        m_environment.connectionKnown(*this);
    // The order matters: createToolBar fills CoolBar1 and puts EmptyAction on its buttons, so it
    // needs the components and the actions. bindCommands looks up the combos' labels and buttons
    // as well as the actions by name.
    createComponents();
    createActions();
    createToolBar();
    createMenus();
    createPopupMenus();
    createTrayIcon();
    bindCommands();
    m_hintRouter = new ui::HintRouter([this](const QString& hint) { ApplicationEvents1Hint(hint); }, this);
    // After a failed reading FormCreate is skipped, but the window is still complete with its
    // widgets and commands.
    if (connectionRead)
        ui::guarded([this] { FormCreate(); });
    // Called directly because the first tab became current in createComponents, before
    // createToolBar connected currentChanged. Without this call the buttons could keep EmptyAction
    // until the user changes tabs.
    PageControl1Change();
}

TKVXMainForm::~TKVXMainForm()
{
    // Runs while the members and child widgets still exist; they are destroyed only after this
    // body.
    FormDestroy();
}

void TKVXMainForm::createComponents()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    CoolBar1 = new QWidget(central);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    layout->addWidget(CoolBar1);
    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setStyle(&ui::TabFrameStyle::shared());
    // The order is the page index saved as the active tab.
    QWidget** sheets[] = {&FirmsTabSheet, &PDraftsTabSheet, &DogTabSheet, &SchetTabSheet, &RashodTabSheet,
                          &NalogTabSheet, &VypiskaTabSheet, &MailOutTabSheet, &NalogInTabSheet, &EventsTabSheet};
    // The array must follow JournalTab and have TabCount entries: SchetTab is 3, so the fourth
    // entry, SchetTabSheet, receives its page.
    for (int tab = 0; tab < mainwindow::TabCount; ++tab)
        *sheets[tab] = createTab(tab);
    SlaveDocsFirmCB = addSlaveDocsCombo(FirmsTabSheet, QStringLiteral("SlaveDocsFirmCB"), "SlaveDocsFirmAction");
    SlaveDocsDogCB = addSlaveDocsCombo(DogTabSheet, QStringLiteral("SlaveDocsDogCB"), "SlaveDocsDogAction");
    SlaveDocsSchetCB = addSlaveDocsCombo(SchetTabSheet, QStringLiteral("SlaveDocsSchetCB"), "SlaveDocsSchetAction");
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
    connect(StatusBar1, &ui::StatusBar::mousePressed, this,
            ui::guard([this](QPoint position, Qt::MouseButton button, bool doubleClick) {
                StatusBar1MouseDown(position, button, doubleClick);
            }));

    // A child of the window that is in no layout here, so nothing places it automatically.
    ProgressBarOperations = new QProgressBar(this);
    ProgressBarOperations->setObjectName(QStringLiteral("ProgressBarOperations"));
    ProgressBarOperations->hide();
}

QWidget* TKVXMainForm::createTab(int tab)
{
    const mainwindow::JournalTabInfo& info = mainwindow::journalTab(tab);
    auto* sheet = new QWidget(PageControl1);
    sheet->setObjectName(QString::fromLatin1(info.sheetName));
    // The grid goes above the bottom row once it is made (buildGrid).
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* row = new QHBoxLayout;
    // The stretch keeps the help button at the right edge; addSlaveDocsCombo inserts its controls
    // before it, so they stand at the left.
    row->addStretch(1);
    auto* help = new QPushButton(QStringLiteral("Довідка"), sheet);
    help->setObjectName(QString::fromLatin1(info.helpButton));
    if (tab == mainwindow::PDraftsTab)
        help->setToolTip(QStringLiteral("Довідка по вікну Платіжні доручення"));
    // The topic is copied into the handler as a QString, which therefore does not depend on the
    // local info reference.
    const QString topic = QString::fromLatin1(info.helpTopic);
    connect(help, &QPushButton::clicked, this, [this, topic] { ui::guarded([&] { openHelpFile(topic); }); });
    row->addWidget(help);
    layout->addLayout(row);

    PageControl1->addTab(sheet, QString::fromUtf8(info.caption));
    return sheet;
}

QHBoxLayout* TKVXMainForm::bottomRowOf(QWidget* sheet)
{
    // The last item of the sheet's column, whether its grid is made or not.
    QLayout* column = sheet->layout();
    // Nothing checks the type, so the bottom row must stay the last item: a grid has to be
    // inserted above it, not appended. With a widget in last place, layout() would give null.
    return static_cast<QHBoxLayout*>(column->itemAt(column->count() - 1)->layout());
}

QComboBox* TKVXMainForm::addSlaveDocsCombo(QWidget* tab, const QString& name, const char* action)
{
    // Beside the help button, below the grid.
    QHBoxLayout* row = bottomRowOf(tab);
    auto* label = new QLabel(QStringLiteral("Підлеглі документи"), tab);
    auto* combo = new QComboBox(tab);
    combo->setObjectName(name);
    combo->setToolTip(QStringLiteral("Тип підлеглих документів, що показувати"));
    auto* button = new ui::ActionButton(tab);
    // "SlaveDocsFirmCB" loses its last two letters and gives "SlaveDocsFirmBtn", while its label
    // becomes "SlaveDocsFirmCBLabel". bindCommands finds both by these names, so the patterns must
    // change together.
    button->setObjectName(name.left(name.size() - 2) + QStringLiteral("Btn"));
    // The actions do not exist yet when the components are made, so only the name is kept here;
    // bindCommands reads the property and attaches the action.
    button->setProperty("slaveDocsAction", QString::fromLatin1(action));
    row->insertWidget(0, label);
    row->insertWidget(1, combo);
    row->insertWidget(2, button);
    label->setObjectName(name + QStringLiteral("Label"));
    return combo;
}

QWidget* TKVXMainForm::createBottomPanel()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    FindEdit = new QLineEdit(panel);
    FindEdit->setObjectName(QStringLiteral("FindEdit"));
    FindEdit->setMaximumWidth(180);
    FindEdit->setToolTip(QStringLiteral("Пошук за текстовими полями. Введіть і натисніть 'Enter'"));
    connect(FindEdit, &QLineEdit::returnPressed, this, [this] { ui::guarded([this] { FindEditKeyDown(); }); });
    StartDateEdit = new QLineEdit(panel);
    StartDateEdit->setObjectName(QStringLiteral("StartDateEdit"));
    StartDateEdit->setMaximumWidth(100);
    // The date cannot be typed; the window's eventFilter sees the field's events before the field
    // does.
    StartDateEdit->setReadOnly(true);
    StartDateEdit->setToolTip(QStringLiteral("Початкова дата відображення документів\nПісля вибору натисніть ОБНОВИТИ"));
    StartDateEdit->installEventFilter(this);
    KursEdit = new QLineEdit(QStringLiteral("1"), panel);
    KursEdit->setObjectName(QStringLiteral("KursEdit"));
    KursEdit->setMaximumWidth(80);
    KursEdit->setToolTip(QStringLiteral("Курс у.о. до гривні (вкажіть 1, якщо ціни в грн.)"));
    LookupKursBtn = new QPushButton(QStringLiteral("Курс"), panel);
    LookupKursBtn->setObjectName(QStringLiteral("LookupKursBtn"));
    connect(LookupKursBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { LookupKursBtnClick(); }); });
    row->addWidget(new QLabel(QStringLiteral("Пошук"), panel));
    row->addWidget(FindEdit);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Початкова дата"), panel));
    row->addWidget(StartDateEdit);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Курс"), panel));
    row->addWidget(KursEdit);
    row->addWidget(LookupKursBtn);
    row->addStretch(1);
    return panel;
}

int TKVXMainForm::ActivePage() const
{
    return PageControl1->currentIndex();
}

void TKVXMainForm::SetActivePage(int index)
{
    PageControl1->setCurrentIndex(pageIndex(index));
}

int TKVXMainForm::pageIndex(int index) const
{
    // With ten pages a saved 12 becomes 9 and -3 becomes 0. At least one page must exist, since
    // std::clamp needs an upper bound that is not below the lower one.
    return std::clamp(index, 0, PageControl1->count() - 1);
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

void TKVXMainForm::SetLookupKursBtnHint(const QString& hint)
{
    // Kept apart from the tooltip so that LookupKursBtnHint can return the text without asking the
    // button.
    m_lookupKursHint = hint;
    LookupKursBtn->setToolTip(hint);
}

QMenu* TKVXMainForm::Menu(QAnyStringView name) const
{
    // The search compares object names exactly and gives the first match, so menu names must be
    // unique. Null means that no menu has this name.
    for (QMenu* menu : m_menus)
        if (QAnyStringView(menu->objectName()) == name)
            return menu;
    return nullptr;
}
