#pragma once

#include "platform/text/storedpath.h"

#include "common/installsettings.h"
#include "data/mainformaccess.h"
#include "documents/documentcommands.h"
#include "forms/host.h"
#include "mainwindow/commandrules.h"
#include "mainwindow/journaltabs.h"
#include "mainwindow/startupenvironment.h"
#include "platform/dataset/gridcolumn.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <memory>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QWidget;
class TDBDataModule;
class TSearchAdvancedForm;
namespace dataset {
class DataSet;
class QueryDataSet;
}
namespace mainwindow {
class DiaryTab;
}

namespace ui {
class Action;
class ActionButton;
class ActionList;
class DataGrid;
class HintRouter;
class StatusBar;
class ToolBar;
class TrayIcon;
} // namespace ui

// The main window: the ten journals in tabs, the toolbar that each tab binds to its own
// commands, the command list with its enabling rules, the menus, the status bar and the tray
// icon; at its creation the reading of the settings file and the connection settings on which
// the data module stands. It is the host of the windows it opens.
class TKVXMainForm : public QMainWindow, public data::MainFormAccess, public forms::Host {
    Q_OBJECT
public:
    // The window is built and FormCreate runs; an error in it is reported and the window stays.
    explicit TKVXMainForm(mainwindow::StartupEnvironment environment, QWidget* parent = nullptr);
    ~TKVXMainForm() override;

    // data::MainFormAccess
    ini::IniFile& Ini() override { return *m_ini; }
    QString UserName() const override { return m_userName; }
    QString ServerName() const override { return m_serverName; }
    QString DatabasePath() const override { return m_databasePath; }
    QString LocalDatabasePath() const override { return text::localPath(m_databasePath, GetAppDir()); }
    QString DatabaseConnection() const override { return m_databaseConnection; }
    QString ServerLogin() const override { return m_serverLogin; }
    QString ServerPassword() const override { return m_serverPassword; }
    bool IsLocalServer() const override { return m_isLocalServer; }
    QString DataDir() const override { return m_dataDir; }
    QString LocalDataDir() const override { return m_localDataDir; }
    QDate StartDate() const override { return m_startDate; }
    QStringList Arguments() const override { return m_environment.arguments; }
    QStringList& ExportFormat() override { return m_exportFormat; }
    int ActivePage() const override;
    void SetActivePage(int index) override;
    QString KursText() const override;
    void SetKursText(const QString& text) override;
    void SetOwnFirmPanelText(const QString& text) override;
    void SetLookupKursBtnHint(const QString& hint) override;
    QString LookupKursBtnHint() const { return m_lookupKursHint; }

    void SetStartDate(QDate date) { m_startDate = date; }
    QStringList& ExportOutput() { return m_exportOutput; }
    QString ComputerName() const { return m_computerName; }
    QString ProgramUpdatePath() const { return m_programUpdatePath; }
    int SavedClientWidth() const { return m_savedClientWidth; }
    void SetSavedClientWidth(int width) { m_savedClientWidth = width; }
    // The kind the last "Документ на основі" command made and the amount chosen for it.
    types::Money SelectedSum() const { return m_basedOn.sum; }
    QChar BasedOnKind() const { return m_basedOn.kind; }
    // forms::Host
    QStatusBar* HintStatusBar() const override { return m_hintStatusBar; }
    void SetHintStatusBar(QStatusBar* bar) override { m_hintStatusBar = bar; }
    void GetSelectedValues(ui::DataGrid* Grid, QString& FieldA, QString& FieldB) override;
    void ShowAdvancedSearch(dataset::DataSet* DataSet) override;
    ui::DataGrid* GridOfList(const dataset::DataSet* list) const override;
    void ShowJournalOf(const dataset::DataSet* list) override;
    bool CheckMyFirm() override;
    QString NextOwnFirmNumber(data::NumberedKind kind) override;
    int NextMasterIndex(data::MasterKind master, data::NumberedKind derived) override;

    // The installation's scrambler keys and default database account, as start-up read them.
    const common::InstallSettings& InstallSettings() const { return m_installSettings; }

    // The program folder, ending with "/".
    QString GetAppDir() const override { return m_environment.programDir; }
    void GetProcessList(QStringList& list) const;
    bool IsDbServerRunning() const;
    bool KillProcessByName(const QString& name) const;
    bool StartLocalDbServer(const QString& folder) const;

    // The data module's lists in the grids and the journals' commands, once it exists (the window
    // is created first).
    void AttachDataModule(TDBDataModule& dataModule);
    // What the first showing would do first, done by start-up while the database attaches: the
    // grid of the tab the settings remember made (its rows come as its list opens), the widgets
    // polished and laid out for the window's size.
    void PrepareFirstShow();

    // The command of the list by its name ("NewSchetAction"); null for none.
    ui::Action* Action(QAnyStringView name) const;
    // Runs every command's update handler, as the event loop does when it goes idle.
    void UpdateActions();
    // What the enabling rules read now.
    mainwindow::CommandState CommandState() const;
    // The command a shared shortcut stands for on the active tab; null when the tab has none.
    ui::Action* ShortcutTarget(const QKeySequence& key) const;

    void PageControl1Change();
    void SetupGridColumns();
    // A tab's grid, made at its first use: when its tab is first shown or anything asks for it.
    ui::DataGrid* GridOfTab(int tab) const;
    dataset::QueryDataSet* ListQueryOfTab(int tab) const;
    void MinimizeToTray();
    void TrayIcon1Click();
    // Zip archiving needs the database to itself: false, after a warning, while other users
    // are connected.
    bool CheckNoOtherUsers();

    // Handlers
    void DBGridTitleClick(int tab, int column);
    void FindEditKeyDown();
    void StartDateEditClick();
    void DBGridDblClick(int tab);
    void StatusBar1MouseDown(QPoint position, Qt::MouseButton button, bool doubleClick);
    void ApplicationEvents1Hint(const QString& hint);
    void AutoSizeColumnsActionExecute();
    void HelpActionExecute();
    void LookupKursBtnClick();

    // Components
    QTabWidget* PageControl1 = nullptr;
    QWidget* FirmsTabSheet = nullptr;
    QWidget* PDraftsTabSheet = nullptr;
    QWidget* DogTabSheet = nullptr;
    QWidget* SchetTabSheet = nullptr;
    QWidget* RashodTabSheet = nullptr;
    QWidget* NalogTabSheet = nullptr;
    QWidget* VypiskaTabSheet = nullptr;
    QWidget* MailOutTabSheet = nullptr;
    QWidget* NalogInTabSheet = nullptr;
    QWidget* EventsTabSheet = nullptr;
    // The journals' grids, made at their first use as GridOfTab makes them.
    ui::DataGrid* DBGridFirm() const { return GridOfTab(mainwindow::FirmsTab); }
    ui::DataGrid* DBGridPDraft() const { return GridOfTab(mainwindow::PDraftsTab); }
    ui::DataGrid* DBGridDog() const { return GridOfTab(mainwindow::DogTab); }
    ui::DataGrid* DBGridSchet() const { return GridOfTab(mainwindow::SchetTab); }
    ui::DataGrid* DBGridRashod() const { return GridOfTab(mainwindow::RashodTab); }
    ui::DataGrid* DBGridNalog() const { return GridOfTab(mainwindow::NalogTab); }
    ui::DataGrid* DBGridVypiska() const { return GridOfTab(mainwindow::VypiskaTab); }
    ui::DataGrid* DBGridMailOut() const { return GridOfTab(mainwindow::MailOutTab); }
    ui::DataGrid* DBGridNalogIn() const { return GridOfTab(mainwindow::NalogInTab); }
    ui::DataGrid* DBGridEvents() const { return GridOfTab(mainwindow::EventsTab); }
    QComboBox* SlaveDocsFirmCB = nullptr;
    QComboBox* SlaveDocsDogCB = nullptr;
    QComboBox* SlaveDocsSchetCB = nullptr;
    QLineEdit* FindEdit = nullptr;
    QLineEdit* StartDateEdit = nullptr;
    QLineEdit* KursEdit = nullptr;
    QPushButton* LookupKursBtn = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;
    QProgressBar* ProgressBarOperations = nullptr;
    ui::ActionList* ActionList1 = nullptr;
    ui::Action* EmptyAction = nullptr;
    ui::Action* MyFirmAction = nullptr;
    QWidget* CoolBar1 = nullptr;
    ui::ToolBar* ToolBar2 = nullptr;
    QLabel* ToolBarLabel = nullptr;
    ui::ActionButton* NewTB = nullptr;
    ui::ActionButton* DuplicateTB = nullptr;
    ui::ActionButton* OpenTB = nullptr;
    ui::ActionButton* DeleteTB = nullptr;
    ui::ActionButton* PrintTB = nullptr;
    ui::ActionButton* ExportTB = nullptr;
    ui::ActionButton* FindTB = nullptr;
    ui::ActionButton* RefreshTB = nullptr;
    ui::ActionButton* NewDocBasedOnTB = nullptr;
    ui::ActionButton* StatusDocTB = nullptr;
    ui::ActionButton* Paid1DocTB = nullptr;
    ui::ActionButton* Paid2DocTB = nullptr;
    ui::ActionButton* HelpTB = nullptr;
    ui::TrayIcon* TrayIcon1 = nullptr;
    // The drop-down and popup menus by name ("StatusDogPopupMenu", "DogPopupMenu").
    QMenu* Menu(QAnyStringView name) const;

    // The shown tab's grid is made before the window first lays itself out.
    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tab of that index, a hand-edited or outdated one the nearest there is.
    int pageIndex(int index) const;
    QString m_lookupKursHint;
    void createComponents();
    QWidget* createTab(int tab);
    // The row of a tab's help button, below its grid.
    static QHBoxLayout* bottomRowOf(QWidget* sheet);
    QComboBox* addSlaveDocsCombo(QWidget* tab, const QString& name, const char* action);
    QWidget* createBottomPanel();
    void createActions();
    void bindCommands();
    void bindJournalCommands(TDBDataModule& module);
    void createToolBar();
    void createMenus();
    void createPopupMenus();
    QMenu* addMenu(QMenu* parent, const QString& title, const QStringList& items, const QString& name = {});
    void fillMenu(QMenu* menu, const QStringList& items);
    void createTrayIcon();
    void buildGrid(int tab);
    void bindGridHandlers(int tab);
    // What a tab's grid reports as selected, also before it is made.
    int selectedRowsOfTab(int tab) const;
    void openHelpFile(const QString& topic);
    void openUserGuide();
    void setKursFromPage(const QString& page);

    // The settings file and the connection, read before the widgets are built; shows nothing.
    void readConnection();
    void FormCreate();
    void FormDestroy();
    void fillSlaveDocsCombos();
    void openSettingsFile();
    void placeProgressBar();
    void StatusBar1Resize();
    void readUserAndConnection();
    void writeConnectionBack();
    void readLoginAndPassword();
    void readFolders();
    void readStartValues();
    void decideServer();
    void tellServerDecision();
    void reportInstallSettingsProblem();

    mainwindow::StartupEnvironment m_environment;
    std::unique_ptr<ini::IniFile> m_ini;
    common::InstallSettings m_installSettings;
    QString m_installSettingsProblem;
    QStringList m_exportFormat;
    QStringList m_exportOutput;
    QString m_computerName;
    QString m_userName;
    QString m_databasePath;
    QString m_databaseConnection;
    QString m_serverName;
    QString m_serverLogin;
    QString m_serverPassword;
    QString m_dataDir;
    QString m_localDataDir;
    QDate m_startDate;
    QString m_programUpdatePath;
    bool m_isLocalServer = false;
    bool m_clientInstallation = false;
    bool m_startsLocalServer = false;
    int m_savedClientWidth = 0;
    documents::BasedOnChoice m_basedOn;
    QStatusBar* m_hintStatusBar = nullptr;
    QPointer<TDBDataModule> m_dataModule;
    // The advanced search beside the window, made at its first use and kept.
    TSearchAdvancedForm* m_search = nullptr;
    // What a grid is given when it is made, kept up to date while it is not: its columns (their
    // widths auto-sized with the others) and whether it takes a selection of several rows.
    struct GridPlan {
        std::vector<dataset::GridColumn> columns;
        bool multiSelect = false;
    };
    std::array<ui::DataGrid*, mainwindow::TabCount> m_grids{};
    std::array<GridPlan, mainwindow::TabCount> m_gridPlans;
    std::array<QMenu*, mainwindow::TabCount> m_gridMenus{};
    mainwindow::DiaryTab* m_diary = nullptr;
    std::array<ui::ActionButton*, 12> m_toolbarButtons{};
    QList<QMenu*> m_menus;
    ui::HintRouter* m_hintRouter = nullptr;
    QDate m_calendarDate;
};
