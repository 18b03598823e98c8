// A dataset exported to a workbook by the real office, read back through the office layer.
#include "data/datamodule_fixture.h"

#include "data/excelexport.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorydataset.h"
#include "platform/office/libreoffice.h"
#include "platform/text/locale.h"
#include "support/recordingtool.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using office::Line;

// Exports a three-field dataset held in memory, then checks the workbook by opening it again with
// an office object of its own, so the assertions see what was really stored in the file.
class ExcelExport : public DataModule {
protected:
    ExcelExport()
    {
        // The definitions have to precede createDataSet(), and the label can be set only
        // afterwards, when the field exists. DDATE gets no label, so its heading is the field
        // name.
        rows.addFieldDef("DDATE", dataset::FieldType::Date);
        rows.addFieldDef("EVENT", dataset::FieldType::String, 50);
        rows.addFieldDef("NUM1", dataset::FieldType::Money);
        rows.createDataSet();
        rows.fieldByName("EVENT").setDisplayLabel(QStringLiteral("Подія"));
        // Sends exports without a given name to a temporary folder instead of the user's cache.
        qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    }
    // The variable belongs to the whole process and would otherwise point later tests at a removed
    // folder.
    ~ExcelExport() override { qunsetenv("XDG_CACHE_HOME"); }

    // Replaces the records by count new ones with consecutive dates and amounts rising by 1.
    // Record i ends up in sheet row i + 1, below the header: i = 44 holds 14.01.2027 and 1278.5
    // and lands in row 45.
    void fill(int count, const QString& text = QStringLiteral("Дзвінок"))
    {
        rows.emptyDataSet();
        for (int i = 0; i < count; ++i) {
            rows.append();
            rows.fieldByName("DDATE").setAsDate(QDate(2026, 12, 1).addDays(i));
            rows.fieldByName("EVENT").setAsString(text);
            rows.fieldByName("NUM1").setAsMoney(types::Money::fromDouble(1234.5 + i));
            rows.post();
        }
    }

    TDBDataModule* module()
    {
        // Created on first use and kept, so that repeated exports in one test share a module.
        if (!m_module)
            m_module = create();
        return m_module.get();
    }

    // The file the office wrote, opened again.
    std::unique_ptr<office::FormattedSheet> reopen(const QString& path) { return reader.openSheet(path); }

    dataset::MemoryDataSet rows;
    QTemporaryDir folder, cache;
    // Records what is passed to xdg-open, which is how the tests see whether a finished file was
    // opened.
    testsupport::RecordingTool opener{QStringLiteral("xdg-open")};
    office::LibreOffice reader;
    // Declared last and so destroyed first, while the dataset and the folders still exist.
    std::unique_ptr<TDBDataModule> m_module;
};

TEST_F(ExcelExport, HeaderRecordsAndTheirLinesForEachCount)
{
    // With 0 records only the header row is in use; with 45 the used rows run from 0 to 46, the
    // last one empty but formatted.
    for (int count : {0, 40, 45}) {
        fill(count);
        rows.first();
        // Standing on the fourth record makes a cursor left at either end noticeable. An empty
        // dataset has nowhere to move.
        if (count > 0)
            rows.moveBy(3);
        const int current = rows.currentRow();
        const QString path = folder.filePath(QStringLiteral("%1.xls").arg(count));
        ASSERT_EQ(data::ExportToExcel(*module(), &rows, "Щоденник", {}, {}, path), path);
        EXPECT_EQ(rows.currentRow(), current) << "the dataset stays on its record";
        auto sheet = reopen(path);
        const office::CellRange used = sheet->usedRange();
        EXPECT_EQ(used.lastColumn, 2);
        EXPECT_EQ(used.lastRow, count == 0 ? 0 : count + 1) << "the row below the records carries the last line";
        // Ranges count from zero and include their ends, so this reads one row past the records.
        const office::CellBlock cells = sheet->read({0, 0, count + 1, 2});
        EXPECT_EQ(cells[count + 1][0].kind, office::Cell::Empty);
        EXPECT_EQ(cells[0][0].text, "DDATE");
        EXPECT_EQ(cells[0][1].text, "Подія") << "the field's label heads its column";
        for (int column = 0; column < 3; ++column) {
            const office::CellLook header = sheet->look(0, column);
            EXPECT_TRUE(header.bold);
            EXPECT_EQ(header.colour, 0x0000FFu);
            EXPECT_EQ(header.top, Line::Continuous);
            EXPECT_EQ(header.bottom, Line::Continuous);
            EXPECT_EQ(header.left, Line::Continuous);
        }
        EXPECT_FALSE(sheet->look(0, 3).bold) << "the header formatting covers the exported columns only";
        // ASSERT ends the test at the first wrong row instead of reporting each of up to 45.
        for (int row = 1; row <= count; ++row)
            ASSERT_EQ(sheet->look(row, 1).bottom, Line::Dotted) << count << " row " << row;
        EXPECT_EQ(sheet->look(count + 1, 1).bottom, Line::None) << "no line below the row under the last record";
        if (count == 45) {
            EXPECT_EQ(cells[45][0].kind, office::Cell::Number) << "a date is a date, not a text";
            EXPECT_EQ(sheet->look(45, 0).numberFormat, "DD.MM.YYYY");
            EXPECT_DOUBLE_EQ(cells[45][2].number, 1234.5 + 44);
            EXPECT_EQ(cells[45][1].text, "Дзвінок");
        }
    }
}

TEST_F(ExcelExport, TextsStayTextsWithTheirLineBreaksAndThePageIsSetUp)
{
    // The middle record keeps this text, with one break of each style. CR LF counts as a single
    // break, so three separators come out and not four.
    fill(3, QStringLiteral("a\r\nb\nc\rd"));
    rows.first();
    rows.edit();
    rows.fieldByName("EVENT").setAsString(QStringLiteral("007"));
    rows.post();
    rows.last();
    rows.edit();
    rows.fieldByName("EVENT").setAsString(QStringLiteral("Передзвонити щодо договору поставки"));
    rows.post();
    // Longer than a sheet name may be and containing a slash and brackets, so both cutting and
    // replacing apply.
    const QString title = QStringLiteral("Реєстр вхідних накладних станом на 27/12/2026 [копія]");
    const QString path = folder.filePath("texts.xls");
    // Headings and fields are matched by position. DDATE is not listed, so the used range ends at
    // column 1.
    ASSERT_FALSE(data::ExportToExcel(*module(), &rows, title, {"Подія", "Сума"}, {"EVENT", "NUM1"}, path).isEmpty());
    auto sheet = reopen(path);
    EXPECT_EQ(sheet->usedRange().lastColumn, 1);
    const office::CellBlock cells = sheet->read({0, 0, 3, 1});
    EXPECT_EQ(cells[0][1].text, "Сума");
    EXPECT_EQ(cells[1][0].kind, office::Cell::Text) << "007 stays a text";
    EXPECT_EQ(cells[1][0].text, "007");
    EXPECT_EQ(cells[2][0].text, "a///b///c///d");
    EXPECT_EQ(sheet->sheetName(), data::exportSheetName(title));
    const office::PageSetup page = sheet->pageSetup();
    EXPECT_TRUE(page.landscape);
    EXPECT_EQ(page.pagesWide, 1);
    EXPECT_EQ(page.pagesTall, 1000);
    EXPECT_EQ(page.titleFirstRow, 0);
    EXPECT_EQ(page.titleLastRow, 0);
    // Column 5 was not exported and serves as the unfitted width to compare with.
    EXPECT_GT(sheet->columnWidth(0), sheet->columnWidth(5)) << "the column is fitted to its texts";
    EXPECT_EQ(opener.waitForCalls(), QList<QStringList>{{path}}) << "the file is opened on the desktop";
}

TEST_F(ExcelExport, WhereTheFileGoes)
{
    // A bare name goes under DocumentDir with .xls added, an absolute path is used unchanged, and
    // an empty name means a path in the cache built from the title, with the space turned into an
    // underscore.
    TDBDataModule* m = module();
    m->DocumentDir = folder.path() + "/docs/";
    EXPECT_EQ(data::exportFilePath(*m, "Пошта", "_Пошта"), folder.path() + "/docs/_Пошта.xls");
    EXPECT_EQ(data::exportFilePath(*m, "Пошта", "/tmp/x.xls"), "/tmp/x.xls");
    const QString first = data::exportFilePath(*m, "Щоденник 27.12.2026", "");
    EXPECT_EQ(first, cache.path() + "/kvx_pro/exports/Щоденник_27.12.2026.xls");
    // The temporary QFile closes at the end of the statement and leaves an empty file, which makes
    // the next call choose another name. Opening a file creates no folders, so the exports folder
    // must already exist by then.
    QFile(first).open(QIODevice::WriteOnly);
    EXPECT_EQ(data::exportFilePath(*m, "Щоденник 27.12.2026", ""),
              cache.path() + "/kvx_pro/exports/Щоденник_27.12.2026 (2).xls")
        << "never over another export";
}

TEST_F(ExcelExport, AnOfficeFailureIsToldAndLeavesTheNamedFileAsItWas)
{
    const QString path = folder.filePath("kept.xls");
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("before");
    }
    // Fails as soon as a new sheet is requested. The count lives outside the object because the
    // export owns the office and may have destroyed it before the check.
    struct BrokenSheet : office::SheetOffice {
        int* shutdowns;
        explicit BrokenSheet(int* count) : shutdowns(count) {}
        std::unique_ptr<office::FormattedSheet> newSheet() override { throw office::OfficeError("офіс не запустився"); }
        std::unique_ptr<office::FormattedSheet> openSheet(const QString&) override { return nullptr; }
        void shutdown() override { ++*shutdowns; }
    };
    int shutdowns = 0;
    // The factory is shared beyond this test and the lambda refers to a local variable, so the
    // previous one is put back right after the export.
    const auto previous = data::setSheetOfficeFactory([&] { return std::make_unique<BrokenSheet>(&shutdowns); });
    fill(2);
    messages.allowUnanswered();
    EXPECT_TRUE(data::ExportToExcel(*module(), &rows, "Щоденник", {}, {}, path).isEmpty());
    data::setSheetOfficeFactory(previous);
    EXPECT_EQ(messages.last().text, "Не вдалося експортувати до Excel: офіс не запустився");
    EXPECT_EQ(shutdowns, 1) << "the office is ended on the failing path too";
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(file.readAll(), "before");
    // Hidden files are listed too, so a temporary file left beside the target would show.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.xls"});
    EXPECT_TRUE(opener.calls().isEmpty());
}

TEST(ExportFormats, MoneyFormatAndSheetNames)
{
    text::Locale locale;
    locale.thousandSeparator = u' ';
    locale.decimalSeparator = u',';
    text::ScopedLocale scoped(locale);
    // This code does not take up the space and comma of the locale, while the text form below
    // does.
    EXPECT_EQ(data::MoneyNumberFormat(), "#,##0.00") << "the file's own code";
    EXPECT_EQ(data::MoneyNumberFormatText(), "# ### ##0,00");
    // Seven characters that Excel refuses in a sheet name, each replaced by an underscore. The
    // next check covers its limit of 31 characters.
    EXPECT_EQ(data::exportSheetName("a:b\\c/d?e*f[g]h"), "a_b_c_d_e_f_g_h");
    EXPECT_EQ(data::exportSheetName(QString(40, 'x')).size(), 31);
    EXPECT_EQ(data::exportSheetName(""), "Аркуш1");
}

} // namespace
