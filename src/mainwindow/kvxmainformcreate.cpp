// The main window's start-up: the settings file, the user, connection and folder settings, and
// where the database server is.
#include "mainwindow/kvxmainform.h"

#include "common/scrambler.h"
#include "common/statustext.h"
#include "data/slavedocs.h"
#include "mainwindow/localserver.h"
#include "mainwindow/serverdecision.h"
#include "platform/ini/inierror.h"
#include "platform/ini/inifile.h"
#include "platform/text/formatdatetime.h"
#include "platform/text/storedpath.h"
#include "platform/ui/messages.h"
#include "platform/ui/statusbar.h"
#include "platform/os/clock.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>

namespace {

const QString Options = QStringLiteral("Options");

const QString ClientInstallationText = QStringLiteral(
    "Програма встановлена в якості КЛІЄНТА.\n\r"
    "Щоб виконати настройку клієнта на сервер, \n\r"
    "необхідно скопіювати файл *.ini з папки, де\n\r"
    "встановлений сервер, до папки клієнта.\n\r"
    "INI файл створюється після першого запуску\n\r"
    "програми на компьютері сервера.\n\r"
    "\n\r"
    "Подальші настройки не відкриваються...");

} // namespace

// The order matters: the settings file must be open before anything is read from it, and
// decideServer works on the names and path that readUserAndConnection fills in. FormCreate relies
// on all of this, as it uses m_ini and the decision without checking them.
void TKVXMainForm::readConnection()
{
    openSettingsFile();
    readUserAndConnection();
    readLoginAndPassword();
    decideServer();
}

void TKVXMainForm::FormCreate()
{
    fillSlaveDocsCombos();
    // The reference width for AutoSizeColumnsActionExecute, which rescales the columns from this
    // width to the current one and then stores the new width here.
    m_savedClientWidth = width();
    PageControl1->setCurrentIndex(0);
    placeProgressBar();
    m_programUpdatePath = text::localFolder(m_ini->readString(Options, QStringLiteral("Program Update Path"),
                                                              QStringLiteral("C:\\")),
                                            GetAppDir());
    writeConnectionBack();
    readFolders();
    readStartValues();
    SetStatusText(QStringLiteral("Підготовка бази даних ..."));
    SetupGridColumns();
    // The last two steps can put up dialogs and use the decision made in readConnection, so they
    // come after the settings have been read and the columns planned.
    tellServerDecision();
    reportInstallSettingsProblem();
}

// The methods that read settings dereference m_ini without a check, so none of them may run after
// this.
void TKVXMainForm::FormDestroy()
{
    m_ini.reset();
    m_exportOutput.clear();
    m_exportFormat.clear();
}

void TKVXMainForm::fillSlaveDocsCombos()
{
    // Clearing first keeps a repeated call from doubling the entries; the first kind ends up
    // selected.
    const auto fill = [](QComboBox* combo, const QStringList& items) {
        combo->clear();
        combo->addItems(items);
        combo->setCurrentIndex(0);
    };
    fill(SlaveDocsFirmCB, data::slaveKindWords(data::SlaveMaster::Firm));
    fill(SlaveDocsDogCB, data::slaveKindWords(data::SlaveMaster::Dog));
    fill(SlaveDocsSchetCB, data::slaveKindWords(data::SlaveMaster::Schet));
}

void TKVXMainForm::openSettingsFile()
{
    // The first argument names another settings file of the program folder.
    const QString other = m_environment.arguments.value(0);
    // With no arguments value(0) yields an empty string, so a plain start takes the default name.
    const QString name = other.isEmpty() ? QStringLiteral("kvx_pro.ini") : other;
    m_ini = std::make_unique<ini::IniFile>(text::localPath(name, GetAppDir()));
}

void TKVXMainForm::placeProgressBar()
{
    ProgressBarOperations->setParent(StatusBar1);
    // An explicit hide keeps the bar hidden when its new parent, the status bar, is shown.
    ProgressBarOperations->hide();
    connect(StatusBar1, &ui::StatusBar::resized, this, [this] { StatusBar1Resize(); });
    // The signal reports later size changes; this call gives the bar its first position.
    StatusBar1Resize();
}

// Fills the status bar to the right of panel 0 with a gap of 2 pixels at the left and top. With a
// bar of 800 by 24 and a panel of 250, the progress bar starts at x 252, is 548 wide and 22 high,
// and ends at the right edge.
void TKVXMainForm::StatusBar1Resize()
{
    const int panelWidth = StatusBar1->panelWidth(0);
    ProgressBarOperations->setGeometry(panelWidth + 2, 2, StatusBar1->width() - panelWidth - 2,
                                       StatusBar1->height() - 2);
}

// The computer name is set first because it is the fallback for both the user and the server. A
// server name that falls back to it makes decideServer look for the database on this machine.
void TKVXMainForm::readUserAndConnection()
{
    m_computerName = m_environment.computerName;
    const auto readOr = [this](const QString& key, const QString& fallback) {
        const QString value = m_ini->readString(Options, key, fallback);
        // readString's fallback serves a missing key; this test also covers a key that is present
        // with nothing after it.
        return value.isEmpty() ? fallback : value;
    };
    m_userName = readOr(QStringLiteral("User Name"), m_computerName);
    m_databasePath = readOr(QStringLiteral("Interbase Database path"), GetAppDir() + QStringLiteral("database/KVX.gdb"));
    m_serverName = readOr(QStringLiteral("Interbase Server Name"), m_computerName);
}

void TKVXMainForm::writeConnectionBack()
{
    // Written back, so that the first start leaves a settings file to copy to the clients. A file
    // that cannot be written is reported; the program still runs on what it read.
    try {
        m_ini->writeString(Options, QStringLiteral("Interbase Database path"), m_databasePath);
        // On a first start this stores the computer's own name. When the file is copied to a
        // client, the stored name differs from the client's computer name, and decideServer there
        // no longer treats the server as local.
        m_ini->writeString(Options, QStringLiteral("Interbase Server Name"), m_serverName);
    } catch (const ini::IniError& error) {
        ui::MessageDlg(error.message(), ui::mtError, ui::mbOK);
    }
}

// The install settings come first because they hold both the keys and the scrambled defaults. If
// they fail to load, login and password are left untouched and the problem text waits in
// m_installSettingsProblem for reportInstallSettingsProblem.
void TKVXMainForm::readLoginAndPassword()
{
    try {
        m_installSettings = common::loadInstallSettings(GetAppDir() + common::InstallSettingsFileName);
    } catch (const common::InstallSettingsError& error) {
        // Start-up goes on without a stored login; it is told once the connection is known.
        m_installSettingsProblem = error.message();
        return;
    }
    const common::ScramblerKeys& keys = m_installSettings.scramblerKeys;
    // A value edited by hand into something that is no scrambled text counts as absent.
    const auto read = [&](const QString& key, const QString& scrambledDefault) {
        // A missing key reads as the scrambled default and is decrypted like a stored value; a
        // stored value that cannot be decrypted gives way to the decrypted default.
        return TryDecryptText(m_ini->readString(Options, key, scrambledDefault), keys)
            .value_or(DecryptText(scrambledDefault, keys));
    };
    m_serverLogin = read(QStringLiteral("Interbase Server Login"), m_installSettings.defaultLogin);
    m_serverPassword = read(QStringLiteral("Interbase Server Password"), m_installSettings.defaultPassword);
}

void TKVXMainForm::readFolders()
{
    // An empty folder setting would put the files wherever the program was started from.
    const auto readFolder = [this](const QString& key, const QString& fallback) {
        const QString value = m_ini->readString(Options, key, fallback);
        const QString folder = text::localFolder(value.isEmpty() ? fallback : value, GetAppDir());
        // mkpath also creates missing parent folders and leaves an existing folder alone, so it
        // can run at every start.
        QDir().mkpath(folder);
        return folder;
    };
    m_dataDir = readFolder(QStringLiteral("Data Dir"), GetAppDir() + QStringLiteral("data/"));
    m_localDataDir = readFolder(QStringLiteral("Local Data Dir"), GetAppDir() + QStringLiteral("LocalData/"));
}

void TKVXMainForm::readStartValues()
{
    // A date that does not read as one shows the default period rather than stopping start-up.
    m_startDate = m_ini->readDate(Options, QStringLiteral("Start Date to display"), os::today().addDays(-300));
    // The edit is filled from the parsed date and not from the stored text, so a default shows in
    // the same form as a stored date.
    StartDateEdit->setText(text::dateToStr(m_startDate));
    KursEdit->setText(m_ini->readString(QStringLiteral("Last values"), QStringLiteral("Last Kurs"), QStringLiteral("1")));
}

// Collects the facts about this machine, leaves the choice to mainwindow::decideServer and keeps
// its answer in members. Nothing is started or shown here; tellServerDecision does that later from
// FormCreate.
void TKVXMainForm::decideServer()
{
    mainwindow::ServerFacts facts;
    facts.serverName = m_serverName;
    facts.computerName = m_computerName;
    facts.databasePath = m_databasePath;
    facts.localDatabasePath = LocalDatabasePath();
    // An exact, case-sensitive comparison: PC1 and pc1 count as different machines.
    const bool here = facts.serverName == facts.computerName;
    // The file is looked for only when the server is this computer, since a path on another
    // machine says nothing about the local disk.
    facts.databaseFileExists = here && QFileInfo(facts.localDatabasePath).isFile();
    // The process list is fetched only if the first two facts hold, so false can also mean that
    // nobody looked.
    facts.serverRunning = here && facts.databaseFileExists && IsDbServerRunning();
    const mainwindow::ServerDecision decision = mainwindow::decideServer(facts);
    m_isLocalServer = decision.isLocalServer;
    m_databaseConnection = decision.connection;
    m_clientInstallation = decision.clientInstallation;
    m_startsLocalServer = decision.isLocalServer && !facts.serverRunning;
}

void TKVXMainForm::tellServerDecision()
{
    if (m_clientInstallation)
        ui::MessageDlg(ClientInstallationText, ui::mtInformation, ui::mbOK);
    if (m_startsLocalServer)
        StartLocalDbServer(GetAppDir());
}

// Must follow decideServer: a connection equal to the local database path means the embedded
// engine, and anything else adds the line about the missing login.
void TKVXMainForm::reportInstallSettingsProblem()
{
    if (m_installSettingsProblem.isEmpty())
        return;
    // The embedded engine opens the file without a login; only a server asks for one.
    const bool throughServer = m_databaseConnection != LocalDatabasePath();
    ui::MessageDlg(m_installSettingsProblem
                       + (throughServer ? QStringLiteral("\r\nБез логіна й пароля сервер бази даних не відкриє базу.")
                                        : QString()),
                   ui::mtError, ui::mbOK);
}

// The list is cleared first, so with no processList function set the caller gets an empty list and
// not its old contents.
void TKVXMainForm::GetProcessList(QStringList& list) const
{
    list.clear();
    if (m_environment.processList)
        list = m_environment.processList();
}

bool TKVXMainForm::IsDbServerRunning() const
{
    QStringList list;
    GetProcessList(list);
    // The namespace is required: inside the class the plain name finds this member, which takes no
    // list, and hides the free function. The two methods below qualify their calls for the same
    // reason.
    return mainwindow::IsDbServerRunning(list);
}

bool TKVXMainForm::KillProcessByName(const QString& name) const
{
    return mainwindow::KillProcessByName(name);
}

bool TKVXMainForm::StartLocalDbServer(const QString& folder) const
{
    return mainwindow::StartLocalDbServer(folder);
}
