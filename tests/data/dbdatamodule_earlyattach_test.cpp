// The connection attached on a thread of its own while the main window is built, and taken over
// by the data module's start-up where it attaches.
#include "datamodule_fixture.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/backgroundattach.h"
#include "support/startuplog.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <thread>

namespace {

class EarlyAttach : public DataModule {
protected:
    // The data module's start-up on an attach begun before it.
    std::unique_ptr<TDBDataModule> createOnEarlyAttach()
    {
        auto module = std::make_unique<TDBDataModule>(mainForm);
        module->AdoptEarlyAttach(TDBDataModule::StartEarlyAttach(mainForm));
        module->DataModuleCreate();
        return module;
    }

    int attachments() { return scalar(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS")).toInt(); }
    int othersTransactions()
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"))
            .toInt();
    }

    void waitingScript()
    {
        QDir().mkpath(database.folder() + QStringLiteral("/upd"));
        QFile file(database.folder() + QStringLiteral("/upd/3.sql"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("###\nSELECT 1 FROM RDB$DATABASE\n---\n");
    }
};

TEST_F(EarlyAttach, NoneWhereTheUpgradeRunsFirstOrNoDatabaseIsNamed)
{
    mainForm.databasePath = database.path();
    EXPECT_NE(TDBDataModule::StartEarlyAttach(mainForm), nullptr);
    waitingScript();
    mainForm.isLocalServer = true;
    EXPECT_EQ(TDBDataModule::StartEarlyAttach(mainForm), nullptr) << "the upgrade attaches on its own terms";
    mainForm.isLocalServer = false;
    EXPECT_NE(TDBDataModule::StartEarlyAttach(mainForm), nullptr) << "a client upgrades nothing";
    mainForm.databaseConnection.clear();
    EXPECT_EQ(TDBDataModule::StartEarlyAttach(mainForm), nullptr);
}

TEST_F(EarlyAttach, TheOpeningTakesItOverAndLeavesNoOtherConnection)
{
    const int before = attachments();
    const int transactionsOfTheOpening = [&] {
        auto plain = create();
        return othersTransactions();
    }();
    auto module = createOnEarlyAttach();
    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_TRUE(module->SchetQuery->isActive());
    EXPECT_EQ(attachments(), before + 1);
    EXPECT_EQ(othersTransactions(), transactionsOfTheOpening) << "the lists read beforehand left no transaction";
    module.reset();
    EXPECT_EQ(attachments(), before);
}

TEST_F(EarlyAttach, StatementsReadWhileWaitingLeaveTheConnectionAsAttached)
{
    // One that fails, one with a parameter and one more: the taker gets the connection alone,
    // asked for at once or once the reading is through.
    const std::vector<QString> statements = {QStringLiteral("SELECT * FROM NO_SUCH_TABLE"),
                                             QStringLiteral("SELECT * FROM FIRM WHERE F_KEY_ID = :K"),
                                             QStringLiteral("SELECT M_SNAME FROM MY_FIRM")};
    const int before = othersTransactions();
    for (const bool askAtOnce : {true, false}) {
        db::BackgroundAttach early(database.params(), statements);
        if (!askAtOnce)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        db::Attachment taker;
        early.handTo(taker);
        EXPECT_EQ(othersTransactions(), before);
        db::Transaction transaction(taker, db::TransactionOptions::reading());
        db::Statement statement(taker, transaction);
        statement.prepare(statements.back());
        statement.execute();
        EXPECT_TRUE(statement.fetch());
    }
}

TEST_F(EarlyAttach, OneNobodyTookIsClosed)
{
    const int before = attachments();
    {
        TDBDataModule module(mainForm);
        module.AdoptEarlyAttach(TDBDataModule::StartEarlyAttach(mainForm));
    }
    EXPECT_EQ(attachments(), before);

    // Started for a connection that changed before the opening: the opening attaches its own.
    const QString connection = mainForm.databaseConnection;
    mainForm.databaseConnection = database.folder() + QStringLiteral("/missing.fdb");
    auto early = TDBDataModule::StartEarlyAttach(mainForm);
    mainForm.databaseConnection = connection;
    auto module = std::make_unique<TDBDataModule>(mainForm);
    module->AdoptEarlyAttach(std::move(early));
    module->DataModuleCreate();
    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_TRUE(module->SchetQuery->isActive());
    EXPECT_EQ(attachments(), before + 1);
}

TEST_F(EarlyAttach, AFailedOneIsReportedOnceWhereTheOpeningAttaches)
{
    const QString missing = database.folder() + QStringLiteral("/missing.fdb");
    const struct {
        bool localServer;
        QString connection;
    } cases[] = {
        {false, missing},
        // Through this computer's server, which does not run here: the message says the server
        // must be able to read the file.
        {true, QStringLiteral("localhost:") + missing},
    };
    for (const auto& c : cases) {
        mainForm.isLocalServer = c.localServer;
        mainForm.databaseConnection = c.connection;
        mainForm.databasePath = missing;
        QStringList told[2];
        for (const bool early : {false, true}) {
            testsupport::StartUpLog log;
            auto module = early ? createOnEarlyAttach() : create();
            EXPECT_FALSE(module->MainDatabase.isAttached());
            told[early] = log.entries;
        }
        EXPECT_EQ(told[true], told[false]) << c.connection.toStdString();
        ASSERT_EQ(told[true].filter(QStringLiteral("Виникла наступна помилка бази даних: ")).size(), 1)
            << told[true].join(u'\n').toStdString();
        // Right after the connecting text, as the opening's own attach reports it.
        const qsizetype connecting = told[true].indexOf(QStringLiteral("status: Підключення до серверу бази ..."));
        ASSERT_GE(connecting, 0);
        EXPECT_TRUE(told[true].value(connecting + 1).startsWith(QStringLiteral("message: Виникла")))
            << told[true].join(u'\n').toStdString();
    }
}

} // namespace
