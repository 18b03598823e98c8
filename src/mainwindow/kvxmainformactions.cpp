// The main window's commands: the action list with its enabling rules, the toolbar that each
// tab binds to its own commands, and the shared shortcuts. The journals' own handlers are bound
// by their kinds' command files (documents/, refbooks/).
#include "mainwindow/kvxmainform.h"

#include "data/dbdatamodule.h"
#include "documents/documentcommands.h"
#include "mainwindow/commanddefs.h"
#include "mainwindow/toolbarbindings.h"
#include "printing/documentmail.h"
#include "printing/printcommands.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/action.h"
#include "platform/ui/actionbutton.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/toolbar.h"
#include "refbooks/refbookcommands.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QTabWidget>

using namespace mainwindow;

namespace {

constexpr int ToolButtonWidth = 30;

// Reads a field of the current row. A missing query, a closed or empty one and an unknown field
// all give 0, so a caller cannot tell these from a stored 0.
int intValue(dataset::QueryDataSet* query, const char* field)
{
    if (!query || !query->isActive() || query->isEmpty())
        return 0;
    const dataset::Field* f = query->findField(QString::fromLatin1(field));
    return f ? f->asInteger() : 0;
}

} // namespace

void TKVXMainForm::createActions()
{
    ActionList1 = new ui::ActionList(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    // One snapshot is shared by all update handlers. It is refilled when the list announces an
    // update, so a pass reads the queries and selections once instead of once per command, and
    // every rule judges the same state. The handlers depend on that signal coming before them.
    auto state = std::make_shared<mainwindow::CommandState>();
    // Inside the class the plain name CommandState means the member function, which is why the
    // type is written with its namespace.
    connect(ActionList1, &ui::ActionList::aboutToUpdate, this, [this, state] { *state = CommandState(); });
    for (const CommandDef& def : commandDefs()) {
        ui::Action* action = ActionList1->add(QString::fromLatin1(def.name));
        action->setText(QString::fromUtf8(def.caption));
        // An empty string in the table means that there is none, and the test reads its first
        // character, so shortcut, hint and icon must not be null pointers.
        if (*def.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(def.shortcut), QKeySequence::PortableText));
        action->setHint(QString::fromUtf8(*def.hint ? def.hint : def.caption));
        action->setCategory(QString::fromLatin1(def.category));
        if (*def.icon)
            action->setIcon(QIcon::fromTheme(QString::fromLatin1(def.icon)));
        // Rule and tab are copied because the handler outlives this loop iteration.
        const CommandRule rule = def.rule;
        const JournalTab tab = def.tab;
        action->setOnUpdate([rule, tab, state](ui::Action& a) { a.setEnabled(isCommandEnabled(rule, tab, *state)); });
        // Shortcuts work wherever the focus is in this window.
        addAction(action);
    }
    // Commands of different tabs may carry the same key; the router lets ShortcutTarget choose by
    // the active tab.
    ActionList1->setShortcutRouter([this](const QKeySequence& key) { return ShortcutTarget(key); });

    // The name must be in the command table: the pointer is used at once, and createToolBar later
    // puts this action on every slot.
    EmptyAction = Action(u"EmptyAction");
    // Stands on every button a tab does not use: shown, and never enabled.
    EmptyAction->setAvailable(true);
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    EmptyAction->setIcon(QIcon(blank));
    MyFirmAction = Action(u"MyFirmAction");
}

void TKVXMainForm::bindCommands()
{
    const auto bind = [this](QAnyStringView name, std::function<void()> execute) {
        // The result of Action is used unchecked, so each name bound here must be in commandDefs;
        // a misspelt one would dereference null.
        Action(name)->setOnExecute([execute = std::move(execute)](ui::Action&) { execute(); });
    };
    bind(u"MinToTrayAction", [this] {
        showMinimized();
        MinimizeToTray();
    });
    bind(u"AutoSizeColumnsAction", [this] { AutoSizeColumnsActionExecute(); });
    bind(u"ExitAction", [this] { close(); });
    bind(u"HelpAction", [this] { HelpActionExecute(); });

    // The subordinate-documents controls mean nothing while their command is not there.
    for (QComboBox* combo : {SlaveDocsFirmCB, SlaveDocsDogCB, SlaveDocsSchetCB}) {
        // The combo's parent is its journal page, which also holds the label and button that
        // addSlaveDocsCombo made. For "SlaveDocsDogCB" the searches are for "SlaveDocsDogCBLabel"
        // and "SlaveDocsDogBtn".
        QWidget* tab = combo->parentWidget();
        auto* label = tab->findChild<QLabel*>(combo->objectName() + QStringLiteral("Label"));
        auto* button = tab->findChild<ui::ActionButton*>(combo->objectName().chopped(2) + QStringLiteral("Btn"));
        ui::Action* action = Action(button->property("slaveDocsAction").toString());
        button->setAction(action);
        const auto follow = [label, combo, action] {
            label->setVisible(action->isVisible());
            combo->setVisible(action->isVisible());
        };
        // The combo is the connection's context, so the connection ends when the combo is
        // destroyed. The direct call that follows sets the starting visibility, since changed
        // reports only later changes.
        connect(action, &QAction::changed, combo, follow);
        follow();
    }
}

// Needs the actions and the combos to exist already, and takes the data module as a parameter
// because the window is created before it. Each binder receives the same action list and attaches
// its own group's handlers.
void TKVXMainForm::bindJournalCommands(TDBDataModule& module)
{
    ui::ActionList& actions = *ActionList1;
    refbooks::bindFirmCommands(actions, *this, module);
    refbooks::bindDocumentFirmCommands(actions, *this, module);
    refbooks::bindBankCommands(actions, *this, module);
    refbooks::bindMyFirmCommands(actions, *this, module);
    refbooks::bindTovarCommands(actions, *this, module);
    documents::bindPDraftCommands(actions, *this, module);
    documents::bindDogCommands(actions, *this, module);
    documents::bindSchetCommands(actions, *this, module);
    documents::bindRashodCommands(actions, *this, module);
    documents::bindNalogCommands(actions, *this, module);
    documents::bindVypiskaCommands(actions, *this, module);
    documents::bindMailOutCommands(actions, *this, module);
    documents::bindNalogInCommands(actions, *this, module);
    documents::bindPropertiesCommands(actions, *this, module);
    // The binder gets m_basedOn itself, the member that SelectedSum and BasedOnKind read.
    documents::bindBasedOnCommands(actions, *this, module, m_basedOn);
    documents::bindSlaveDocsCommands(actions, *this, module, {SlaveDocsFirmCB, SlaveDocsDogCB, SlaveDocsSchetCB});
    printing::bindPrintCommands(actions, *this, module);
    printing::bindMailCommands(actions, module);
    refbooks::bindSearchCommands(actions, *this, module);
}

void TKVXMainForm::createToolBar()
{
    auto* layout = new QHBoxLayout(CoolBar1);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar2 = new ui::ToolBar(CoolBar1);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    layout->addWidget(ToolBar2);
    ToolBarLabel = new QLabel(ToolBar2);
    ToolBarLabel->setObjectName(QStringLiteral("ToolBarLabel"));
    ToolBarLabel->setFixedWidth(145);
    QFont bold = ToolBarLabel->font();
    bold.setBold(true);
    ToolBarLabel->setFont(bold);
    ToolBar2->addWidget(ToolBarLabel);

    // The entries must stand in ToolbarSlot order, because the loop uses one index for the member
    // pointer, the object name and m_toolbarButtons. A new slot needs an entry here, room in that
    // array and a place in the groups below.
    ui::ActionButton** buttons[] = {&NewTB,    &DuplicateTB, &OpenTB,          &DeleteTB,    &PrintTB,
                                    &ExportTB, &FindTB,      &RefreshTB,       &NewDocBasedOnTB, &StatusDocTB,
                                    &Paid1DocTB, &Paid2DocTB};
    for (int slot = 0; slot < SlotCount; ++slot) {
        auto* button = new ui::ActionButton(ToolBar2);
        button->setObjectName(QString::fromLatin1(toolbarButtonName(ToolbarSlot(slot))));
        button->setMinimumWidth(ToolButtonWidth);
        // A placeholder until PageControl1Change gives the button the current tab's command.
        button->setAction(EmptyAction);
        *buttons[slot] = button;
        m_toolbarButtons[size_t(slot)] = button;
    }
    // Groups as the toolbar shows them; a separator stands between two groups.
    const std::vector<std::vector<int>> groups = {{NewSlot},   {DuplicateSlot, OpenSlot}, {DeleteSlot},
                                                  {PrintSlot, ExportSlot}, {FindSlot, RefreshSlot}, {BasedOnSlot},
                                                  {StatusSlot, Paid1Slot, Paid2Slot}};
    for (const auto& group : groups) {
        for (int slot : group)
            ToolBar2->addWidget(m_toolbarButtons[size_t(slot)]);
        // The last group gets a separator too, which sets the help button apart.
        ToolBar2->addSeparator();
    }
    HelpTB = new ui::ActionButton(ToolBar2);
    HelpTB->setObjectName(QStringLiteral("HelpTB"));
    HelpTB->setMinimumWidth(ToolButtonWidth);
    HelpTB->setAction(Action(u"HelpAction"));
    ToolBar2->addWidget(HelpTB);
    ToolBar2->addStretch();

    // The signal's index is not used: PageControl1Change reads the current page itself, so it can
    // also be called directly.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
}

void TKVXMainForm::PageControl1Change()
{
    const int tab = PageControl1->currentIndex();
    if (tab < 0)
        return;
    // A tab on the screen has its grid; a hidden one gets it when the window is shown, and holds
    // the focus for it until then.
    QWidget* sheet = PageControl1->widget(tab);
    // Asking GridOfTab for a hidden page would make its grid too early, so the array is read
    // instead; a null there sends the focus to the sheet. This stands before the bindings check so
    // that a visible tab without bindings gets its grid as well.
    QWidget* grid = sheet->isVisible() ? GridOfTab(tab) : m_grids[size_t(tab)];
    // Without bindings the label, the buttons and the focus stay as the previous tab left them.
    const ToolbarBindings* bindings = toolbarBindings(JournalTab(tab));
    if (!bindings)
        return;
    ToolBarLabel->setText(QString::fromUtf8(journalTab(tab).toolbarTitle));
    for (int slot = 0; slot < SlotCount; ++slot) {
        const ToolbarBinding& binding = (*bindings)[size_t(slot)];
        ui::ActionButton* button = m_toolbarButtons[size_t(slot)];
        button->setAction(Action(QLatin1String(binding.action)));
        // Null removes the drop-down menu that the previous tab may have left on this button.
        button->setDropDownMenu(*binding.menu ? Menu(QLatin1String(binding.menu)) : nullptr);
    }
    (grid ? grid : sheet)->setFocus();
}

ui::Action* TKVXMainForm::Action(QAnyStringView name) const
{
    return ActionList1->find(name);
}

void TKVXMainForm::UpdateActions()
{
    ActionList1->updateActions();
}

mainwindow::CommandState TKVXMainForm::CommandState() const
{
    mainwindow::CommandState state;
    state.activeTab = PageControl1->currentIndex();
    // Before the data module is attached, or after it is destroyed and the QPointer has become
    // null, only the active tab is filled in and the rest keeps its defaults.
    if (!m_dataModule)
        return state;
    state.connected = m_dataModule->MainDatabase.isAttached();
    // Stops before EventsTab, the diary, which has no list query. This relies on the diary being
    // the last tab in JournalTab.
    for (int tab = 0; tab < EventsTab; ++tab) {
        dataset::QueryDataSet* query = ListQueryOfTab(tab);
        state.journals[size_t(tab)].notEmpty = query && query->isActive() && !query->isEmpty();
        // Goes through selectedRowsOfTab and not GridOfTab, which would make the grid of every
        // journal during a mere update.
        state.journals[size_t(tab)].selectedRows = selectedRowsOfTab(tab);
    }
    state.currentPDraftPrinted = intValue(m_dataModule->PDraftQuery, "P_IS_PRINTED");
    state.currentPDraftExported = intValue(m_dataModule->PDraftQuery, "P_IS_EXPORTED");
    state.currentNalogCorrects = intValue(m_dataModule->NalogQuery, "N_K_NALOG_KEY");
    state.serverIsThisComputer = m_computerName == m_serverName;
    return state;
}

// Looks through the command table for the active tab's command with this key and returns the first
// match. Commands of other tabs are passed over even when they have the same key, and so are those
// with NoTab while a page is current. The text is parsed as in createActions, so key sequences are
// compared and not spellings.
ui::Action* TKVXMainForm::ShortcutTarget(const QKeySequence& key) const
{
    const int tab = PageControl1->currentIndex();
    for (const CommandDef& def : commandDefs())
        if (def.tab == tab && *def.shortcut
            && QKeySequence(QString::fromLatin1(def.shortcut), QKeySequence::PortableText) == key)
            return Action(QLatin1String(def.name));
    return nullptr;
}
