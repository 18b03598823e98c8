/*
 * Checks the helpers behind deleting selected rows: shortening the names shown in a question,
 * reading keys out of a selection text, and running a delete as one transaction. The first two are
 * plain text functions and need no database.
 */
#include "data/datamodule_fixture.h"
#include "forms/rowdelete.h"
#include "platform/db/statement.h"

namespace {

TEST(ShortenedNames, CutAfterAThousandCharacters)
{
    const QString thousand(1000, u'а');
    EXPECT_EQ(forms::shortenedNames(thousand), thousand);
    // The limit is inclusive: 1000 characters stay as they are, while 1001 are cut to 1000 and get
    // the dots.
    EXPECT_EQ(forms::shortenedNames(thousand + u'б'), thousand + QStringLiteral("  ... "));
    EXPECT_EQ(forms::shortenedNames(QStringLiteral("Альфа, Бета")), QStringLiteral("Альфа, Бета"));
}

TEST(KeyListOf, TheKeysOfASelectionText)
{
    EXPECT_EQ(forms::keyListOf(QStringLiteral("12, 7, 30")), (data::KeyList{12, 7, 30}));
    EXPECT_EQ(forms::keyListOf(QStringLiteral("5")), (data::KeyList{5}));
    EXPECT_TRUE(forms::keyListOf(QString()).empty());
    // One bad part empties the whole list; the valid 5 before it is not kept.
    EXPECT_TRUE(forms::keyListOf(QStringLiteral("5, 1; DELETE")).empty());
}

class RowDelete : public DataModule {};

TEST_F(RowDelete, AFailureRollsTheWholeDeleteBackAndIsShownOnce)
{
    exec(QStringLiteral("INSERT INTO banks (B_MFO, B_NAME) VALUES ('300001', 'Банк')"));
    auto module = create();
    // Runs one statement in the module's update transaction, the one runDelete has to commit or
    // roll back.
    const auto statement = [&](const QString& sql) {
        db::Statement s(module->MainDatabase, module->UpdateTransaction);
        s.prepare(sql);
        s.execute();
    };
    messages.answer(ui::mrOk);
    EXPECT_FALSE(forms::runDelete(*module, [&] {
        statement(QStringLiteral("DELETE FROM banks"));
        // Fails after the first delete has succeeded, so the bank can only reappear if both are
        // rolled back together.
        statement(QStringLiteral("DELETE FROM no_such_table"));
    }));
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Помилка стирання: "))) << messages.last().text.toStdString();
    EXPECT_EQ(messages.last().type, ui::mtError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM banks")).toInt(), 1);

    EXPECT_TRUE(forms::runDelete(*module, [&] { statement(QStringLiteral("DELETE FROM banks")); }));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM banks")).toInt(), 0);
}

} // namespace
