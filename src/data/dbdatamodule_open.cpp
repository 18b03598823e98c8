#include "data/dbdatamodule.h"

#include "data/defaulttemplates.h"

#include "common/datepicker.h"
#include "common/folderpicker.h"
#include "common/networkfolder.h"
#include "common/statustext.h"
#include "data/listqueries.h"
#include "data/schemaupgrade.h"
#include "data/upgradeprogress.h"
#include "platform/dataset/querydataset.h"
#include "platform/dataset/scopedsuspension.h"
#include "platform/db/databaseerror.h"
#include "platform/ini/inifile.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportederror.h"

#include <QComboBox>
#include <system_error>
#include <utility>

namespace {

const QString LastValues = QStringLiteral("Last values");

db::ConnectionParams connectionOf(const data::MainFormAccess& mainForm)
{
    db::ConnectionParams params;
    params.database = mainForm.DatabaseConnection();
    params.user = mainForm.ServerLogin();
    params.password = mainForm.ServerPassword();
    return params;
}

// The file opens through the server process of this computer, under that server's account,
// which a file of the user's own often does not admit.
QString localServerHint(const data::MainFormAccess& mainForm)
{
    if (!mainForm.IsLocalServer() || !mainForm.DatabaseConnection().startsWith(QStringLiteral("localhost:")))
        return {};
    return QStringLiteral("\r\n\r\nСервер Firebird на цьому комп'ютері не зміг відкрити файл бази даних %1. "
                          "Обліковий запис, під яким працює сервер, повинен мати право читати цей файл.")
        .arg(mainForm.LocalDatabasePath());
}

// The schema upgrade runs at start-up only on the server computer, when a script waits beside
// the database file.
bool upgradeRunsFirst(const data::MainFormAccess& mainForm)
{
    return mainForm.IsLocalServer() && data::upgradeScriptsWaiting(mainForm.LocalDatabasePath());
}

} // namespace

std::unique_ptr<db::BackgroundAttach> TDBDataModule::StartEarlyAttach(const data::MainFormAccess& mainForm)
{
    // The upgrade attaches on its own terms; without a database there is nothing to attach.
    if (mainForm.DatabaseConnection().isEmpty() || upgradeRunsFirst(mainForm))
        return nullptr;
    // Meanwhile the engine reads the tables of the lists the opening prepares.
    std::vector<QString> lists;
    for (const data::ListQueryDef& def : data::listQueryDefs())
        if (data::preparedAtOpening(def))
            lists.push_back(data::startSql(def));
    try {
        return std::make_unique<db::BackgroundAttach>(connectionOf(mainForm), std::move(lists));
    } catch (const std::system_error&) {
        // No thread to be had: the opening attaches as ever.
        return nullptr;
    }
}

void TDBDataModule::AdoptEarlyAttach(std::unique_ptr<db::BackgroundAttach> attach)
{
    m_earlyAttach = std::move(attach);
}

void TDBDataModule::DataModuleCreate()
{
    try {
        SetStatusText(QStringLiteral("Читаються настройки..."));
        LoadSettings();
        if (upgradeRunsFirst(m_mainForm))
            UpgradeDatabase();
        if (OpenDatabase()) {
            SetStatusText(QStringLiteral("Ініціалізація параметрів..."));
            InitParams();
        } else {
            ui::MessageDlg(QStringLiteral("Програма не змогла відкрити всі таблиці.\n\rПодальші настройки не відкривались!"),
                           ui::mtError, ui::mbOK);
        }
    } catch (const std::exception& e) {
        // A failed write has been shown already. A database error before the connection opened
        // is the schema upgrade's attach.
        const bool beforeAttach = dynamic_cast<const db::DatabaseError*>(&e) && !MainDatabase.isAttached();
        if (!ui::isReported(e))
            ui::MessageDlg(QStringLiteral("Помилка при відкритті початкових даних!\r\n\r\n") + db::errorMessage(e)
                               + (beforeAttach ? localServerHint(m_mainForm) : QString()),
                           ui::mtError, ui::mbOK);
    }
    // An early attach the opening did not take is waited for and closed: after start-up nothing
    // attaches behind the program's back (the termination handlers go in after the client's).
    m_earlyAttach.reset();
}

void TDBDataModule::UpgradeDatabase()
{
    // Only on the server computer: the scripts lie beside the database file, which is local here.
    // The recorded version is read on the main attachment, which the opening then takes over; a
    // script to run gets an attachment of its own, with the main one closed meanwhile.
    const QString path = m_mainForm.LocalDatabasePath();
    try {
        SetStatusText(QStringLiteral("Підключення до серверу бази ..."));
        attachMainDatabase();
        const int version = data::recordedSchemaVersion(MainDatabase);
        if (data::upgradeScriptsNewerThan(path, version))
            CloseDatabase();
        data::upgradeDatabase(connectionOf(m_mainForm), path, version);
    } catch (...) {
        CloseDatabase();
        throw;
    }
    m_attachedForOpening = MainDatabase.isAttached();
}

bool TDBDataModule::OpenDatabase()
{
    for (dataset::QueryDataSet* query : m_listQueries)
        query->close();
    bool attached = false;
    try {
        m_firmGroups.reset();
        m_tovarGroups.reset();
        if (!std::exchange(m_attachedForOpening, false) || !MainDatabase.isAttached()) {
            CloseDatabase();
            SetStatusText(QStringLiteral("Підключення до серверу бази ..."));
            attachMainDatabase();
        }
        attached = true;

        for (const data::ListQueryDef& def : data::listQueryDefs())
            SetQuerySQL(this->*def.member, false, QString::fromLatin1(def.startSort));
        for (const data::ListQueryDef& def : data::listQueryDefs())
            if (data::preparedAtOpening(def))
                (this->*def.member)->prepare();

        SetStatusText(QStringLiteral("Загрузка таблиці: НАША ФІРМА"));
        if (CountRows(QStringLiteral("MY_FIRM"), QStringLiteral("M_KEY_ID")) == 0) {
            // The first own firm comes with its default templates, in one write.
            RunUpdate([&] {
                MainUpdateQuery.setSql(QStringLiteral("INSERT INTO MY_FIRM (M_SNAME) VALUES ('COMPANY') RETURNING M_KEY_ID"));
                MainUpdateQuery.execute();
                data::writeDefaultTemplates(*this, MainUpdateQuery.value(QStringLiteral("M_KEY_ID")).toInt(),
                                            m_mainForm.UserName());
            });
        }
        MyFirmQuery->open();
        MyFirmQuery->locate(QStringLiteral("M_KEY_ID"),
                            db::Value(m_mainForm.Ini().readInteger(LastValues, QStringLiteral("Last OUR COMPANY"), 1)));
        const QString ownFirmArgument = m_mainForm.Arguments().value(1);
        if (!ownFirmArgument.isEmpty()) {
            bool numeric = false;
            const int key = ownFirmArgument.trimmed().toInt(&numeric);
            if (numeric)
                MyFirmQuery->locate(QStringLiteral("M_KEY_ID"), db::Value(key));
        }
        openListsAfterConnecting();
        return true;
    } catch (const db::DatabaseError& e) {
        // No half-opened connection stays behind: the lists that were prepared go with it.
        CloseDatabase();
        if (!ui::isReported(e))
            ui::MessageDlg(QStringLiteral("Виникла наступна помилка бази даних: ") + e.message()
                               + (attached ? QString() : localServerHint(m_mainForm)),
                           ui::mtError, ui::mbOK);
        return false;
    } catch (...) {
        CloseDatabase();
        throw;
    }
}

void TDBDataModule::attachMainDatabase()
{
    // The early attach is taken only for the connection it was started for, and only once.
    const db::ConnectionParams params = connectionOf(m_mainForm);
    std::unique_ptr<db::BackgroundAttach> early = std::move(m_earlyAttach);
    if (early && early->params() == params) {
        early->handTo(MainDatabase);
        return;
    }
    early.reset();
    MainDatabase.attach(params);
}

void TDBDataModule::openListsAfterConnecting()
{
    SetStatusText(QStringLiteral("Загрузка таблиці: ФІРМИ"));
    FirmQuery->open();
    SetStatusText(QStringLiteral("Загрузка таблиці: ДОРУЧЕННЯ"));
    if (MyFirmQuery->isActive())
        MyFirmQueryAfterScroll();
    PDraftQuery->open();
    SetStatusText(QStringLiteral("Загрузка таблиці: БАНКИ УКРАЇНИ"));
    BanksQuery->open();
    SetStatusText(QStringLiteral("Загрузка таблиці: ШАБЛОНИ ДОРУЧЕНЬ"));
    PDraftTemplateQuery->open();

    const std::pair<const char*, dataset::QueryDataSet*> documents[] = {
        {"Загрузка таблиці: ДОГОВОРИ", DogQuery},
        {"Загрузка таблиці: РАХУНКИ", SchetQuery},
        {"Загрузка таблиці: ВИДАТКОВІ НАКЛАДНІ", RashodQuery},
        {"Загрузка таблиці: ПОДАТКОВІ НАКЛАДНІ", NalogQuery},
        {"Загрузка таблиці: БАНК. ВИПИСКИ", VypiskaQuery},
        {"Загрузка таблиці: ВХІДНІ НАКЛАДНІ", NalogInQuery},
        {"Загрузка таблиці: ПОШТОВІ ВІДПРАВЛЕННЯ", MailOutQuery},
    };
    for (const auto& [text, query] : documents) {
        SetStatusText(QString::fromUtf8(text));
        query->open();
    }
    SetStatusText(QStringLiteral("Загрузка таблиці: СЛУЖБОВІ ПОЛЯ"));
    FieldsQuery->open();
    // The first start: the dictionary's aliases.
    if (FieldsQuery->isEmpty())
        RewriteFieldsTable(true);
    LoadFieldAliases();
    SetStatusText(QStringLiteral("Загрузка таблиці: ТОВАРИ"));
    TovarQuery->open();
    SetStatusText(QStringLiteral("Загрузка таблиці: ІСТОРІЯ КОНТАКТІВ"));
    FirmHisQuery->open();
    FirmHisQuery->close();
    const std::pair<const char*, dataset::QueryDataSet*> lines[] = {
        {"Загрузка таблиці: ТОВАРИ ДОГОВОРІВ", DogTQuery},
        {"Загрузка таблиці: ТОВАРИ РАХУНКІВ", SchetTQuery},
        {"Загрузка таблиці: ТОВАРИ ВИДАТКОВИХ", RashodTQuery},
        {"Загрузка таблиці: ТОВАРИ ПОДАТКОВИХ", NalogTQuery},
    };
    for (const auto& [text, query] : lines) {
        SetStatusText(QString::fromUtf8(text));
        query->open();
        query->close();
    }
    SetStatusText(QStringLiteral("Загрузка таблиці: СЛУЖБОВІ"));
    ZULdef1_Query->open();
    ZULdef2_Query->open();
    DogZUL2_Query->open();
    DogZUL2_Query->close();
}

void TDBDataModule::CloseDatabase()
{
    for (dataset::QueryDataSet* query : m_listQueries) {
        query->close();
        query->unprepare();
    }
    QueryPrintExport->close();
    QueryPrintExport->unprepare();
    MainUpdateQuery.unprepare();
    for (db::Transaction* transaction : {&MainTransaction, &UpdateTransaction}) {
        try {
            transaction->rollback();
        } catch (const db::DatabaseError&) {
            // A connection that is already gone has nothing left to undo.
        }
    }
    try {
        MainDatabase.detach();
    } catch (const db::DatabaseError&) {
        // A lost connection is closed all the same.
    }
}

int TDBDataModule::RememberedActivePage() const
{
    return m_mainForm.Ini().readInteger(LastValues, QStringLiteral("Active Page"), 0);
}

void TDBDataModule::InitParams()
{
    m_mainForm.SetActivePage(RememberedActivePage());
    RestoreLastPositions();
}

void TDBDataModule::SetQuerySQL(dataset::DataSet* dataSet, bool active, const QString& orderBy)
{
    auto* query = qobject_cast<dataset::QueryDataSet*>(dataSet);
    if (!query || std::find(m_listQueries.begin(), m_listQueries.end(), query) == m_listQueries.end())
        return;
    const data::ListQueryDef* def = data::findListQueryDef(query->objectName());
    query->close();
    query->setSql(data::listQuerySql(*def, orderBy));
    if (*def->dateParam && MyFirmQuery->isActive())
        MyFirmQueryAfterScroll();
    if (active)
        query->open();
}

void TDBDataModule::MyFirmQueryAfterScroll()
{
    const bool hasFirm = MyFirmQuery->isActive() && !MyFirmQuery->isEmpty();
    auto field = [this, hasFirm](const char* name) {
        return hasFirm ? MyFirmQuery->fieldByName(QString::fromLatin1(name)).value() : db::Value();
    };
    if (hasFirm && field("M_KURS").toDouble() != 0)
        m_mainForm.SetKursText(MyFirmQuery->fieldByName(QStringLiteral("M_KURS")).asString());

    const int key = hasFirm ? field("M_KEY_ID").toInt() : 1;
    for (dataset::QueryDataSet* query : DocumentQueries()) {
        const data::ListQueryDef* def = data::findListQueryDef(query->objectName());
        query->setParam(QStringLiteral("M_KEY_ID"), key);
        query->setParam(QString::fromLatin1(def->dateParam), m_mainForm.StartDate());
    }
    FilesPrQuery->setParam(QStringLiteral("M_KEY_ID"), key);

    m_mainForm.SetOwnFirmPanelText(QStringLiteral("Фірма: ") + field("M_SNAME").toString());
    DefaultVatPercent = field("M_VAT_VAL").toDouble();
    DefaultAdTaxPercent = field("M_NR_VAL").toDouble();
    DefaultVatRate = field("M_VAT_RATE").toString();
    TemplateDir = data::ownFirmTemplateFolder(m_mainForm.DataDir(), field("M_TPL_DIR").toString(),
                                              DefaultVatPercent, DefaultAdTaxPercent);
    DocumentDir = common::networkFolder(m_mainForm.DataDir(), field("M_DOC_DIR").toString());
}

void TDBDataModule::PickDate(QLineEdit* Edit) { ::PickDate(Edit, CalendarDate); }

void TDBDataModule::SelectFolder(const QString& Caption, const QString& InitialFolder, QString& Folder)
{
    ::SelectFolder(Caption, InitialFolder, Folder);
}

void TDBDataModule::SelectOwnAccount(const QString& accountNo, QComboBox* combo)
{
    int account = 0;
    for (int n = 1; n <= 3 && account == 0; ++n) {
        const QString own = MyFirmQuery->fieldByName(QStringLiteral("M_%1ACCOUNT").arg(n)).asString();
        if (own == accountNo && !(accountNo.isEmpty() && n > 1))
            account = n;
    }
    if (account == 0) {
        account = 1;
        ui::MessageDlg(QStringLiteral("Не знайдено відповідний рахунок для Нашої фірми. Встановлено \"Рахунок 1\""),
                       ui::mtInformation, ui::mbOK);
    }
    // The items stand for account 1 and for each non-empty account 2 and 3, in that order.
    int item = 0;
    for (int n = 2; n <= account; ++n)
        if (!MyFirmQuery->fieldByName(QStringLiteral("M_%1ACCOUNT").arg(n)).asString().isEmpty())
            ++item;
    if (combo->currentIndex() == item)
        emit combo->currentIndexChanged(item);
    else
        combo->setCurrentIndex(item);
}
