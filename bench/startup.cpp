// Start-up to an idle main window with every journal open on its remembered record (the last
// of each), against the floor in the same run: the bare client library running the statements
// start-up runs, with the same parameters on one read transaction: the lists' first chunks, the
// look-up of each remembered record beyond its list's first chunk and the first chunk from it
// on, the count of own firms and the service fields. A journal's place is looked up by its key,
// so the time must not grow with the tables.
//   startup     the window, its data module and the journals, shown and idle
//   startup_db  the data module's part alone (lists and places; the attach, begun while the
//               window was built, as far as it had not ended by then, and the statement its thread
//               was preparing meanwhile)
//   peak_mib    the peak memory of a process that starts up, against the floor's
//   bench_startup --db PATH [--runs R] [--server NAME]
#include "benchrun.h"
#include "floor.h"

#include "app/programstart.h"
#include "data/dbdatamodule.h"
#include "data/journalplace.h"
#include "data/listqueries.h"
#include "mainwindow/kvxmainform.h"
#include "mainwindow/startupenvironment.h"
#include "platform/dataset/querydataset.h"
#include "platform/ini/inifile.h"
#include "platform/ui/messages.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

namespace {

const char* const Usage = "bench_startup --db PATH [--runs R] [--server NAME]";
constexpr int OwnFirm = 1;

// The journals whose place start-up restores: their setting and list.
const std::pair<const char*, const char*> Journals[] = {
    {"Last Company", "FirmQuery"},   {"Last PDraft", "PDraftQuery"},     {"Last Dogovor", "DogQuery"},
    {"Last Schet", "SchetQuery"},    {"Last Rashod", "RashodQuery"},     {"Last Nalog", "NalogQuery"},
    {"Last Vypiska", "VypiskaQuery"}, {"Last Nalog In", "NalogInQuery"}, {"Last Mail Out", "MailOutQuery"},
};

QDate startDate() { return QDate::currentDate().addDays(-300); }

// A list's statement and parameters as start-up opens it: the own firm, the start date, and
// NULL for a detail list's master key.
std::pair<std::string, floorbench::Params> floorStatement(const data::ListQueryDef& def)
{
    const QDate start = startDate();
    floorbench::Params params;
    const QString sql = data::startSql(def);
    for (const QString& marker : {QStringLiteral("M_KEY_ID"), QString::fromLatin1(def.dateParam)}) {
        if (marker.isEmpty() || !sql.contains(u':' + marker))
            continue;
        params.emplace_back(bench::utf8(marker),
                            marker == QLatin1String("M_KEY_ID")
                                ? floorbench::Param::of(OwnFirm)
                                : floorbench::Param::of(floorbench::Date{start.year(), start.month(), start.day()}));
    }
    return {bench::utf8(sql), params};
}

// A journal whose remembered record lies beyond the list's first chunk: start-up looks the
// record's place up and opens the list from it on.
struct PlacedJournal {
    std::int64_t key = 0;
    data::ListPlaceStatements statements;
};
using Places = std::map<QString, PlacedJournal>;

// The statements start-up runs, on one attachment and one read transaction: the count of own
// firms, every list it opens (all but the archive and the files) with its first chunk, every
// service field (the aliases are copied whole), and for each journal opened on its record beyond
// the first chunk the look-up of the record and the first chunk from it on.
double floorStartUp(const std::string& database, const Places& places)
{
    QElapsedTimer timer;
    timer.start();
    auto session = std::make_unique<floorbench::Session>(database);
    session->run("SELECT COUNT(M_KEY_ID) AS CNT_TOT FROM MY_FIRM", {});
    for (const data::ListQueryDef& def : data::listQueryDefs()) {
        if (!data::preparedAtOpening(def))
            continue;
        const QLatin1String name(def.name);
        const auto [sql, params] = floorStatement(def);
        session->run(sql, params, name == QLatin1String("FieldsQuery") ? -1 : dataset::QueryDataSet::DefaultFirstChunkSize);
        const auto placed = places.find(QString(name));
        if (placed == places.end())
            continue;
        const data::ListPlaceStatements& place = placed->second.statements;
        floorbench::Params lookupParams = params;
        lookupParams.emplace_back("PLACE_KEY", floorbench::Param::of(placed->second.key));
        const floorbench::Param value = session->run(bench::utf8(place.lookupSql), lookupParams, 1).first;
        floorbench::Params tailParams;
        for (const auto& [marker, param] : params)
            tailParams.emplace_back(marker, place.sortColumn == QLatin1String(def.dateParam) && marker == def.dateParam
                                                ? value : param);
        tailParams.emplace_back("PLACE_VALUE", value);
        tailParams.emplace_back("PLACE_KEY", floorbench::Param::of(placed->second.key));
        session->run(bench::utf8(place.tailSql), tailParams, dataset::QueryDataSet::DefaultFirstChunkSize);
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    session.reset();
    return seconds;
}

// Settings of a program folder of its own: the database, this computer as its server unless one
// is named, and each journal's last record as the one to open on. Gives the journals whose
// record lies beyond their first chunk.
Places writeSettings(const QString& programDir, const bench::Options& options, const std::string& floorDatabase)
{
    ini::IniFile ini(programDir + QStringLiteral("kvx_pro.ini"));
    ini.writeString(QStringLiteral("Options"), QStringLiteral("Interbase Database path"), options.database);
    ini.writeString(QStringLiteral("Options"), QStringLiteral("Interbase Server Name"),
                    options.server.isEmpty() ? mainwindow::StartupEnvironment::current().computerName : options.server);
    floorbench::Session session(floorDatabase);
    Places places;
    for (const auto& [setting, list] : Journals) {
        const data::ListQueryDef& def = *data::findListQueryDef(QString::fromLatin1(list));
        const auto [sql, params] = floorStatement(def);
        const floorbench::Fetched rows = session.run(sql, params);
        ini.writeInteger(QStringLiteral("Last values: %1").arg(OwnFirm), QString::fromLatin1(setting), rows.lastInteger);
        const std::optional<data::ListPlaceStatements> place =
            data::listPlaceStatements(def, data::startSql(def));
        if (rows.rows > dataset::QueryDataSet::DefaultFirstChunkSize && place)
            places[QString::fromLatin1(list)] = {rows.lastInteger, *place};
    }
    return places;
}

struct StartUpTimes {
    double whole = 0;
    double module = 0;
};

// Runs the event loop until the window is painted and the loop is about to wait with nothing left
// to do: the commands brought up to date there, and whatever that posted delivered.
void waitUntilIdle()
{
    QEventLoop loop;
    const QMetaObject::Connection idle = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, [&loop] { loop.quit(); });
    loop.exec();
    QObject::disconnect(idle);
    QCoreApplication::processEvents();
}

StartUpTimes startUp(const QString& programDir)
{
    mainwindow::StartupEnvironment environment = mainwindow::StartupEnvironment::current();
    environment.programDir = programDir;
    environment.arguments.clear();
    // The connection is the one the options name, whatever server processes run here.
    environment.processList = [] { return QStringList(); };
    QElapsedTimer timer;
    timer.start();
    // The program's own way: the database attaches while the window is built.
    app::ProgramStart start(environment);
    TKVXMainForm& mainForm = start.mainForm();
    TDBDataModule& module = start.dataModule();
    QElapsedTimer moduleTimer;
    moduleTimer.start();
    start.openDatabase();
    const double moduleSeconds = double(moduleTimer.nsecsElapsed()) / 1e9;
    mainForm.show();
    waitUntilIdle();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!module.SchetQuery->isActive())
        std::fprintf(stderr, "the journals did not open\n");
    return {seconds, moduleSeconds};
}

void installQuietMessages()
{
    // A message during the run would wait for a user nobody is: show it here and go on.
    ui::setMessageSink([](const ui::Message& message) {
        std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
        return int(ui::mrOk);
    });
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Options options = bench::readOptions(argc, argv, Usage);
    const std::string floorDatabase = bench::utf8(options.connection());
    QTemporaryDir programDir;
    const QString programFolder = programDir.path() + u'/';
    QFile::copy(QStringLiteral(KVX_SOURCE_DIR "/data/install.ini"), programDir.filePath(QStringLiteral("install.ini")));
    const Places places = writeSettings(programFolder, options, floorDatabase);
    qputenv("QT_QPA_PLATFORM", "offscreen");

    // Memory first, each side in a process of its own, before any thread runs here.
    const bench::ChildResult oursPeak = bench::runInChild([&] {
        QApplication app(argc, argv);
        installQuietMessages();
        return startUp(programFolder).whole;
    });
    const bench::ChildResult floorPeak = bench::runInChild([&] { return floorStartUp(floorDatabase, places); });

    QApplication app(argc, argv);
    installQuietMessages();
    floorStartUp(floorDatabase, places); // warm the page cache for both
    std::vector<double> ours, oursModule, floor;
    for (int run = 0; run < options.runs; ++run) {
        const StartUpTimes times = startUp(programFolder);
        ours.push_back(times.whole);
        oursModule.push_back(times.module);
        floor.push_back(floorStartUp(floorDatabase, places));
    }
    const double floorSeconds = bench::median(floor);
    bench::printRatio("startup", bench::median(ours), floorSeconds);
    bench::printRunByRunRatio(ours, floor);
    bench::printRatio("startup_db", bench::median(oursModule), floorSeconds);
    bench::printRatio("peak_mib", oursPeak.peakKiB / 1024.0, floorPeak.peakKiB / 1024.0, "MiB");
    return 0;
}
