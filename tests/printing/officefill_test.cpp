// The fills with the real office on the small flat-ODF fixtures, saved as .doc and .xls and read back.
#include "platform/office/libreoffice.h"
#include "printing/invoicesource.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Runs the shared invoice source through a real office; the files it saves go into a temporary
// directory that is deleted with the fixture.
class OfficeFill : public testsupport::InvoiceFillSource {
protected:
    QTemporaryDir dir;
    office::LibreOffice office;
    static QString fixture(const char* name) { return QStringLiteral(KVX_FIXTURES_DIR "/office/") + name; }
};

TEST_F(OfficeFill, AWordTemplateIsFilledInTablesAndAcrossFormattingRuns) {
    document(2);
    auto doc = office.openWriter(fixture("markers.fodt"));
    const QString text = doc->text();
    printing::fillWordTemplate(*doc, text, source, report, progress);
    doc->saveAs(dir.filePath("filled.doc"));
    doc->close();
    // The text is read from the saved .doc, not from the document just filled, so a value lost in
    // the conversion fails the test too.
    const QString filled = office.openWriter(dir.filePath("filled.doc"))->text();
    for (const char* expected : {"Рахунок № Р-1 від 22.12.2026", "Сума: 1234,5 грн., словами: Одна тисяча двісті",
                                 "Товар 1", "Товар 2", "2,5"})
        EXPECT_TRUE(filled.contains(QString::fromUtf8(expected))) << expected << "\n" << filled.toStdString();
    EXPECT_TRUE(filled.contains("Разом_СчетНомер_впритул")) << "glued to letters it is no whole word";
    // The one "_Сч" allowed is the glued marker checked above; a marker left unfilled anywhere
    // else raises the count.
    EXPECT_EQ(filled.count("_Сч"), 1) << filled.toStdString();
}

TEST_F(OfficeFill, ASheetGetsItsLineRowsAndItsSumGrowsOverTheNumbersPutIn) {
    document(5);
    auto book = office.openCalc(fixture("lines.fods"));
    printing::fillExcelTemplate(*book, source, report, progress);
    book->saveAs(dir.filePath("filled.xls"));
    book->close();
    auto reopened = office.openCalc(dir.filePath("filled.xls"));
    const office::CellBlock cells = reopened->read(reopened->usedRange());
    // One header row, five lines and one sum row make 7.
    ASSERT_EQ(cells.size(), 7);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(cells[n][0].text, QStringLiteral("Товар %1").arg(n));
        EXPECT_EQ(cells[n][1].kind, office::Cell::Number);
        EXPECT_DOUBLE_EQ(cells[n][3].number, n * 2.5) << "the line's formula computes";
    }
    // 2.5 * (1 + 2 + 3 + 4 + 5) = 37.5, which comes out only if the sum's range takes in the added
    // rows.
    EXPECT_DOUBLE_EQ(cells[6][3].number, 2.5 * 15);
    EXPECT_EQ(cells[0][0].text, "Рахунок № Р-1 від 22.12.2026");
    EXPECT_EQ(cells[0][1].kind, office::Cell::Number) << "a date alone in its cell is a date";
    // Flat ODF is plain XML, so merged cells and row heights can be searched for as text.
    reopened->saveAs(dir.filePath("filled.fods"));
    reopened->close();
    QFile xml(dir.filePath("filled.fods"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(xml.readAll());
    EXPECT_EQ(text.count(QRegularExpression("number-columns-spanned=\"2\"")), 5);
    // Every line made from the model row keeps its height (1.5 cm).
    const auto tall = QRegularExpression("style:name=\"(ro\\d+)\"[^>]*>\\s*<style:table-row-properties[^>]*row-height=\"0\\.5[89]").match(text);
    ASSERT_TRUE(tall.hasMatch());
    // The style's name is taken from the file because the office numbers its styles itself. 1.5 cm
    // is 0.5906 inch, hence the 0.58 or 0.59 in the pattern. Definitions say style:name, so this
    // count covers uses only.
    EXPECT_EQ(text.count("table:style-name=\"" + tall.captured(1) + "\""), 4);
}

} // namespace
