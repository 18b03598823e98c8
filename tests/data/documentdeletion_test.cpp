/*
 * Checks which rows disappear when documents or whole firms are deleted, and that a failed delete
 * takes none. The fixture fills the tables with two firms and their linked documents and condenses
 * what is stored into one line of text, which the tests compare before and after a deletion. The
 * table-driven test runs its cases over one database, so after each case it empties the tables and
 * fills them again. The other test makes the database itself refuse a step and expects the filled
 * state back.
 */
#include "data/documentdeletion.h"
#include "datamodule_fixture.h"

#include "platform/ui/errorhandler.h"

namespace {

using data::DocKind;

// Two firms, each with a document of every kind, lines where the kind has them, and links between
// them as documents made from a contract or an invoice carry.
class DocumentDeletion : public DataModule {
protected:
    DocumentDeletion() { populate(); }

    // Document keys are unique across the kinds and alternate between firm 7 and firm 8, so a
    // number in the census points to one document. The links are mixed: waybill 20 hangs on
    // invoice 10, but waybill 21 on contract 2, so a deletion that followed the wrong link column
    // would leave a different set.
    void populate()
    {
        for (int firm : {7, 8}) {
            exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (:K, 'Ф')"), {{"K", firm}});
            // The firm's key doubles as the row's own key, which works because each firm gets just
            // one account and one history row.
            exec(QStringLiteral("INSERT INTO FIRM_BNK (FB_KEY_ID, FB_COMP_ID) VALUES (:K, :K)"), {{"K", firm}});
            exec(QStringLiteral("INSERT INTO FIRM_HIS (FH_KEY_ID, FH_COMP_ID) VALUES (:K, :K)"), {{"K", firm}});
        }
        document("DOG", "D", 1, 7);
        document("DOG", "D", 2, 8);
        document("SCHET", "S", 10, 7, "S_DOG_KEY", 1);
        document("SCHET", "S", 11, 8);
        document("RASHOD", "R", 20, 7, "R_SCHET_KEY", 10);
        document("RASHOD", "R", 21, 8, "R_DOG_KEY", 2);
        document("NALOG", "N", 30, 7, "N_DOG_KEY", 1);
        document("NALOG", "N", 31, 8, "N_SCHET_KEY", 11);
        document("VYPISKA", "V", 40, 7, "V_SCHET_KEY", 10);
        document("VYPISKA", "V", 41, 8);
        document("NALOGIN", "NIN", 50, 7, "NIN_SCHET_KEY", 10);
        document("NALOGIN", "NIN", 51, 8, "NIN_DOG_KEY", 2);
        document("MAIL_OUT", "ML", 60, 7);
        document("MAIL_OUT", "ML", 61, 8);
        document("PDRAFT", "P", 70, 7);
        document("PDRAFT", "P", 71, 8);
        // Only the owner's column is filled. Invoice 10 gets two lines, so the census shows
        // whether a deletion takes both.
        for (const auto& [table, column, key] : std::vector<std::tuple<const char*, const char*, int>>{
                 {"DOG_T", "DT_DOG", 1}, {"DOG_T", "DT_DOG", 2}, {"DOG_ZUL2", "DZUL2_DOG", 1},
                 {"DOG_ZUL2", "DZUL2_DOG", 2}, {"SCHET_T", "ST_SCHET", 10}, {"SCHET_T", "ST_SCHET", 10},
                 {"SCHET_T", "ST_SCHET", 11}, {"RASHOD_T", "RT_RASHOD", 20}, {"RASHOD_T", "RT_RASHOD", 21},
                 {"NALOG_T", "NT_NALOG", 30}, {"NALOG_T", "NT_NALOG", 31}})
            exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (:K)").arg(QLatin1String(table), QLatin1String(column)),
                 {{"K", key}});
    }

    // Inserts a bare document and, if a link column is named, points it at its master in a second
    // statement. With SCHET, S, 10, 7, S_DOG_KEY, 1 this stores invoice 10 of firm 7 and then sets
    // S_DOG_KEY to 1 where S_KEY_ID is 10.
    void document(const char* table, const char* prefix, int key, int firm, const char* link = nullptr,
                  int master = 0)
    {
        // Table and column names cannot be bound as SQL parameters, so they go into the text and
        // only the values are bound.
        exec(QStringLiteral("INSERT INTO %1 (%2_KEY_ID, %2_COMP_ID) VALUES (:K, :F)")
                 .arg(QLatin1String(table), QLatin1String(prefix)),
             {{"K", key}, {"F", firm}});
        if (link)
            exec(QStringLiteral("UPDATE %1 SET %2 = :M WHERE %3_KEY_ID = :K")
                     .arg(QLatin1String(table), QLatin1String(link), QLatin1String(prefix)),
                 {{"K", key}, {"M", master}});
    }

    // What is left, table by table: the keys of the documents, the document keys of the lines.
    QString census()
    {
        // The order here fixes the order of the text, so the expected strings have to list the
        // tables the same way.
        const std::pair<const char*, const char*> tables[] = {
            {"FIRM", "F_KEY_ID"},         {"FIRM_BNK", "FB_COMP_ID"}, {"FIRM_HIS", "FH_COMP_ID"},
            {"DOG", "D_KEY_ID"},          {"DOG_T", "DT_DOG"},        {"DOG_ZUL2", "DZUL2_DOG"},
            {"SCHET", "S_KEY_ID"},        {"SCHET_T", "ST_SCHET"},    {"RASHOD", "R_KEY_ID"},
            {"RASHOD_T", "RT_RASHOD"},    {"NALOG", "N_KEY_ID"},      {"NALOG_T", "NT_NALOG"},
            {"VYPISKA", "V_KEY_ID"},      {"NALOGIN", "NIN_KEY_ID"},  {"MAIL_OUT", "ML_KEY_ID"},
            {"PDRAFT", "P_KEY_ID"},
        };
        QStringList parts;
        for (const auto& [table, column] : tables) {
            QStringList keys;
            // Sorting by the selected column makes the text independent of storage order. Repeated
            // keys stay, as in SCHET_T:10,10,11.
            for (const auto& row : rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1")
                                            .arg(QLatin1String(column), QLatin1String(table))))
                keys << QString::number(row.at(0).toInt());
            // An emptied table still appears, as its name and a colon with nothing after it.
            parts << QLatin1String(table) + u':' + keys.join(u',');
        }
        return parts.join(u' ');
    }
};

// The census right after populate(). A change to the rows there or to the table list in census()
// has to be repeated here and in the cases below.
const QString Everything = QStringLiteral(
    "FIRM:7,8 FIRM_BNK:7,8 FIRM_HIS:7,8 DOG:1,2 DOG_T:1,2 DOG_ZUL2:1,2 SCHET:10,11 SCHET_T:10,10,11 "
    "RASHOD:20,21 RASHOD_T:20,21 NALOG:30,31 NALOG_T:30,31 VYPISKA:40,41 NALOGIN:50,51 MAIL_OUT:60,61 "
    "PDRAFT:70,71");

TEST_F(DocumentDeletion, EveryKindGoesWithItsLinesAndWhatTheWarningListed)
{
    // A null left stands for an unchanged database. In the contract case waybill 20 survives
    // although its invoice 10 goes with contract 1, because the deletion follows links to the
    // contract one step and no further; invoice 11 stays since it names no contract.
    const struct {
        const char* what;
        std::function<void(TDBDataModule&)> remove;
        const char* left;
    } cases[] = {
        {"an invoice takes its lines and the waybill, statement and incoming tax invoice made from it",
         [](TDBDataModule& m) { data::DeleteDocumentRows(m, DocKind::Schet, {10}); },
         "FIRM:7,8 FIRM_BNK:7,8 FIRM_HIS:7,8 DOG:1,2 DOG_T:1,2 DOG_ZUL2:1,2 SCHET:11 SCHET_T:11 "
         "RASHOD:21 RASHOD_T:21 NALOG:30,31 NALOG_T:30,31 VYPISKA:41 NALOGIN:51 MAIL_OUT:60,61 PDRAFT:70,71"},
        {"a contract takes its goods, application lines and the documents naming it, not those of its invoices",
         [](TDBDataModule& m) { data::DeleteDocumentRows(m, DocKind::Dog, {1, 2}); },
         "FIRM:7,8 FIRM_BNK:7,8 FIRM_HIS:7,8 DOG: DOG_T: DOG_ZUL2: SCHET:11 SCHET_T:11 "
         "RASHOD:20 RASHOD_T:20 NALOG:31 NALOG_T:31 VYPISKA:40,41 NALOGIN:50 MAIL_OUT:60,61 PDRAFT:70,71"},
        {"waybills with their lines",
         [](TDBDataModule& m) { data::DeleteDocumentRows(m, DocKind::Rashod, {20, 21}); },
         "FIRM:7,8 FIRM_BNK:7,8 FIRM_HIS:7,8 DOG:1,2 DOG_T:1,2 DOG_ZUL2:1,2 SCHET:10,11 SCHET_T:10,10,11 "
         "RASHOD: RASHOD_T: NALOG:30,31 NALOG_T:30,31 VYPISKA:40,41 NALOGIN:50,51 MAIL_OUT:60,61 PDRAFT:70,71"},
        {"a tax invoice with its lines",
         [](TDBDataModule& m) { data::DeleteDocumentRows(m, DocKind::Nalog, {31}); },
         "FIRM:7,8 FIRM_BNK:7,8 FIRM_HIS:7,8 DOG:1,2 DOG_T:1,2 DOG_ZUL2:1,2 SCHET:10,11 SCHET_T:10,10,11 "
         "RASHOD:20,21 RASHOD_T:20,21 NALOG:30 NALOG_T:30 VYPISKA:40,41 NALOGIN:50,51 MAIL_OUT:60,61 PDRAFT:70,71"},
        {"kinds without lines: only the chosen rows",
         [](TDBDataModule& m) {
             data::DeleteDocumentRows(m, DocKind::PDraft, {71});
             data::DeleteDocumentRows(m, DocKind::Vypiska, {40});
             data::DeleteDocumentRows(m, DocKind::NalogIn, {51});
             // Key 999 belongs to no row; the deletion of 60 still goes through and no message
             // appears.
             data::DeleteDocumentRows(m, DocKind::MailOut, {60, 999});
         },
         "FIRM:7,8 FIRM_BNK:7,8 FIRM_HIS:7,8 DOG:1,2 DOG_T:1,2 DOG_ZUL2:1,2 SCHET:10,11 SCHET_T:10,10,11 "
         "RASHOD:20,21 RASHOD_T:20,21 NALOG:30,31 NALOG_T:30,31 VYPISKA:41 NALOGIN:50 MAIL_OUT:61 PDRAFT:70"},
        {"a firm takes its accounts, contact history and every document but payment orders",
         [](TDBDataModule& m) { data::DeleteFirmRows(m, {7}); },
         "FIRM:8 FIRM_BNK:8 FIRM_HIS:8 DOG:2 DOG_T:2 DOG_ZUL2:2 SCHET:11 SCHET_T:11 RASHOD:21 RASHOD_T:21 "
         "NALOG:31 NALOG_T:31 VYPISKA:41 NALOGIN:51 MAIL_OUT:61 PDRAFT:70,71"},
        {"no keys, nothing", [](TDBDataModule& m) { data::DeleteFirmRows(m, {}); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = census();
        // Stops the test if the refill after the previous case went wrong, since later results
        // would mean nothing.
        ASSERT_EQ(before, Everything);
        {
            // The module lives only in this block, so it is destroyed before the census reads the
            // tables.
            auto module = create();
            c.remove(*module);
        }
        EXPECT_EQ(census(), c.left ? QString::fromUtf8(c.left) : Everything);
        EXPECT_TRUE(messages.messages().empty());
        // The next case starts from the whole set again.
        for (const char* table : {"FIRM", "FIRM_BNK", "FIRM_HIS", "DOG", "DOG_T", "DOG_ZUL2", "SCHET", "SCHET_T", "RASHOD",
                                  "RASHOD_T", "NALOG", "NALOG_T", "VYPISKA", "NALOGIN", "MAIL_OUT", "PDRAFT"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // The same keys are inserted again, so this has to come after the tables are emptied.
        populate();
    }
}

TEST_F(DocumentDeletion, AFailureLeavesEverythingAndIsShownOnce)
{
    // The last statement of the invoice's delete fails: its lines and dependents stay too.
    exec(QStringLiteral("CREATE EXCEPTION KEEP_INVOICES 'рахунки не стирати'"));
    // The trigger fires for a DELETE on SCHET alone, so statements against the other tables run
    // normally.
    exec(QStringLiteral("CREATE TRIGGER SCHET_BD FOR SCHET ACTIVE BEFORE DELETE AS BEGIN "
                        "EXCEPTION KEEP_INVOICES; END"));
    auto module = create();
    // The answer is queued before the call, because the message is shown while guarded() is still
    // running.
    messages.answer(ui::mrOk);
    // guarded() turns the exception from the lambda into a message and a false result.
    EXPECT_FALSE(ui::guarded([&] { data::DeleteDocumentRows(*module, DocKind::Schet, {10}); }));
    ASSERT_EQ(messages.messages().size(), 1);
    // The message joins a general heading for a failed write with the text of the database
    // exception.
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Помилка запису до бази даних. \r\n")));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("рахунки не стирати")));
    // An equal census means that deletions which had already succeeded were undone, including
    // those of both lines of invoice 10.
    EXPECT_EQ(census(), Everything);
}

} // namespace
