/*
 * Checks the built-in document templates that an own firm starts with: the table itself, the
 * folder its files are read from, and the write that replaces a firm's stored templates. The first
 * three tests call plain functions and need no database. The last two run on the DataModule
 * fixture: they insert old rows into FILES_PR, call replaceWithDefaultTemplates, and read the
 * result back through templatesOf. Together they pin down that a replacement is complete and in
 * order, or else changes nothing.
 */
#include "datamodule_fixture.h"
#include "data/defaulttemplates.h"

#include <QSet>

namespace {

class DefaultTemplates : public DataModule {
protected:
    // Sorting by key gives the order in which the rows were inserted, so a test can compare row i
    // with entry i of the table.
    std::vector<std::vector<db::Value>> templatesOf(int firm)
    {
        return rows(QStringLiteral("SELECT FILE_KIND, FILE_NAME, FILE_FILENAME, FILE_USERNAME FROM FILES_PR "
                                   "WHERE FILE_MY_COMP = :F ORDER BY FILE_KEY_ID"),
                    {{"F", firm}});
    }
};

TEST(DefaultTemplateTable, KindsAreOfferedKindsAndFilesAreUnique)
{
    // A set drops duplicates, so one file name used twice among twelve entries would leave 11
    // here.
    QSet<QString> files;
    for (const auto& row : data::defaultTemplates()) {
        EXPECT_TRUE(data::templateKinds().contains(QString::fromUtf8(row.kind))) << row.kind;
        files.insert(QString::fromUtf8(row.fileName));
    }
    EXPECT_EQ(files.size(), 12);
}

TEST(DefaultTemplateTable, TemplateSetByTaxData)
{
    // The first digit of the folder stands for VAT and the second for advertising tax, each 1 when
    // its rate is above zero: 7 and 0.5 give 11/. A negative rate has no set and gives nullopt.
    const struct {
        double vat, adTax;
        std::optional<QString> folder;
    } cases[] = {
        {0, 0, QStringLiteral("00/")},  {20, 0, QStringLiteral("10/")}, {20, 5, QStringLiteral("11/")},
        {0, 5, QStringLiteral("01/")},  {7, 0.5, QStringLiteral("11/")}, {-1, 0, std::nullopt},
        {0, -3, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::templateSetFolder(c.vat, c.adTax), c.folder) << c.vat << " " << c.adTax;
    for (const QString& folder : data::templateSetFolders())
        EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
}

TEST(DefaultTemplateTable, AnOwnFirmWithoutATemplateFolderReadsTheShippedSetOfItsTaxes)
{
    const QString data = QStringLiteral("/opt/kvx/data/");
    // A stored folder wins over the tax rates, while an empty or blank one counts as not set. A
    // VAT of -1, which has no set of its own, falls back here to 00/.
    const struct {
        const char* stored;
        double vat, adTax;
        const char* folder;
    } cases[] = {
        {"", 20, 0, "/opt/kvx/data/10/"},      {"  ", 0, 5, "/opt/kvx/data/01/"},
        {"", 0, 0, "/opt/kvx/data/00/"},       {"", -1, 0, "/opt/kvx/data/00/"},
        {"/home/o/Шаблони/", 20, 5, "/home/o/Шаблони/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::ownFirmTemplateFolder(data, QString::fromUtf8(c.stored), c.vat, c.adTax),
                  QString::fromUtf8(c.folder))
            << c.stored << " " << c.vat << " " << c.adTax;
}

TEST_F(DefaultTemplates, ReplaceWritesTheTwelveRowsInOrderAndLeavesOtherFirmsAlone)
{
    addOwnFirm(2, QStringLiteral("Друга"));
    exec(QStringLiteral("INSERT INTO FILES_PR (FILE_MY_COMP, FILE_NAME, FILE_FILENAME) VALUES (1, 'Стара', 'old.doc')"));
    exec(QStringLiteral("INSERT INTO FILES_PR (FILE_MY_COMP, FILE_NAME, FILE_FILENAME) VALUES (2, 'Чужа', 'x.doc')"));
    auto module = create();
    data::replaceWithDefaultTemplates(*module, 1, QStringLiteral("Оксана"));

    const auto stored = templatesOf(1);
    // ASSERT stops the test here, because the loop below uses the row number as an index into the
    // default table.
    ASSERT_EQ(stored.size(), 12u);
    for (size_t i = 0; i < stored.size(); ++i) {
        const auto& expected = data::defaultTemplates()[i];
        EXPECT_EQ(stored[i][0].toString(), QString::fromUtf8(expected.kind));
        EXPECT_EQ(stored[i][1].toString(), QString::fromUtf8(expected.name));
        EXPECT_EQ(stored[i][2].toString(), QString::fromUtf8(expected.fileName));
        EXPECT_EQ(stored[i][3].toString(), QStringLiteral("Оксана"));
    }
    // Still one row: the delete of the old templates is limited to firm 1.
    EXPECT_EQ(templatesOf(2).size(), 1u);
}

TEST_F(DefaultTemplates, AFailureRollsBackAndKeepsTheOldRows)
{
    exec(QStringLiteral("INSERT INTO FILES_PR (FILE_MY_COMP, FILE_NAME, FILE_FILENAME) VALUES (1, 'Стара', 'old.doc')"));
    // The sixth insert meets a row already holding its key.
    const int taken = scalar(QStringLiteral("SELECT GEN_ID(FILES_PR_KEY_GEN, 0) FROM RDB$DATABASE")).toInt() + 6;
    // GEN_ID with a step of 0 reads the generator without advancing it. If it stands at 1, taken
    // is 7, and the new rows draw 2 to 7. The row belongs to firm 9, so templatesOf(1) does not
    // see it.
    exec(QStringLiteral("INSERT INTO FILES_PR (FILE_KEY_ID, FILE_MY_COMP, FILE_NAME) VALUES (:K, 9, 'Зайнята')"),
         {{"K", taken}});
    auto module = create();
    EXPECT_ANY_THROW(data::replaceWithDefaultTemplates(*module, 1, QStringLiteral("Оксана")));
    // The removal of the old row and the five inserts that succeeded must be undone together.
    const auto stored = templatesOf(1);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][1].toString(), QStringLiteral("Стара"));
}

} // namespace
