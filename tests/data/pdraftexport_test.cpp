// The bank-client export file: each value's text, the text file and the dBase table, as bytes.
#include "data/pdraftexport.h"

#include "platform/text/locale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// P_VAT_IS is 1 and P_BUDGET null in each order; a test that needs another column inserts it
// afterwards. A null date will do where the template has no date.
data::ExportOrder order(const QString& number, const QString& firm, double total, QDate date)
{
    return {{"P_NUMBER", number}, {"P_F_LNAME", firm}, {"P_TOTAL", total}, {"P_DDATE", db::Value(date)},
            {"P_VAT_IS", 1}, {"P_BUDGET", db::Value()}, {"P_USAGEALL", QStringLiteral("Оплата")}};
}

TEST(ExportValue, AmountsYesNoAndDatesFollowTheExportSettings)
{
    // The Ukrainian locale writes a decimal comma, so the cases expecting a point show that the
    // separator comes from the rules.
    const text::ScopedLocale locale(text::Locale::ukrainian());
    struct Case {
        // With 1 the amount gets two decimals. With 100 it is multiplied and written without
        // padding: 1234.5 becomes 123450 and 0.125 becomes 12,5. With 0 it is neither multiplied
        // nor padded: 1234.5 stays 1234.5.
        double multiplier;
        char separator;
        const char* column;
        db::Value value;
        // The slash stands for dateSeparator, so dd/mm/yyyy with a point gives 05.12.2026.
        const char* dateFormat;
        char dateSeparator;
        const char* expected;
    };
    // Day, month and year all differ, so swapped parts show, and the one-digit day shows the
    // leading zero.
    const QDate day(2026, 12, 5);
    // A null amount gives empty text, but a null flag gives N. So does -1: being nonzero is not
    // enough for Y.
    const Case cases[] = {
        {1, ',', "P_TOTAL", 1234.5, "", '.', "1234,50"},
        {1, '.', "P_TOTAL", 1234.5, "", '.', "1234.50"},
        {100, ',', "P_TOTAL", 1234.5, "", '.', "123450"},
        {100, ',', "P_VAT_VAL", 0.125, "", '.', "12,5"},
        {0, '.', "P_TOTAL", 1234.5, "", '.', "1234.5"},
        {1, ',', "P_TOTAL", db::Value(), "", '.', ""},
        {1, ',', "P_VAT_IS", 1, "", '.', "Y"},
        {1, ',', "P_VAT_IS", 0, "", '.', "N"},
        {1, ',', "P_BUDGET", -1, "", '.', "N"},
        {1, ',', "P_BUDGET", db::Value(), "", '.', "N"},
        {1, ',', "P_DDATE", db::Value(day), "dd/mm/yyyy", '.', "05.12.2026"},
        {1, ',', "P_DDATE", db::Value(day), "dd/mm/yy", '/', "05/12/26"},
        {1, ',', "P_DDATE", db::Value(day), "yy/mm/dd", '-', "26-12-05"},
        {1, ',', "P_DDATE", db::Value(day), "yyyy/mm/dd", '.', "2026.12.05"},
        {1, ',', "P_NUMBER", QStringLiteral("17"), "", '.', "17"},
    };
    // The column name chooses the treatment, the value alone does not: the same number 1 would be
    // an amount in P_TOTAL and is Y in P_VAT_IS.
    for (const Case& c : cases) {
        data::ExportValueRules rules;
        rules.sumMultiplier = c.multiplier;
        rules.decimalSeparator = QChar::fromLatin1(c.separator);
        rules.dateFormat = QString::fromLatin1(c.dateFormat);
        rules.dateSeparator = QChar::fromLatin1(c.dateSeparator);
        EXPECT_EQ(data::formatExportValue(rules, QString::fromLatin1(c.column), c.value), QString::fromUtf8(c.expected))
            << c.column << " " << c.multiplier;
    }
}

TEST(ExportTextFile, TheTemplateInCp1251TheValuesInTheDosCodePageEveryLineEndingCrLf)
{
    // sumMultiplier keeps its default, under which 7 is written with two decimals.
    data::ExportValueRules rules;
    rules.decimalSeparator = u',';
    rules.dosCodePage = true;
    // "Ф" is D4 in code page 1251 and 94 in 866; "Є" F2 in 866.
    const QStringList lines{QStringLiteral("Ф_ФірмаПовнаНазва_;_ДорученняСума(#)_"), QStringLiteral("_фірмаповнаназва_")};
    // The whole template is written once for each order, in the order given. Its second line is a
    // placeholder in lower case, which is not recognised and comes out as plain text in code page
    // 1251.
    const QByteArray file = data::exportTextFile(
        lines, {order("1", QStringLiteral("Ф"), 1234.5, {}), order("2", QStringLiteral("Є"), 7, {})}, rules);
    EXPECT_EQ(file, QByteArray("\xD4\x94;1234,50\r\n_\xF4\xB3\xF0\xEC\xE0\xEF\xEE\xE2\xED\xE0\xED\xE0\xE7\xE2\xE0_\r\n"
                               "\xD4\xF2;7,00\r\n_\xF4\xB3\xF0\xEC\xE0\xEF\xEE\xE2\xED\xE0\xED\xE0\xE7\xE2\xE0_\r\n"))
        << file.toHex().toStdString();
}

TEST(ExportTextFile, AValueHoldingAPlaceholderIsWrittenAsItStands)
{
    // The firm's name is itself the text of another placeholder, and that placeholder has a value
    // too.
    data::ExportOrder o = order("1", QStringLiteral("_НашаФірмаРахунок_"), 1, {});
    o.insert("P_MF_ACCOUNT", QStringLiteral("UA00"));
    // Replacing the placeholders one after another would turn the inserted name into UA00 as well;
    // the result must hold UA00 once, where the template asks for it.
    const QByteArray file = data::exportTextFile({QStringLiteral("_ФірмаПовнаНазва_ _НашаФірмаРахунок_")}, {o}, {});
    EXPECT_EQ(file, QByteArray("_\xCD\xE0\xF8\xE0\xD4\xB3\xF0\xEC\xE0\xD0\xE0\xF5\xF3\xED\xEE\xEA_ UA00\r\n"));
}

TEST(ExportTextFile, AnEmptyTemplateOrALayoutWithoutFieldsStops)
{
    // Gives the text of the runtime_error, or an empty string if nothing was thrown. An exception
    // of another type passes through and fails the test.
    const auto message = [](const auto& run) {
        try {
            run();
        } catch (const std::runtime_error& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    // The same message serves both formats: a text template of blank lines, spaces included, and a
    // table layout whose only entry is a logical one, which defines no field.
    const QString empty = QStringLiteral("Шаблон експорту порожній: задайте його в настройках програми.");
    EXPECT_EQ(message([] { data::exportTextFile({QString(), QStringLiteral("  ")}, {order("1", "A", 1, {})}, {}); }), empty);
    EXPECT_EQ(message([] {
                  data::exportDbfFile({{"FLAG", "L", 1, "_ДорученняБюджетнийПлатіж(L)_"}}, {order("1", "A", 1, {})}, {},
                                      QDate(2026, 12, 5));
              }),
              empty);
}

TEST(ExportDbfFile, FieldsOfTheLayoutTakeTheOrdersValuesAndTheRecordsFollowTheSelection)
{
    data::ExportValueRules rules;
    rules.decimalSeparator = u',';
    rules.dateFormat = QStringLiteral("dd/mm/yyyy");
    rules.dateSeparator = u'.';
    // For C the number is the width in characters, for N the count of decimals: SUM with 2 becomes
    // a column 15 wide with 2 decimals.
    const std::vector<data::DbfExportField> layout{
        {"NAME", "C", 6, "_ФірмаПовнаНазва_"},
        {"FLAG", "L", 1, "_ДорученняБюджетнийПлатіж(L)_"}, // defines no field
        {"DT", "D", 8, "_ДорученняДата(D)_"},
        {"SUM", "N", 2, "_ДорученняСума(#)_"},
        {"NOTE", "C", 4, "№_ДорученняНомер_"},
    };
    const QByteArray file = data::exportDbfFile(
        layout, {order("17", QStringLiteral("Фірма-постачальник"), 1234.5, QDate(2026, 12, 5)),
                 order("18", QStringLiteral("Є"), 7, QDate(2026, 12, 31))},
        rules, QDate(2026, 12, 22));
    // Header: dBase III, 22 December 2026, two records, 32 + 4 × 32 + 1 header bytes, record of 1 + 6 + 8 + 15 + 4.
    EXPECT_EQ(file.left(12).toHex(), QByteArray("037e0c1602000000a1002200"));
    // Field descriptors are 32 bytes each, starting at byte 32, with the type at offset 11, the
    // length at 16 and the decimals at 17. FLAG takes none, so DT follows NAME at 64 and SUM
    // stands at 96.
    EXPECT_EQ(file.mid(32, 4), QByteArray("NAME"));
    EXPECT_EQ(file.at(32 + 11), 'C');
    EXPECT_EQ(file.mid(64, 2), QByteArray("DT"));
    EXPECT_EQ(file.mid(96 + 11, 1), QByteArray("N"));
    EXPECT_EQ(int(file.at(96 + 16)), 15);
    EXPECT_EQ(int(file.at(96 + 17)), 2);
    // 161 is the header length, 32 + 4 × 32 + 1.
    const QByteArray records = file.mid(161);
    // Each record starts with a space, the mark of a record not deleted, and 1A ends the file. The
    // name is cut to 6 characters, the sum is right-aligned with a point and the date is 20261205,
    // whatever separators the rules set. The literal is split after B9 because the digits 17 would
    // otherwise join the hex escape.
    EXPECT_EQ(records, QByteArray(" \xD4\xB3\xF0\xEC\xE0-20261205        1234.50\xB9" "17 "
                                  " \xAA     20261231           7.00\xB9" "18 \x1A"))
        << records.toHex().toStdString();
}

TEST(ExportDbfFile, ATextThatIsNoDateOrNumberOrACharacterTheCodePageLacksStopsNamingFieldAndOrder)
{
    // Returns an empty string when the export succeeds, so an expected failure is told by a text.
    const auto message = [](const std::vector<data::DbfExportField>& layout, const data::ExportOrder& o, bool dos) {
        data::ExportValueRules rules;
        rules.dosCodePage = dos;
        try {
            data::exportDbfFile(layout, {o}, rules, QDate(2026, 12, 22));
        } catch (const std::runtime_error& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    // The euro sign exists in code page 1251 but not in 866, so only the DOS setting makes this
    // name impossible to write.
    const data::ExportOrder o = order("17", QStringLiteral("Ціна €"), 1, QDate(2026, 12, 5));
    EXPECT_EQ(message({{"DT", "D", 8, "_ДорученняНомер_"}}, o, false),
              QStringLiteral("Поле «DT» (доручення № 17): «17» не є датою."));
    EXPECT_EQ(message({{"SUM", "N", 4, "_ФірмаПовнаНазва_"}}, o, false),
              QStringLiteral("Поле «SUM» (доручення № 17): «Ціна €» не є числом."));
    EXPECT_TRUE(message({{"NAME", "C", 20, "_ФірмаПовнаНазва_"}}, o, true).contains(QStringLiteral("доручення № 17")));
    // The name has 12 characters, more than the 10 a dBase field name can hold.
    EXPECT_FALSE(message({{"VERYLONGNAME", "C", 20, "x"}}, o, false).isEmpty());
}

} // namespace

namespace {

TEST(ExportFileWrite, AnExistingFileIsNeverReplacedAndFailedCountersLeaveNoFile)
{
    QTemporaryDir dir;
    // Neither level of this folder exists yet; the first write has to create both.
    const QString folder = dir.filePath(QStringLiteral("експорт/банк"));
    // The returned path is the one really written. A taken name gets _2, then _3, before the
    // extension.
    const QString first = data::writeExportFile(folder, QStringLiteral("pdraft_15-12-26_14-05.txt"), "one", [] {});
    const QString second = data::writeExportFile(folder, QStringLiteral("pdraft_15-12-26_14-05.txt"), "two", [] {});
    const QString third = data::writeExportFile(folder, QStringLiteral("pdraft_15-12-26_14-05.txt"), "three", [] {});
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("pdraft_15-12-26_14-05.txt"));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("pdraft_15-12-26_14-05_2.txt"));
    EXPECT_EQ(QFileInfo(third).fileName(), QStringLiteral("pdraft_15-12-26_14-05_3.txt"));
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("one"));

    // The callback's exception must reach the caller and take the export with it.
    EXPECT_THROW(data::writeExportFile(folder, QStringLiteral("x.dbf"), "four",
                                       [] { throw std::runtime_error("the counters failed"); }),
                 std::runtime_error);
    // Hidden files are listed too, so a temporary file left under a dotted name would also raise
    // the count above three.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3) << "nothing is left of the failed export";
}

} // namespace
