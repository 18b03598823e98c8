/*
 * Checks how the data module starts, shuts down and keeps its queries in step with the current own
 * firm and document. A test first prepares the database and the fields of mainForm, because
 * create() works from them, and queues the answers to the dialogs it expects. Resetting the module
 * ends a run and stores the last values in mainForm.ini, where the next create() finds them. The
 * database, mainForm and its ini therefore carry state from one run to the next inside a test.
 */
#include "datamodule_fixture.h"
#include "platform/dataset/querydataset.h"
#include "platform/ini/inifile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

namespace {

TEST_F(DataModule, FirstStartOpensEveryJournalAndKeepsAnOwnFirm)
{
    // With the table of own firms empty, start-up has to add a row itself; the checks below expect
    // exactly one, named COMPANY.
    exec(QStringLiteral("DELETE FROM MY_FIRM"));
    auto module = create();

    EXPECT_TRUE(module->MainDatabase.isAttached());
    ASSERT_EQ(module->MyFirmQuery->recordCount(), 1);
    EXPECT_EQ(module->MyFirmQuery->fieldByName(QStringLiteral("M_SNAME")).asString(), QStringLiteral("COMPANY"));
    // A journal without documents must still be open, since being empty and being closed are
    // different states.
    for (dataset::QueryDataSet* query : module->DocumentQueries()) {
        EXPECT_TRUE(query->isActive()) << query->objectName().toStdString();
        EXPECT_TRUE(query->isEmpty());
    }
    for (auto* query : {module->FirmQuery, module->BanksQuery, module->TovarQuery, module->FieldsQuery,
                        module->PDraftTemplateQuery, module->ZULdef1_Query, module->ZULdef2_Query})
        EXPECT_TRUE(query->isActive()) << query->objectName().toStdString();
    // These queries stay closed after start-up and are opened when needed, as the test of document
    // lines does with DogTQuery.
    for (auto* query : {module->ArcPDraftQuery, module->FilesPrQuery, module->DogTQuery, module->FirmHisQuery})
        EXPECT_FALSE(query->isActive()) << query->objectName().toStdString();
    EXPECT_EQ(mainForm.ownFirmPanel, QStringLiteral("Фірма: COMPANY"));

    // The whole sequence is compared, so both the order and the number of messages matter. A table
    // added to start-up, or loaded at another moment, needs its line here at the same place.
    const QStringList expected = {
        "Читаються настройки...", "Загрузка таблиці: ЩОДЕННИК", "Підключення до серверу бази ...",
        "Загрузка таблиці: НАША ФІРМА", "Загрузка таблиці: ФІРМИ", "Загрузка таблиці: ДОРУЧЕННЯ",
        "Загрузка таблиці: БАНКИ УКРАЇНИ", "Загрузка таблиці: ШАБЛОНИ ДОРУЧЕНЬ",
        "Загрузка таблиці: ДОГОВОРИ", "Загрузка таблиці: РАХУНКИ",
        "Загрузка таблиці: ВИДАТКОВІ НАКЛАДНІ", "Загрузка таблиці: ПОДАТКОВІ НАКЛАДНІ",
        "Загрузка таблиці: БАНК. ВИПИСКИ", "Загрузка таблиці: ВХІДНІ НАКЛАДНІ",
        "Загрузка таблиці: ПОШТОВІ ВІДПРАВЛЕННЯ", "Загрузка таблиці: СЛУЖБОВІ ПОЛЯ", "Загрузка таблиці: ТОВАРИ",
        "Загрузка таблиці: ІСТОРІЯ КОНТАКТІВ", "Загрузка таблиці: ТОВАРИ ДОГОВОРІВ",
        "Загрузка таблиці: ТОВАРИ РАХУНКІВ", "Загрузка таблиці: ТОВАРИ ВИДАТКОВИХ",
        "Загрузка таблиці: ТОВАРИ ПОДАТКОВИХ", "Загрузка таблиці: СЛУЖБОВІ", "Ініціалізація параметрів..."};
    EXPECT_EQ(status.texts, expected);
}

TEST_F(DataModule, ADatabaseThatCannotBeOpenedIsReportedAndStartUpGoesOn)
{
    // The folder exists but the file does not, so the attach itself fails.
    mainForm.databaseConnection = database.folder() + QStringLiteral("/missing.fdb");
    // Two dialogs are expected: the database error, then the notice that not all tables were
    // opened.
    messages.answer(ui::mrOk).answer(ui::mrOk);
    auto module = create();

    ASSERT_EQ(messages.messages().size(), 2);
    // Only the beginning is compared, because the rest is the description of the error itself.
    EXPECT_TRUE(messages.messages()[0].text.startsWith(QStringLiteral("Виникла наступна помилка бази даних: ")));
    EXPECT_EQ(messages.messages()[1].text,
              QStringLiteral("Програма не змогла відкрити всі таблиці.\n\rПодальші настройки не відкривались!"));
    EXPECT_EQ(messages.messages()[1].type, ui::mtError);
    EXPECT_FALSE(module->SchetQuery->isActive());
}

TEST_F(DataModule, AStartThatDidNotOpenTheDatabaseKeepsTheLastValuesOfTheRunBefore)
{
    auto module = create();
    // Values of a successful run. They are stored when the module is destroyed two lines below.
    mainForm.activePage = 3;
    mainForm.kursText = QStringLiteral("41,5");
    module.reset();

    mainForm.databaseConnection = database.folder() + QStringLiteral("/missing.fdb");
    // Different values are set before the failed run, so if it stored anything on its way out,
    // page 0 and rate 1 would replace 3 and 41,5.
    mainForm.activePage = 0;
    mainForm.kursText = QStringLiteral("1");
    messages.answer(ui::mrOk).answer(ui::mrOk);
    module = create();
    module.reset();

    const ini::IniFile& ini = mainForm.ini;
    // The default of -1 differs from any value stored here, so a missing entry fails the check as
    // well as an overwritten one.
    EXPECT_EQ(ini.readInteger(QStringLiteral("Last values"), QStringLiteral("Active Page"), -1), 3);
    EXPECT_EQ(ini.readString(QStringLiteral("Last values"), QStringLiteral("Last Kurs")), QStringLiteral("41,5"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Last values"), QStringLiteral("Last OUR COMPANY"), -1), 1);
}

TEST_F(DataModule, ListsThatCannotBePreparedLeaveNoConnectionOpen)
{
    // The attach succeeds and the failure comes later, while the lists are being prepared. The
    // module must then close the connection it already has.
    exec(QStringLiteral("DROP TABLE FIELDS"));
    messages.answer(ui::mrOk).answer(ui::mrOk);
    auto module = create();
    ASSERT_EQ(messages.messages().size(), 2);
    EXPECT_TRUE(messages.messages()[0].text.contains(QStringLiteral("FIELDS")))
        << messages.messages()[0].text.toStdString();
    EXPECT_FALSE(module->MainDatabase.isAttached());
}

TEST_F(DataModule, AFailedAttachThroughThisComputersServerSaysTheServerMustReadTheFile)
{
    const QString missing = database.folder() + QStringLiteral("/missing.fdb");
    const QString hint = QStringLiteral("Обліковий запис, під яким працює сервер, повинен мати право читати цей файл.");
    // The hint is expected only when both conditions hold: the program runs on the server computer
    // and the connection goes through localhost. A plain path, or localhost without the local
    // server flag, must not show it.
    const struct {
        bool localServer;
        QString connection;
        bool hinted;
    } cases[] = {
        {true, QStringLiteral("localhost:") + missing, true},
        {true, missing, false},
        {false, QStringLiteral("localhost:") + missing, false},
    };
    for (const auto& c : cases) {
        // On the server computer the schema upgrade attaches first, and its failure is the message.
        testsupport::MessageRecorder recorder;
        // Each case has a recorder of its own, so message 0 is the first one of this case. How
        // many dialogs follow is not fixed, hence no queued answers.
        recorder.allowUnanswered();
        mainForm.isLocalServer = c.localServer;
        mainForm.databaseConnection = c.connection;
        mainForm.databasePath = missing;
        // The returned module is not kept, so it is destroyed before the messages are examined.
        create();
        ASSERT_FALSE(recorder.messages().isEmpty());
        EXPECT_EQ(recorder.messages()[0].text.contains(hint), c.hinted) << recorder.messages()[0].text.toStdString();
    }
}

TEST_F(DataModule, OnTheServerComputerWaitingScriptsRunBeforeTheListsOpenOnOneConnection)
{
    const QString upd = database.folder() + QStringLiteral("/upd/");
    const QString done = database.folder() + QStringLiteral("/upd_ok/");
    // Writes a numbered script into the folder of waiting ones. The file is closed when the lambda
    // returns, so its content is on disk before create() looks for it. ASSERT_TRUE leaves only the
    // lambda, not the test.
    const auto script = [&](int n, const QByteArray& text) {
        QDir().mkpath(upd);
        QFile file(upd + QStringLiteral("%1.sql").arg(n));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // The database starts at version 5, so scripts 3 and 4 count as already applied and only
    // script 6 is new.
    exec(QStringLiteral("INSERT INTO DB_VER (DB_VER, DB_DONE, DB_DDATE) VALUES (5, 1, :D)"), {{"D", QDate(2020, 1, 1)}});
    mainForm.isLocalServer = true;
    mainForm.databasePath = database.path();
    const QString connecting = QStringLiteral("Підключення до серверу бази ...");

    // Only a script the database has: moved unrun, the version read on the one connection.
    script(3, "###\nINSERT INTO NO_SUCH_TABLE VALUES (1)\n---\n");
    auto module = create();
    // Script 3 names a table that does not exist and would fail if it were run. No message means
    // that it was only moved to the folder of finished scripts.
    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_TRUE(module->SchetQuery->isActive());
    // One connecting message for the whole start: checking the version did not take a second
    // connection.
    EXPECT_EQ(status.texts.count(connecting), 1);
    EXPECT_FALSE(QFile::exists(upd + QStringLiteral("3.sql")));
    EXPECT_TRUE(QFile::exists(done + QStringLiteral("3.sql")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(DB_VER) FROM DB_VER")).toInt(), 5);
    module.reset();

    // A newer one runs on a connection of its own before the lists open.
    status.texts.clear();
    // Script 4 is as broken as script 3 was, so a start without messages again shows that an old
    // script is not run, even next to a new one.
    script(4, "###\nINSERT INTO NO_SUCH_TABLE VALUES (1)\n---\n");
    script(6, "###\nUPDATE MY_FIRM SET M_SNAME = 'UPGRADED'\n---\n");
    module = create();
    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_TRUE(module->SchetQuery->isActive());
    // The name comes from script 6. Seeing it in the panel shows that the script was committed
    // before the list of own firms was read.
    EXPECT_EQ(mainForm.ownFirmPanel, QStringLiteral("Фірма: UPGRADED"));
    // The total counts only the scripts to be run: two files are waiting, but script 4 is not
    // among them.
    EXPECT_TRUE(status.texts.contains(QStringLiteral("Оновлення бази даних: 1 з 1")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(DB_VER) FROM DB_VER")).toInt(), 6);
    for (const int n : {4, 6}) {
        EXPECT_FALSE(QFile::exists(upd + QStringLiteral("%1.sql").arg(n))) << n;
        EXPECT_TRUE(QFile::exists(done + QStringLiteral("%1.sql").arg(n))) << n;
    }
}

TEST_F(DataModule, TheLastOwnFirmOrTheCommandLineChoosesTheCurrentOne)
{
    addOwnFirm(20, QStringLiteral("Бета"));
    addOwnFirm(30, QStringLiteral("Альфа"));
    struct Case {
        int last;
        QStringList arguments;
        QString expected;
    };
    // The second argument is the key of an own firm and outweighs the stored one: with 20 stored
    // and 30 given, firm 30 is chosen. An argument that is no number, or a key that no firm has,
    // falls back to the stored 20.
    const Case cases[] = {
        {20, {}, QStringLiteral("Бета")},
        // A deleted own firm: the first by name stays current.
        {99, {}, QStringLiteral("COMPANY")},
        {20, {QStringLiteral("kvx_pro.ini"), QStringLiteral("30")}, QStringLiteral("Альфа")},
        {20, {QStringLiteral("kvx_pro.ini"), QStringLiteral("abc")}, QStringLiteral("Бета")},
        {20, {QStringLiteral("kvx_pro.ini"), QStringLiteral("77")}, QStringLiteral("Бета")},
    };
    for (const Case& c : cases) {
        // Written anew on every pass, because the module of the pass before stored its own current
        // firm when it was destroyed.
        mainForm.ini.writeInteger(QStringLiteral("Last values"), QStringLiteral("Last OUR COMPANY"), c.last);
        mainForm.arguments = c.arguments;
        auto module = create();
        EXPECT_EQ(module->MyFirmQuery->fieldByName(QStringLiteral("M_SNAME")).asString(), c.expected)
            << c.last << " " << c.arguments.join(u' ').toStdString();
    }
}

TEST_F(DataModule, OwnFirmChangeFiltersTheJournalsAndResortingKeepsTheFilter)
{
    addOwnFirm(20, QStringLiteral("Бета"));
    exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (1, 'Клієнт')"));
    // Three invoices belong to firm 20 and one to firm 1. The row named old shares its firm with A
    // and B and has only an earlier date, so its absence below is due to the period and not to the
    // firm.
    for (const auto& [own, date, number] : {std::tuple(20, QDate(2024, 5, 1), "B"), std::tuple(20, QDate(2024, 3, 1), "A"),
                                            std::tuple(20, QDate(2023, 1, 1), "old"), std::tuple(1, QDate(2024, 6, 1), "other")})
        exec(QStringLiteral("INSERT INTO SCHET (S_MY_COMP, S_DDATE, S_NUMBER, S_COMP_ID) VALUES (:M, :D, :N, 1)"),
             {{"M", own}, {"D", date}, {"N", number}});
    mainForm.ini.writeInteger(QStringLiteral("Last values"), QStringLiteral("Last OUR COMPANY"), 20);
    mainForm.dataDirOverride = QStringLiteral("\\\\srv\\share\\data\\");
    auto module = create();

    // Walks the query from the first row to the end and so returns the numbers in their present
    // order. It moves the current row.
    auto numbers = [&] {
        QStringList list;
        for (module->SchetQuery->first(); !module->SchetQuery->eof(); module->SchetQuery->next())
            list << module->SchetQuery->fieldByName(QStringLiteral("S_NUMBER")).asString();
        return list;
    };
    EXPECT_EQ(numbers(), (QStringList{"A", "B"}));
    EXPECT_EQ(module->TemplateDir, QStringLiteral("//srv/D/Tpl/"));

    // The caller gives only its own sorting. The key is appended after it, so rows with equal
    // values keep a definite order. The result below is reversed but still lacks old and other,
    // which shows that the conditions survived the new sorting.
    module->SetQuerySQL(module->SchetQuery, true, QStringLiteral("S_NUMBER DESC"));
    EXPECT_TRUE(module->SchetQuery->sql().endsWith(QStringLiteral("ORDER BY S_NUMBER DESC, S_KEY_ID")));
    EXPECT_EQ(numbers(), (QStringList{"B", "A"}));

    // Another own firm: the parameters follow at once; the list shows them when reopened.
    ASSERT_TRUE(module->MyFirmQuery->locate(QStringLiteral("M_KEY_ID"), db::Value(1)));
    module->SchetQuery->reopen();
    EXPECT_EQ(numbers(), (QStringList{"other"}));
    EXPECT_EQ(mainForm.ownFirmPanel, QStringLiteral("Фірма: COMPANY"));
}

TEST_F(DataModule, EveryDocumentsLinesFollowTheCurrentDocumentOfItsJournal)
{
    exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (1, 'Клієнт')"));
    // The contract has key 7 and the tax invoice key 8. As the keys differ, a lines query tied to
    // the wrong journal would find nothing.
    exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_DDATE, D_COMP_ID) VALUES (7, 1, '2024-02-01', 1)"));
    exec(QStringLiteral("INSERT INTO NALOG (N_KEY_ID, N_MY_COMP, N_DDATE, N_COMP_ID) VALUES (8, 1, '2024-02-01', 1)"));
    exec(QStringLiteral("INSERT INTO DOG_T (DT_DOG, DT_SNAME) VALUES (7, 'рядок договору')"));
    exec(QStringLiteral("INSERT INTO DOG_ZUL2 (DZUL2_DOG, DZUL2_SNAME) VALUES (7, 'рядок заявки')"));
    exec(QStringLiteral("INSERT INTO NALOG_T (NT_NALOG, NT_SNAME) VALUES (8, 'рядок податкової')"));
    // Lies a month before the date of both documents, so that each journal has a current document
    // for its lines to follow.
    mainForm.startDate = QDate(2024, 1, 1);
    auto module = create();

    // A null name marks a journal without documents; its lines must open without an error and be
    // empty.
    const struct {
        dataset::QueryDataSet* lines;
        const char* name;
        const char* expected;
    } cases[] = {{module->DogTQuery, "DT_SNAME", "рядок договору"},
                 {module->DogZUL2_Query, "DZUL2_SNAME", "рядок заявки"},
                 {module->NalogTQuery, "NT_SNAME", "рядок податкової"},
                 {module->SchetTQuery, nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines->objectName().toStdString());
        // The lines query is opened only now, and takes the key from the document that is current
        // in its journal at this moment.
        c.lines->open();
        if (!c.name) {
            EXPECT_TRUE(c.lines->isEmpty());
            continue;
        }
        ASSERT_EQ(c.lines->recordCount(), 1);
        EXPECT_EQ(c.lines->fieldByName(QLatin1String(c.name)).asString(), QString::fromUtf8(c.expected));
        c.lines->close();
    }
}

TEST_F(DataModule, OwnAccountIsChosenInTheEditorsList)
{
    // The second account is empty and is left out of the list below, so account 3 stands at index
    // 1. The entry therefore has to be found by its text and not by the number of the account.
    exec(QStringLiteral("UPDATE MY_FIRM SET M_1ACCOUNT = 'A1', M_2ACCOUNT = '', M_3ACCOUNT = 'A3'"));
    auto module = create();
    QComboBox combo;
    combo.addItems({QStringLiteral("A1: рахунок 1"), QStringLiteral("A3: рахунок 3")});
    int changes = 0;
    // Connected after the items are added, because filling an empty combo box already changes its
    // index from -1 to 0. Only the two selections are counted: 0 to 1, then back to 0.
    QObject::connect(&combo, &QComboBox::currentIndexChanged, [&changes] { ++changes; });

    module->SelectOwnAccount(QStringLiteral("A3"), &combo);
    EXPECT_EQ(combo.currentIndex(), 1);
    module->SelectOwnAccount(QStringLiteral("A1"), &combo);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(changes, 2);

    messages.answer(ui::mrOk);
    // An unknown account is not left without a choice: the first entry is current afterwards and
    // the user is told so.
    module->SelectOwnAccount(QStringLiteral("XX"), &combo);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Не знайдено відповідний рахунок для Нашої фірми. Встановлено \"Рахунок 1\""));
}

} // namespace
