/*
 * Checks the lists of dependent documents that the data module builds for firms, contracts,
 * accounts and invoices. Each test inserts rows, creates the module, calls a List method with a
 * set of keys, and then compares the returned flag, the count, the text and the clipboard. The
 * clipboard is shared by the whole process, so a check sees what the latest call or setText left
 * there. The text argument is both input and output: what the caller puts in it becomes the
 * heading of the list.
 */
#include "datamodule_fixture.h"
#include "platform/text/locale.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

const QString Note = QStringLiteral("(знаходиться в буфері обміну. Ctrl+V для вставки)");

// The Ukrainian locale is held as a member, so it stays in force for the whole test body. The
// expected lines are written for it, with a comma in sums and dates such as 01.05.2024.
class DependentDocuments : public DataModule {
protected:
    DependentDocuments() : locale(text::Locale::ukrainian()) {}

    // A document of the table whose columns begin with the letter, tied by the link column.
    void addDocument(const char* table, char letter, const QString& link, int linkKey, const QString& number,
                     QDate date, double total)
    {
        // Table and column names cannot be bound as parameters, so they are put into the SQL text,
        // while the values are bound. SCHET with the letter S and the link S_COMP_ID gives the
        // columns S_NUMBER, S_DDATE, S_TOTAL, S_COMP_ID.
        exec(QStringLiteral("INSERT INTO %1 (%2_NUMBER, %2_DDATE, %2_TOTAL, %3) VALUES (:N, :D, :T, :L)")
                 .arg(QLatin1String(table), QString(QLatin1Char(letter)), link),
             {{"N", number}, {"D", date}, {"T", total}, {"L", linkKey}});
    }

    static QString clipboard() { return QGuiApplication::clipboard()->text(); }

    text::ScopedLocale locale;
};

TEST_F(DependentDocuments, FortyDocumentsOfAFirmGoToTheClipboardOnlyTheNoteIsShown)
{
    // The prefix serves twice: it begins the column names of the table, and it is the key under
    // which the expected lines are gathered.
    const struct {
        const char* table;
        const char* prefix;
        const char* word;
    } kinds[] = {
        // Added in another order than they are listed in.
        {"MAIL_OUT", "ML", "Запис: "},     {"NALOGIN", "NIN", "Накладна: "}, {"VYPISKA", "V", "Виписка: "},
        {"NALOG", "N", "Податкова: "},     {"RASHOD", "R", "Видаткова: "},   {"SCHET", "S", "Рахунок: "},
        {"DOG", "D", "Договір: "},         {"PDRAFT", "P", "Платіжка: "},
    };
    // Lines are collected per kind while the rows go in, and joined later in the order of the
    // listing, so the order of insertion does not leak into the expected text.
    QMap<QString, QString> linesOfKind;
    int letterKey = 100;
    for (const auto& kind : kinds) {
        const QString prefix = QString::fromLatin1(kind.prefix);
        for (int i = 1; i <= 5; ++i) {
            QString number = QStringLiteral("%1-%2").arg(prefix).arg(i);
            if (prefix == u"ML") {
                // A letter is listed by its key.
                number = QString::number(++letterKey);
                // The key is given explicitly, 101 to 105, so that the number expected in the line
                // is known beforehand.
                exec(QStringLiteral("INSERT INTO MAIL_OUT (ML_KEY_ID, ML_DDATE, ML_TOTAL, ML_COMP_ID) "
                                    "VALUES (:K, :D, :T, 7)"),
                     {{"K", letterKey}, {"D", QDate(2024, 3, i)}, {"T", 100.5 * i}});
            } else {
                exec(QStringLiteral("INSERT INTO %1 (%2_NUMBER, %2_DDATE, %2_TOTAL, %2_COMP_ID) VALUES (:N, :D, :T, 7)")
                         .arg(QLatin1String(kind.table), prefix),
                     {{"N", number}, {"D", QDate(2024, 3, i)}, {"T", 100.5 * i}});
            }
            // For the first contract this gives "Договір: ", a tab, "№ D-1", "Дата: 01.03.2024"
            // and "Сума: 100,5". A whole sum has no decimals: 100.5 * 2 is shown as 201. The fixed
            // zero before the day holds only while i stays below 10.
            linesOfKind[prefix] += QStringLiteral("\r\n%1\t№ %2\tДата: 0%3.03.2024\tСума: %4")
                                       .arg(QString::fromUtf8(kind.word), number)
                                       .arg(i)
                                       .arg(QString::number(100.5 * i).replace(u'.', u','));
        }
    }
    // Belongs to firm 8. If the filter by firm failed, the count would be 41.
    addDocument("SCHET", 'S', QStringLiteral("S_COMP_ID"), 8, QStringLiteral("other firm"), QDate(2024, 3, 1), 1);
    auto module = create();

    int count = -1;
    QString text;
    EXPECT_TRUE(module->ListFirmDocuments({7}, count, text));
    EXPECT_EQ(count, 40);
    // With forty documents the text gets the note alone, while the whole list is found only on the
    // clipboard. The next test shows a short list that follows the note.
    EXPECT_EQ(text, Note);
    QString expected;
    // The order in which the kinds are listed. It has to be changed here together with the
    // module's own order.
    for (const char* prefix : {"P", "D", "S", "R", "N", "V", "NIN", "ML"})
        expected += linesOfKind[QString::fromLatin1(prefix)];
    EXPECT_EQ(clipboard(), expected);
}

TEST_F(DependentDocuments, ThreeDocumentsOfAContractFollowTheNote)
{
    addDocument("RASHOD", 'R', QStringLiteral("R_DOG_KEY"), 3, QStringLiteral("В-1"), QDate(2024, 5, 2), 1200);
    addDocument("SCHET", 'S', QStringLiteral("S_DOG_KEY"), 3, QStringLiteral("12"), QDate(2024, 5, 1), 1200.25);
    // Tied to contract 4, so it must be missing from the list of contract 3.
    addDocument("SCHET", 'S', QStringLiteral("S_DOG_KEY"), 4, QStringLiteral("13"), QDate(2024, 5, 1), 1);
    exec(QStringLiteral("INSERT INTO NALOGIN (NIN_NUMBER, NIN_DDATE, NIN_TOTAL, NIN_DOG_KEY) "
                        "VALUES ('ВХ-7', '2024-05-03', 10, 3)"));
    auto module = create();

    int count = -1;
    // The heading goes in through the text argument. It comes back after the note and is also
    // copied to the clipboard in front of the lines.
    QString text = QStringLiteral("Договір має документи:");
    EXPECT_TRUE(module->ListContractDocuments({3}, count, text));
    const QString lines = QStringLiteral("Договір має документи:"
                                         "\r\nРахунок: \t№ 12\tДата: 01.05.2024\tСума: 1200,25"
                                         "\r\nВидаткова: \t№ В-1\tДата: 02.05.2024\tСума: 1200"
                                         "\r\nНакладна: \t№ ВХ-7\tДата: 03.05.2024\tСума: 10");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(clipboard(), lines);
    EXPECT_EQ(text, Note + lines);

    // Nothing found: the count is 0, the (empty) list still replaces the clipboard.
    count = -1;
    text.clear();
    // The clipboard still holds the contract's list at this point, so finding it empty afterwards
    // shows that this call replaced it.
    EXPECT_FALSE(module->ListInvoiceDocuments({3}, count, text));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(text, Note);
    EXPECT_EQ(clipboard(), QString());
}

TEST_F(DependentDocuments, AccountPaymentsWithoutAKindWordOrNothingChangesAtAll)
{
    addDocument("PDRAFT", 'P', QStringLiteral("P_ACC_ID"), 9, QStringLiteral("77"), QDate(2024, 1, 9), 10);
    auto module = create();

    // The clipboard, the count and the text all get recognisable values first. When no payment is
    // found they must all stay as they were, unlike the invoice listing above, which sets the
    // count to 0 and empties the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("чуже"));
    int count = 5;
    QString text = QStringLiteral("без змін");
    EXPECT_FALSE(module->ListAccountPayments({1, 2}, count, text));
    EXPECT_EQ(count, 5);
    EXPECT_EQ(text, QStringLiteral("без змін"));
    EXPECT_EQ(clipboard(), QStringLiteral("чуже"));

    text.clear();
    // Only key 9 has a payment. A key without documents does not spoil the result for the others.
    EXPECT_TRUE(module->ListAccountPayments({1, 9}, count, text));
    EXPECT_EQ(count, 1);
    // Payments of an account are all of one kind, so the line starts with the number right after
    // the line break, with no word and tab before it.
    EXPECT_EQ(clipboard(), QStringLiteral("\r\n№ 77\tДата: 09.01.2024\tСума: 10"));
    EXPECT_EQ(text, Note + clipboard());
}

TEST_F(DependentDocuments, MoreKeysThanOneInListTakes)
{
    // Keys 5 and 1995 lie near the two ends of the 2000 keys, so a listing that dropped either end
    // of the set would lose one of them.
    addDocument("NALOG", 'N', QStringLiteral("N_SCHET_KEY"), 5, QStringLiteral("5"), QDate(2024, 2, 1), 5);
    addDocument("NALOG", 'N', QStringLiteral("N_SCHET_KEY"), 1995, QStringLiteral("1995"), QDate(2024, 2, 1), 1995);
    auto module = create();
    data::KeyList keys;
    for (int key = 1; key <= 2000; ++key)
        keys.push_back(key);

    int count = 0;
    QString text;
    EXPECT_TRUE(module->ListInvoiceDocuments(keys, count, text));
    // Documents found for distant keys are added up into one count and one list; a count of 1
    // would mean that a part had overwritten the other.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(clipboard(), QStringLiteral("\r\nПодаткова: \t№ 5\tДата: 01.02.2024\tСума: 5"
                                          "\r\nПодаткова: \t№ 1995\tДата: 01.02.2024\tСума: 1995"));
}

} // namespace
