// The fills on an office in memory.
#include "printing/invoicesource.h"

namespace {

// Gives the tests an invoice with a chosen number of lines, along with the source, report and
// progress that the fills take.
class Fills : public testsupport::InvoiceFillSource {};

TEST_F(Fills, WordFillsFieldsRowsAndFunctionsAsTheTemplateWritesThem) {
    // Three lines against five numbered rows in the template: rows 4 and 5 must lose their markers
    // and keep their other text.
    document(3);
    const QString filled = fillWord(
        "№ _СчетНомер_ від _СчетДатаСчета_, примітка _счетпримечание_, код _ФирмаКод_\n"
        "1 _СчетТоварПолноеНазвание1_ _СчетТоварКоличество1_\n2 _СчетТоварПолноеНазвание2_\n"
        "3 _СчетТоварПолноеНазвание3_\n4 _СчетТоварПолноеНазвание4_\n5 _СчетТоварПолноеНазвание5_.\n"
        "Разом: _СчетСумма_ (_СуммаСловамиУкр(_СчетСумма_)_), ПДВ _ЗначениеНДС(*)_ %, ЄДРПОУ _ФирмаКод_\n"
        "Договір _ДоговорНомер_ від _СчетДатаИстекания_");
    // The lower-case note marker stays as typed, since field markers are matched by exact case.
    // The sum in words shows that a field marker inside a function's argument is resolved too.
    for (const char* expected :
         {"№ Р-1 від 22.12.2026, примітка _счетпримечание_", "1 Товар 1 1\n", "3 Товар 3\n", "4 \n5 .",
          "Разом: 1234,5 (Одна тисяча двісті тридцять чотири гривні 50 копійок), ПДВ 20 %, ЄДРПОУ 00123456",
          "Договір  від " /* no such column: emptied; an empty date stays empty */})
        EXPECT_TRUE(filled.contains(QString::fromUtf8(expected)) || filled.endsWith(QString::fromUtf8(expected).trimmed()))
            << expected << "\n---\n" << filled.toStdString();
    EXPECT_FALSE(filled.contains("_Договор")) << filled.toStdString();
    // Functions are worked out before plain fields, so a function marker that arrives inside a
    // field's value is put in after that search and is not run.
    EXPECT_EQ(report.log.mid(0, 3), QStringList({"- Word 3: Заповнення полів-функцій",
                                                "- Word 1: Заповнення полів, що не змінюються",
                                                "- Word 2: Заповнення полів з товарами"}));
    // Only the missing column is warned about; the empty date and the unused rows are ordinary.
    ASSERT_EQ(report.warnings.size(), 1);
    EXPECT_TRUE(report.warnings[0].contains("_ДоговорНомер_")) << report.warnings[0].toStdString();
}

TEST_F(Fills, WordAsksTheOfficeOnlyAboutMarkersTheTemplateHolds) {
    document(12);
    testsupport::FakeWriterDocument doc;
    doc.body = "_СчетНомер_ " ;
    for (int n = 1; n <= 10; ++n)
        doc.body += QStringLiteral("[_СчетТоварПолноеНазвание%1_]").arg(n);
    printing::fillWordTemplate(doc, doc.text(), source, report, progress);
    EXPECT_EQ(doc.calls.filter("replace").size(), 11) << doc.calls.join('\n').toStdString();
    // Marker 1 must not take the beginning of marker 10, which would leave "Товар 1" in this
    // bracket.
    EXPECT_TRUE(doc.body.contains("[Товар 10]"));
    // The fill has used up row markers 1 to 10, so the count comes from the appended one: a price
    // marker tells the number of rows as well as a name marker does.
    EXPECT_EQ(printing::wordLineRows(doc.body + "_СчетТоварЦена12_", source), 12);
    ASSERT_EQ(report.warnings.size(), 1);
    // Twelve lines meet ten rows, so the last two have no place and the user is told which.
    EXPECT_TRUE(report.warnings[0].contains("рядки 11-12")) << report.warnings[0].toStdString();
}

TEST_F(Fills, WordFunctionsNeverLoopAndDataCannotCallOne) {
    struct Case { const char* notes; const char* body; const char* expected; bool logged; };
    const Case cases[] = {
        // A value that holds a function marker is data, shown as it is.
        {"_ЗначениеНДС(*)_", "_СчетПримечание_ і _ЗначениеНДС(*)_", "_ЗначениеНДС(*)_ і 20", false},
        // The argument's field marker in another letter case: the function is filled all the same,
        // once, where a search for the filled marker would never find it again.
        {"", "_ДатаСловамиУкр(_счетдатасчета_)_", "22 грудня 2026 р.", false},
        // A function whose argument is no date is an error in place, once.
        {"", "_ДатаСловамиУкр(abc)_ _ДатаСловамиУкр(abc)_", "ПОМИЛКА В АРГУМЕНТІ ФУНКЦІЇ !!! ПОМИЛКА В АРГУМЕНТІ ФУНКЦІЇ !!!", false},
        // An argument left open ends the search.
        {"", "_ДатаСловамиУкр(22.12.2026", "_ДатаСловамиУкр(22.12.2026", false},
    };
    for (const Case& c : cases) {
        // The notes become the invoice's note field, which is how the first case brings a function
        // marker in as data.
        document(1, QString::fromUtf8(c.notes));
        EXPECT_EQ(fillWord(QString::fromUtf8(c.body)), QString::fromUtf8(c.expected)) << c.body;
        // No case expects a log line about something skipped: even the unclosed argument is left
        // in the text without a word.
        EXPECT_EQ(!report.log.filter("пропущено").isEmpty(), c.logged) << c.body;
    }
}

TEST_F(Fills, WordPutsALongValueInWholeAtEveryOccurrence) {
    // Long enough for a cut to show; the second occurrence checks that the replacement does not
    // stop after the first.
    document(1, QString(600, QChar(u'я')));
    const QString filled = fillWord("_СчетПримечание_|_СчетПримечание_");
    EXPECT_EQ(filled, QString(600, QChar(u'я')) + "|" + QString(600, QChar(u'я')));
}

TEST_F(Fills, ExcelMakesTheRowsOfLinesFromTheModelRow) {
    // Builds a new sheet on each call, because a fill changes the cells and would leave no markers
    // for the next case.
    auto sheet = [] {
        testsupport::FakeCalcDocument doc;
        auto text = office::Cell::ofText;
        doc.cells = {{text("Рахунок № _СчетНомер_"), text("_СчетДатаСчета_")},
                     {text("_СчетТоварПолноеНазвание1_"), text("_СчетТоварКоличество1_")},
                     {text("_СчетТоварПолноеНазваниеNNN_"), text("_СчетТоварКоличествоNNN_")},
                     {text("Разом"), office::Cell::ofFormula("=SUM(B2:B3)")}};
        return doc;
    };
    struct Case { int lines; QStringList rows; };
    // Row 1 has its own markers and the NNN row is the model for lines from 2 on. With no lines
    // the first is blanked and the model removed; with one the model is removed; with two it is
    // filled where it stands; with five it becomes four rows.
    const Case cases[] = {
        {0, {"Рахунок № Р-1|22.12.2026", "|", "Разом|=SUM(B2:B3)"}},
        {1, {"Рахунок № Р-1|22.12.2026", "Товар 1|1", "Разом|=SUM(B2:B3)"}},
        {2, {"Рахунок № Р-1|22.12.2026", "Товар 1|1", "Товар 2|2", "Разом|=SUM(B2:B3)"}},
        {5, {"Рахунок № Р-1|22.12.2026", "Товар 1|1", "Товар 2|2", "Товар 3|3", "Товар 4|4", "Товар 5|5",
             "Разом|=SUM(B2:B3)"}},
    };
    for (const Case& c : cases) {
        document(c.lines);
        testsupport::FakeCalcDocument doc = sheet();
        printing::fillExcelTemplate(doc, source, report, progress);
        EXPECT_EQ(doc.rows(), c.rows) << c.lines;
        // However many rows there are, the filled cells go to the office in a single write.
        EXPECT_EQ(doc.calls.filter("write").size(), 1) << "one write of the filled cells";
        EXPECT_TRUE(report.warnings.isEmpty()) << report.warnings.join('\n').toStdString();
    }
    document(5);
    testsupport::FakeCalcDocument doc = sheet();
    printing::fillExcelTemplate(doc, source, report, progress);
    // Row index 4 is the fourth line, after the heading and three lines, and column 1 holds its
    // quantity.
    EXPECT_EQ(doc.cells[4][1].kind, office::Cell::Number) << "a marker alone becomes a number";
    EXPECT_EQ(doc.cells[0][1].kind, office::Cell::Date);
    EXPECT_EQ(doc.calls.filter("copy").size(), 1) << "the copies in one call";
}

TEST_F(Fills, ExcelFillsEveryModelRowAndKeepsTextsTexts) {
    document(3);
    testsupport::FakeCalcDocument doc;
    auto text = office::Cell::ofText;
    // Two separate blocks of goods rows: each NNN row must grow to two rows for three lines,
    // turning eight template rows into ten and moving down whatever lies below.
    doc.cells = {{text("_СчетТоварПолноеНазвание1_")}, {text("_СчетТоварПолноеНазваниеNNN_")},
                 {text("Код _ФирмаКод_")}, {text("_ФирмаКод_")},
                 {text("_СчетТоварПолноеНазвание1_ (копія)")}, {text("_СчетТоварПолноеНазваниеNNN_ (копія)")},
                 {text("_НалогНаДобавленнуюСтоимость(_СчетСумма_)_")}, {text("_ДоговорНомер_")}};
    printing::fillExcelTemplate(doc, source, report, progress);
    // The tax is the part contained in the sum: 1234.5 × 20 / 120 = 205.75.
    EXPECT_EQ(doc.rows(), QStringList({"Товар 1", "Товар 2", "Товар 3", "Код 00123456", "00123456",
                                       "Товар 1 (копія)", "Товар 2 (копія)", "Товар 3 (копія)", "205.75", ""}));
    // As a number, 00123456 would lose its leading zeros.
    EXPECT_EQ(doc.cells[4][0].kind, office::Cell::Text) << "a code stays a text";
    EXPECT_EQ(doc.cells[8][0].kind, office::Cell::Number) << "a function's number alone in its cell";
    ASSERT_EQ(report.warnings.size(), 1);
    EXPECT_TRUE(report.warnings[0].contains("_ДоговорНомер_"));
    // Here functions come last, after the rows are made and filled, the reverse of the order in
    // the Word fill.
    EXPECT_EQ(report.log.mid(0, 4), QStringList({"- Excel 1: Заповнення полів, що не змінюються",
                                                "- Excel 21: Створення рядків для товарів",
                                                "- Excel 22: Заповнення полів з товарами",
                                                "- Excel 3: Заповнення полів-функцій"}));
}

} // namespace
