#pragma once

#include "platform/text/storedpath.h"

#include "common/installsettings.h"
#include "data/mainformaccess.h"
#include "mainwindow/startupenvironment.h"
#include "platform/types/money.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QStatusBar;
class QTableView;
class QTabWidget;
class QWidget;

namespace ui {
class StatusBar;
}

// The main window: the ten journals in tabs, the status bar, and at its creation the reading of
// the settings file and the connection settings on which the data module stands.
class TKVXMainForm : public QMainWindow, public data::MainFormAccess {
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
    void SetLookupKursBtnHint(const QString& hint) override { m_lookupKursHint = hint; }
    QString LookupKursBtnHint() const { return m_lookupKursHint; }

    void SetStartDate(QDate date) { m_startDate = date; }
    QStringList& ExportOutput() { return m_exportOutput; }
    QString ComputerName() const { return m_computerName; }
    QString ProgramUpdatePath() const { return m_programUpdatePath; }
    int SavedClientWidth() const { return m_savedClientWidth; }
    void SetSavedClientWidth(int width) { m_savedClientWidth = width; }
    types::Money SelectedSum() const { return m_selectedSum; }
    void SetSelectedSum(types::Money sum) { m_selectedSum = sum; }
    QChar BasedOnKind() const { return m_basedOnKind; }
    void SetBasedOnKind(QChar kind) { m_basedOnKind = kind; }
    // The status bar of the open editor that shows hints; none: the main one.
    QStatusBar* HintStatusBar() const { return m_hintStatusBar; }
    void SetHintStatusBar(QStatusBar* bar) { m_hintStatusBar = bar; }

    // The installation's scrambler keys and default database account, as start-up read them.
    const common::InstallSettings& InstallSettings() const { return m_installSettings; }

    // The program folder, ending with "/".
    QString GetAppDir() const { return m_environment.programDir; }
    void GetProcessList(QStringList& list) const;
    bool IsDbServerRunning() const;
    bool KillProcessByName(const QString& name) const;
    bool StartLocalDbServer(const QString& folder) const;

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
    QTableView* DBGridFirm = nullptr;
    QTableView* DBGridPDraft = nullptr;
    QTableView* DBGridDog = nullptr;
    QTableView* DBGridSchet = nullptr;
    QTableView* DBGridRashod = nullptr;
    QTableView* DBGridNalog = nullptr;
    QTableView* DBGridVypiska = nullptr;
    QTableView* DBGridMailOut = nullptr;
    QTableView* DBGridNalogIn = nullptr;
    QTableView* DBGridEvents = nullptr;
    QComboBox* SlaveDocsFirmCB = nullptr;
    QComboBox* SlaveDocsDogCB = nullptr;
    QComboBox* SlaveDocsSchetCB = nullptr;
    QLineEdit* StartDateEdit = nullptr;
    QLineEdit* KursEdit = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;
    QProgressBar* ProgressBarOperations = nullptr;

private:
    QString m_lookupKursHint;
    void createComponents();
    QWidget* createTab(const QString& name, const QString& caption, QTableView*& grid, const QString& gridName);
    QComboBox* addSlaveDocsCombo(QWidget* tab, const QString& name);
    QWidget* createBottomPanel();

    void FormCreate();
    void FormDestroy();
    void fillSlaveDocsCombos();
    void openSettingsFile();
    void placeProgressBar();
    void StatusBar1Resize();
    void readUserAndConnection();
    void readLoginAndPassword();
    void readFolders();
    void readStartValues();
    void decideServer();

    mainwindow::StartupEnvironment m_environment;
    std::unique_ptr<ini::IniFile> m_ini;
    common::InstallSettings m_installSettings;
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
    int m_savedClientWidth = 0;
    types::Money m_selectedSum;
    QChar m_basedOnKind;
    QStatusBar* m_hintStatusBar = nullptr;
};

extern TKVXMainForm* KVXMainForm;
