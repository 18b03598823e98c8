// The main window's menus: the main menu, the grids' popup menus and the toolbar's drop-downs.
#include "mainwindow/kvxmainform.h"

#include "platform/ui/action.h"
#include "platform/ui/menus.h"

#include <QActionGroup>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

namespace {

// An entry equal to this whole string makes fillMenu add a separator, so a longer name that merely
// contains a dash is still looked up as an action.
const QString Separator = QStringLiteral("-");

// A menu of commands that stands for another command: the drop-downs and submenus.
struct SubMenu {
    // Object name given to the menu. Other item lists refer to it with "@" in front, as
    // "@ArchiveMenu" does.
    const char* name;
    // The command the menu stands for: it lends the menu its title, and the two keep their
    // availability in step through createMenus.
    const char* parentAction;
    QStringList items;
    // Makes the items checkable and exclusive, so that checking one unchecks the others.
    bool radio;
};

// The table is built on the first call and then shared. No list in it uses "@", so no entry needs
// another to exist before it. The order still matters for the two status menus of StatusDogAction:
// the radio one comes first and makes S1_DAction to S6_DAction checkable, and createMenus looks at
// that mark when it reaches StatusDogMenu, which names the same actions.
const std::vector<SubMenu>& subMenus()
{
    static const std::vector<SubMenu> menus = {
        {"NewDogDocPopupMenu", "NewDogDocAction",
         {"NewDogSchetAction", "NewDogRashodAction", "NewDogNalogAction", "NewDogVypiskaAction"}, false},
        {"NewSchetDocPopupMenu", "NewSchetDocAction",
         {"NewSchetRashodAction", "NewSchetNalogAction", "NewSchetVypiskaAction"}, false},
        {"NewNalogDocMenu", "NewNalogDocAction", {"NewNalogKoregAction"}, false},
        {"Paid1DogPopupMenu", "Paid1DogAction", {"P11_DAction", "P12_DAction"}, true},
        {"Paid2DogPopupMenu", "Paid2DogAction", {"P21_DAction", "P22_DAction"}, true},
        {"PaidSchetPopupMenu", "PaidSchetAction", {"P1_SAction", "P2_SAction"}, true},
        {"StatusDogPopupMenu", "StatusDogAction",
         {"S1_DAction", "S2_DAction", "S3_DAction", "S4_DAction", "S5_DAction", "S6_DAction"}, true},
        // The main menu's contract status has a separator after "+".
        {"StatusDogMenu", "StatusDogAction",
         {"S1_DAction", "-", "S2_DAction", "S3_DAction", "S4_DAction", "S5_DAction", "S6_DAction"}, false},
        {"StatusRashodPopupMenu", "StatusRashodAction",
         {"S1_RAction", "S2_RAction", "S3_RAction", "S4_RAction", "S5_RAction", "S6_RAction"}, true},
        {"ArchiveMenu", "ArchiveAction", {"ZIPArchiveAction", "BackupDBAction", "RestoreBDAction", "ArcPDraftAction"},
         false},
    };
    return menus;
}

// Builds the usual command list of a journal by putting the kind into each name pattern. With
// "MailOut", no copy, no email, no own items and properties on, the result is New, Edit, Delete,
// "-", Print, "-", GetFirm, Find, Refresh, "-", Properties, each as "New" + "MailOut" + "Action"
// and so on. The own items go in unchanged, so they may hold "@" names.
QStringList kindMenu(const QString& kind, bool copy, bool email, const QStringList& own, bool properties)
{
    QStringList items = {QStringLiteral("New%1Action").arg(kind)};
    if (copy)
        items << QStringLiteral("Copy%1Action").arg(kind);
    items << QStringLiteral("Edit%1Action").arg(kind) << QStringLiteral("Delete%1Action").arg(kind) << Separator
          << QStringLiteral("Print%1Action").arg(kind);
    if (email)
        items << QStringLiteral("SendEmail%1Action").arg(kind);
    items << Separator << QStringLiteral("GetFirm%1Action").arg(kind) << QStringLiteral("Find%1Action").arg(kind)
          << QStringLiteral("Refresh%1Action").arg(kind);
    // The separator is added together with the group it introduces, so an empty group leaves no
    // doubled or trailing line in the menu.
    if (!own.isEmpty())
        items << Separator << own;
    if (properties)
        items << Separator << QStringLiteral("Properties%1Action").arg(kind);
    return items;
}

} // namespace

// Turns a list of names into menu entries, in list order: "-" becomes a separator, "@Name" an
// already built menu hung in as a submenu, and anything else the action of that name. createMenus
// builds the submenus before it fills any list that mentions them.
void TKVXMainForm::fillMenu(QMenu* menu, const QStringList& items)
{
    for (const QString& item : items) {
        // For "@ArchiveMenu" the part after the sign, "ArchiveMenu", is looked up. QMenu does not
        // take ownership of a submenu added this way, so the same one can hang in the main menu
        // and in a grid's popup menu at once, sharing its enabled state.
        if (item == Separator)
            menu->addSeparator();
        else if (item.startsWith(u'@'))
            menu->addMenu(Menu(item.mid(1)));
        else
            menu->addAction(Action(item));
    }
}

// A null parent puts the menu on the menu bar, after those already there, so the order of the
// calls in createMenus is the order the user sees.
QMenu* TKVXMainForm::addMenu(QMenu* parent, const QString& title, const QStringList& items, const QString& name)
{
    auto* menu = parent ? parent->addMenu(title) : menuBar()->addMenu(title);
    menu->setObjectName(name);
    fillMenu(menu, items);
    m_menus.append(menu);
    ui::hideWhenEmpty(menu);
    return menu;
}

// Works in two passes: first the submenus of the table, each tied to its command, then the menu
// bar, whose lists hang those submenus in by their "@" names.
void TKVXMainForm::createMenus()
{
    for (const SubMenu& sub : subMenus()) {
        // The title is copied from the command once, here. The handler below carries over only
        // availability, so a later change of the command's text does not reach the menu.
        ui::Action* parentAction = Action(QLatin1String(sub.parentAction));
        auto* menu = new QMenu(parentAction->text(), this);
        menu->setObjectName(QString::fromLatin1(sub.name));
        fillMenu(menu, sub.items);
        // The group belongs to the menu and goes with it. An action can be in one group only, and
        // the loop would take in separators too, so a list that holds a separator or repeats
        // another menu's marks, like StatusDogMenu, must keep radio off.
        if (sub.radio) {
            auto* group = new QActionGroup(menu);
            for (QAction* item : menu->actions()) {
                item->setCheckable(true);
                group->addAction(item);
            }
        }
        // A menu of marks checks the current row's as it opens: its command does that.
        if (!menu->actions().isEmpty() && menu->actions().constLast()->isCheckable())
            connect(menu, &QMenu::aboutToShow, parentAction, [parentAction] { parentAction->trigger(); });
        m_menus.append(menu);
        ui::hideWhenEmpty(menu);
        // The submenu is offered as its command is; a command whose only work is to carry the
        // submenu is there while one of its items is.
        const auto follow = [menu, parentAction] {
            // A command with a handler of its own decides for itself whether it is available; one
            // without takes its availability from the items of the menu.
            if (!parentAction->hasExecuteHandler()) {
                const bool offered = ui::hasVisibleCommands(menu);
                // This function runs on the changed signals of both actions, and it changes them
                // itself. Writing only a differing value lets the chain of signals come to rest
                // instead of calling back without end.
                if (parentAction->isAvailable() != offered)
                    parentAction->setAvailable(offered);
            }
            // The submenu's entry is greyed together with its command, wherever that entry has
            // been added.
            menu->menuAction()->setEnabled(parentAction->isEnabled());
        };
        // Both directions are watched: a change of the command reaches the menu, and a change of
        // the menu's own entry makes the command's availability be worked out again. The menu is
        // the context object, so the connections end with it and the captured pointer is not used
        // after its death.
        connect(parentAction, &QAction::changed, menu, follow);
        connect(menu->menuAction(), &QAction::changed, menu, follow);
        // Sets the starting state, since no changed signal need arrive before the menu is first
        // shown.
        follow();
    }

    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    // An "&" in a title marks the next letter as the keyboard mnemonic.
    addMenu(nullptr, QStringLiteral("Пр&ограма"),
            {"MinToTrayAction", "AutoSizeColumnsAction", Separator, "ExitAction"}, QStringLiteral("ProgramMenu"));
    addMenu(nullptr, QStringLiteral("Фір&ми"),
            {"NewFirmAction", "EditFirmAction", "DeleteFirmAction", Separator, "PrintFirmAction",
             "SendEmailDocsAction", Separator, "FindFirmAction", "RefreshFirmAction", Separator,
             "DocumentsFirmAction", "NewForPDraftFirmAction"},
            QStringLiteral("FirmMenu"));
    addMenu(nullptr, QStringLiteral("Платі&жки"),
            kindMenu(QStringLiteral("PDraft"), true, false,
                     {"ExportSelectedPDraftAction", "MakeNonPrintedPDraftAction", "MakeNonExportedPDraftAction"}, true),
            QStringLiteral("PDraftMenu"));
    // The contract menu takes "@StatusDogMenu", the variant with a separator, while the grid's
    // popup menu takes "@StatusDogPopupMenu". Both act through the same six status actions.
    addMenu(nullptr, QStringLiteral("Договори"),
            kindMenu(QStringLiteral("Dog"), true, true,
                     {"PrintZULdogAction", "@NewDogDocPopupMenu", "@Paid1DogPopupMenu", "@Paid2DogPopupMenu",
                      "@StatusDogMenu"},
                     true),
            QStringLiteral("DogMenu"));
    addMenu(nullptr, QStringLiteral("Рахунки"),
            kindMenu(QStringLiteral("Schet"), true, true, {"@NewSchetDocPopupMenu", "@PaidSchetPopupMenu"}, true),
            QStringLiteral("SchetMenu"));
    addMenu(nullptr, QStringLiteral("Видаткові"),
            kindMenu(QStringLiteral("Rashod"), true, true, {"@StatusRashodPopupMenu"}, true),
            QStringLiteral("RashodMenu"));
    addMenu(nullptr, QStringLiteral("Податкові"),
            kindMenu(QStringLiteral("Nalog"), true, true, {"@NewNalogDocMenu"}, true), QStringLiteral("NalogMenu"));
    // Spelled out rather than built by kindMenu, which would put a New command at the top and a
    // line between printing and the firm commands in its own pattern.
    addMenu(nullptr, QStringLiteral("Виписки"),
            {"EditVypiskaAction", "DeleteVypiskaAction", Separator, "PrintVypiskaAction", Separator,
             "GetFirmVypiskaAction", "FindVypiskaAction", "RefreshVypiskaAction"},
            QStringLiteral("VypiskaMenu"));
    addMenu(nullptr, QStringLiteral("Пошта"), kindMenu(QStringLiteral("MailOut"), false, false, {}, true),
            QStringLiteral("MailOutMenu"));
    addMenu(nullptr, QStringLiteral("Вхідні накладні"), kindMenu(QStringLiteral("NalogIn"), false, false, {}, true),
            QStringLiteral("NalogInMenu"));
    addMenu(nullptr, QStringLiteral("До&відники"),
            {"TovaryAction", Separator, "MyFirmAction", Separator, "BanksAction", "EditPDraftTemplatesAction"},
            QStringLiteral("DictMenu"));
    addMenu(nullptr, QStringLiteral("Серві&с"),
            {"ReportsAction", Separator, "OptionsAction", Separator, "@ArchiveMenu", Separator, "ImportExportAction"},
            QStringLiteral("ServiceMenu"));

    // The last two help items are plain Qt actions made on the spot, so they are added after the
    // named ones and get their object names by hand.
    QMenu* help = addMenu(nullptr, QStringLiteral("Довід&ка"), {"AboutAction", "HelpAction"}, QStringLiteral("HelpMenu"));
    QAction* guide = help->addAction(QStringLiteral("Платіжні доручення...?"));
    guide->setObjectName(QStringLiteral("N43"));
    guide->setStatusTip(QStringLiteral("Посібник з користування програмою для платіжних доручень"));
    // The guide comes with the program where it is installed; without it the item is not offered.
    guide->setVisible(QFileInfo::exists(GetAppDir() + QStringLiteral("uguide/guide.htm")));
    // The connection has the window as its context, so it is dropped when the window goes. The
    // lambda leaves out the checked flag that triggered carries.
    connect(guide, &QAction::triggered, this, [this] { openUserGuide(); });
    // The program has no support forum to point to, so that item is not offered.
    QAction* forum = help->addAction(QStringLiteral("Питання по програмі...?"));
    forum->setObjectName(QStringLiteral("N133"));
    forum->setVisible(false);
}

// Makes one context menu for each tab listed and files it under the tab's number in m_gridMenus.
// It relies on the "@" submenus that createMenus builds. EventsTab has no entry, so nothing is
// stored for it here.
void TKVXMainForm::createPopupMenus()
{
    // These lists are written out because their order and grouping differ from what kindMenu
    // gives: for contracts, for example, Find stands before GetFirm and there is no Refresh.
    const std::pair<int, QStringList> popups[] = {
        {mainwindow::PDraftsTab,
         {"NewPDraftAction", "CopyPDraftAction", "EditPDraftAction", "DeletePDraftAction", Separator,
          "PrintPDraftAction", "ExportSelectedPDraftAction", Separator, "FindPDraftAction", "GetFirmPDraftAction",
          Separator, "MakeNonPrintedPDraftAction", "MakeNonExportedPDraftAction", Separator,
          "PropertiesPDraftAction"}},
        {mainwindow::FirmsTab,
         {"NewFirmAction", "EditFirmAction", "DeleteFirmAction", Separator, "FindFirmAction", "DocumentsFirmAction",
          Separator, "NewForPDraftFirmAction"}},
        {mainwindow::DogTab,
         {"NewDogAction", "CopyDogAction", "EditDogAction", "DeleteDogAction", Separator, "PrintDogAction",
          "SendEmailDogAction", "PrintZULdogAction", Separator, "FindDogAction", "GetFirmDogAction", Separator,
          "@NewDogDocPopupMenu", Separator, "@Paid1DogPopupMenu", "@Paid2DogPopupMenu", "@StatusDogPopupMenu",
          "PropertiesDogAction"}},
        {mainwindow::SchetTab,
         {"NewSchetAction", "CopySchetAction", "EditSchetAction", "DeleteSchetAction", Separator, "PrintSchetAction",
          "SendEmailSchetAction", Separator, "FindSchetAction", "GetFirmSchetAction", Separator,
          "@NewSchetDocPopupMenu", Separator, "@PaidSchetPopupMenu", "PropertiesSchetAction"}},
        {mainwindow::RashodTab,
         {"NewRashodAction", "CopyRashodAction", "EditRashodAction", "DeleteRashodAction", Separator,
          "PrintRashodAction", "SendEmailRashodAction", Separator, "FindRashodAction", "GetFirmRashodAction",
          Separator, "@StatusRashodPopupMenu", "PropertiesRashodAction"}},
        {mainwindow::NalogTab,
         {"NewNalogAction", "CopyNalogAction", "EditNalogAction", "DeleteNalogAction", Separator, "PrintNalogAction",
          "SendEmailNalogAction", Separator, "FindNalogAction", "GetFirmNalogAction", Separator, "@NewNalogDocMenu",
          "PropertiesNalogAction"}},
        {mainwindow::VypiskaTab,
         {"EditVypiskaAction", "DeleteVypiskaAction", Separator, "PrintVypiskaAction", Separator,
          "FindVypiskaAction", "GetFirmVypiskaAction"}},
        {mainwindow::MailOutTab,
         {"NewMailOutAction", "EditMailOutAction", "DeleteMailOutAction", Separator, "PrintMailOutAction", Separator,
          "GetFirmMailOutAction", "FindMailOutAction", "RefreshMailOutAction", Separator, "PropertiesMailOutAction"}},
        {mainwindow::NalogInTab,
         {"NewNalogInAction", "EditNalogInAction", "DeleteNalogInAction", Separator, "PrintNalogInAction", Separator,
          "GetFirmNalogInAction", "FindNalogInAction", "RefreshNalogInAction", Separator,
          "PropertiesNalogInAction"}},
    };
    for (const auto& [tab, items] : popups) {
        // The window is the parent and so the owner; the pointers kept in the two members do not
        // delete the menu.
        auto* menu = new QMenu(this);
        // The name is derived from the tab's kind: a kind of "Dog" would give "DogPopupMenu".
        menu->setObjectName(QString::fromLatin1(mainwindow::journalTab(tab).kind) + QStringLiteral("PopupMenu"));
        fillMenu(menu, items);
        m_menus.append(menu);
        // The grid takes it when it is made.
        m_gridMenus[size_t(tab)] = menu;
    }
}

// Hands the guide to the desktop's own viewer for the file type. The path must stay the same as
// the one tested in createMenus, since that test decides whether the item is offered. The folder
// is joined without a slash, so GetAppDir has to end with one.
void TKVXMainForm::openUserGuide()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(GetAppDir() + QStringLiteral("uguide/guide.htm")));
}
