/*
 * Presents the first sheet of a spreadsheet open in the office as a FormattedSheet, over UNO.
 * makeCalcDocument() checks the kind of document and builds the object, which then holds the
 * session, the document and the sheet until close(). The sheet's methods run their UNO work inside
 * Session::call, which applies the time-out and turns UNO failures into OfficeError; storing,
 * printing and closing are handed to the session's shared functions. Rows and columns count from 0
 * and both ends of a range are included. Cell contents travel as whole blocks in one call, and
 * formats are applied to ranges afterwards.
 */
#include "platform/office/formattedsheet.h"
#include "platform/office/unosession.h"

#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/sheet/XPrintAreas.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/BorderLineStyle.hpp>
#include <com/sun/star/table/TableBorder2.hpp>
#include <com/sun/star/table/XTableColumns.hpp>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XCellRangeMovement.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>

#include <algorithm>
#include <cstdio>
#include <tuple>

using namespace com::sun::star;
using com::sun::star::uno::Reference;
using com::sun::star::uno::UNO_QUERY_THROW;

namespace office {

namespace {

// A thin line, in 1/100 mm.
constexpr sal_uInt32 kThinLine = 26;

// For None the widths stay at their default of 0, so lineOf() reads the result back as None by
// either of its tests.
table::BorderLine2 borderLine(Line line) {
    table::BorderLine2 border;
    if (line == Line::None) {
        border.LineStyle = table::BorderLineStyle::NONE;
        return border;
    }
    border.LineStyle = line == Line::Dotted ? table::BorderLineStyle::DOTTED : table::BorderLineStyle::SOLID;
    border.LineWidth = kThinLine;
    border.OuterLineWidth = kThinLine;
    return border;
}

Line lineOf(const table::BorderLine2& border) {
    // A border with both widths at 0 draws nothing, so it counts as none whatever its style says.
    if (border.LineStyle == table::BorderLineStyle::NONE || (border.LineWidth == 0 && border.OuterLineWidth == 0))
        return Line::None;
    // The mapping is coarse: a dashed or double line reads as Continuous, and the width is lost.
    return border.LineStyle == table::BorderLineStyle::DOTTED ? Line::Dotted : Line::Continuous;
}

// The office counts dates from 30 December 1899.
const QDate kNullDate(1899, 12, 30);

// Fifteen significant digits, where plain %g keeps six: 1234567 stays 1234567 and does not become
// 1.23457e+06. Further digits are rounded away, and the longest result fits well within the 64
// bytes.
QString numberText(double n) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", n);
    return QString::fromLatin1(buffer);
}

class UnoCalcDocument : public FormattedSheet {
public:
    // UNO_QUERY_THROW raises a UNO exception when an object lacks the interface asked for, and the
    // surrounding call() reports it as an OfficeError. The same pattern carries the error handling
    // of the methods below.
    UnoCalcDocument(std::shared_ptr<LibreOffice::Session> session, Reference<lang::XComponent> doc)
        : session_(std::move(session)), doc_(std::move(doc)) {
        session_->call("відкриття аркуша", [&] {
            Reference<sheet::XSpreadsheetDocument> book(doc_, UNO_QUERY_THROW);
            Reference<container::XIndexAccess> sheets(book->getSheets(), UNO_QUERY_THROW);
            sheet_.set(sheets->getByIndex(0), UNO_QUERY_THROW);
        });
    }
    // close() can throw, for instance when the office is already gone, and an exception leaving a
    // destructor would end the program.
    ~UnoCalcDocument() override {
        try {
            close();
        } catch (...) {
        }
    }

    // The range starts at the sheet's first cell even when the contents begin further in; only the
    // end is looked up. With E10 as the last used cell the result is rows 0 to 9 and columns 0 to
    // 4.
    CellRange usedRange() override {
        return session_->call("читання аркуша", [&] {
            Reference<sheet::XSheetCellCursor> cursor = sheet_->createCursor();
            Reference<sheet::XUsedAreaCursor> used(cursor, UNO_QUERY_THROW);
            // The false moves the cursor instead of extending it, so its address afterwards is
            // that one last cell.
            used->gotoEndOfUsedArea(false);
            Reference<sheet::XCellRangeAddressable> address(cursor, UNO_QUERY_THROW);
            table::CellRangeAddress end = address->getRangeAddress();
            return CellRange{0, 0, end.EndRow, end.EndColumn};
        });
    }

    // Reads two parallel arrays of the same shape, since neither is enough alone: the formula
    // array tells a formula from a value, and the data array tells a number from a text. A date
    // comes back as a Number holding its day count, because the value itself carries no date type.
    CellBlock read(const CellRange& r) override {
        if (r.isEmpty())
            return {};
        return session_->call("читання аркуша", [&] {
            // UNO takes the column before the row, the reverse of CellRange and of this class's
            // own parameters.
            Reference<table::XCellRange> range =
                sheet_->getCellRangeByPosition(r.firstColumn, r.firstRow, r.lastColumn, r.lastRow);
            Reference<sheet::XCellRangeFormula> formulas(range, UNO_QUERY_THROW);
            Reference<sheet::XCellRangeData> data(range, UNO_QUERY_THROW);
            const uno::Sequence<uno::Sequence<OUString>> f = formulas->getFormulaArray();
            const uno::Sequence<uno::Sequence<uno::Any>> d = data->getDataArray();
            CellBlock block(f.getLength());
            for (sal_Int32 row = 0; row < f.getLength(); ++row) {
                block[row].resize(f[row].getLength());
                for (sal_Int32 col = 0; col < f[row].getLength(); ++col) {
                    const QString formula = fromUno(f[row][col]);
                    const uno::Any& value = d[row][col];
                    Cell& cell = block[row][col];
                    double number = 0;
                    // Tested first, because a formula cell also has a value and would otherwise be
                    // taken for a plain number.
                    if (formula.startsWith('=')) {
                        cell = Cell::ofFormula(formula);
                        // Adds the calculated result when it is a number. For a text result the
                        // extraction fails and cell.number keeps what it had.
                        value >>= cell.number;
                    } else if (value >>= number) {
                        cell = Cell::ofNumber(number);
                    } else if (!formula.isEmpty()) {
                        // The text is taken from the data array, which holds the plain value, and
                        // not from the formula array, which holds it as it would be typed. A cell
                        // with no contents reaches none of the branches and stays a default Cell.
                        OUString text;
                        value >>= text;
                        cell = Cell::ofText(fromUno(text));
                    }
                }
            }
            return block;
        });
    }

    // Overwrites a full rectangle as wide as the longest row. Rows of 3 cells and 1 cell make a
    // block of 2 by 3, and the two missing cells are sent as empty strings, which clear whatever
    // the sheet had there.
    void write(int firstRow, int firstColumn, const CellBlock& cells) override {
        if (cells.isEmpty())
            return;
        int columns = 0;
        for (const auto& row : cells)
            columns = std::max<int>(columns, row.size());
        // Without this, rows that hold no cells would ask for a range ending one column before it
        // starts.
        if (columns == 0)
            return;
        // Typed input: a formula by its "=", a number as English digits, a text behind the
        // apostrophe that keeps it a text.
        uno::Sequence<uno::Sequence<OUString>> input(cells.size());
        auto rows = input.getArray();
        // Sheet positions, not block positions, of the cells that need a date format once the
        // values are in.
        QList<QPair<int, int>> dates, dateTimes;
        for (int row = 0; row < cells.size(); ++row) {
            rows[row].realloc(columns);
            auto out = rows[row].getArray();
            for (int col = 0; col < columns; ++col) {
                const Cell cell = col < cells[row].size() ? cells[row][col] : Cell{};
                QString typed;
                switch (cell.kind) {
                case Cell::Empty: break;
                // The text 007 goes out as '007 and keeps its zeros instead of turning into the
                // number 7. An empty text is sent without the apostrophe and leaves the cell
                // empty.
                case Cell::Text: typed = cell.text.isEmpty() ? QString() : QStringLiteral("'") + cell.text; break;
                case Cell::Number: typed = numberText(cell.number); break;
                case Cell::Date:
                    // The date becomes its day count, and cell.number adds the time as a fraction
                    // of a day: 1 January 2024 with 0.25 gives 45292.25, shown as 06:00. A zero
                    // fraction means a date alone and selects the shorter format.
                    typed = numberText(double(kNullDate.daysTo(cell.date)) + cell.number);
                    (cell.number != 0 ? dateTimes : dates).append({firstRow + row, firstColumn + col});
                    break;
                // Passed on unchanged, so the text must bring its own "=", as the formulas
                // returned by read() do.
                case Cell::Formula: typed = cell.text; break;
                }
                out[col] = toUno(typed);
            }
        }
        session_->call("запис на аркуш", [&] {
            Reference<table::XCellRange> range = sheet_->getCellRangeByPosition(
                firstColumn, firstRow, firstColumn + columns - 1, firstRow + cells.size() - 1);
            Reference<sheet::XCellRangeFormula> formulas(range, UNO_QUERY_THROW);
            // The array must match the range in rows and columns exactly, which is why each row
            // was padded to the same width above.
            formulas->setFormulaArray(input);
            // Sets one number format on scattered cells with few calls. For rows 5, 6 and 8 of one
            // column it makes two runs, 5 to 6 and 8 alone.
            const auto format = [&](const QList<QPair<int, int>>& cells, const char* code) {
                if (cells.isEmpty())
                    return;
                // Looked up after the empty test, so a block without dates adds no format to the
                // document.
                const sal_Int32 key = formatKey(OUString::createFromAscii(code));
                // One call per run of cells down a column.
                QList<QPair<int, int>> byColumn = cells;
                // The cells were collected row by row, so two date columns alternate in the list.
                // Sorting by column and then row puts the neighbours of a run next to each other.
                std::sort(byColumn.begin(), byColumn.end(),
                          [](const auto& a, const auto& b) { return std::tie(a.second, a.first) < std::tie(b.second, b.first); });
                for (qsizetype i = 0; i < byColumn.size();) {
                    qsizetype end = i + 1;
                    // A run grows while the column stays the same and the row rises by exactly
                    // one; a gap or a new column ends it.
                    while (end < byColumn.size() && byColumn[end].second == byColumn[i].second &&
                           byColumn[end].first == byColumn[end - 1].first + 1)
                        ++end;
                    Reference<beans::XPropertySet> run(rangeOf({byColumn[i].first, byColumn[i].second,
                                                                byColumn[end - 1].first, byColumn[i].second}),
                                                       UNO_QUERY_THROW);
                    run->setPropertyValue("NumberFormat", uno::Any(key));
                    i = end;
                }
            };
            // The dates went in as bare numbers; without these formats the sheet would show 45292
            // instead of a day.
            format(dates, "DD.MM.YYYY");
            format(dateTimes, "DD.MM.YYYY HH:MM:SS");
        });
    }

    // The copies go in above the model row, which moves down by count, as does everything below
    // it. The sheet then has count + 1 such rows, from row to row + count.
    void insertRowCopies(int row, int count) override {
        if (count <= 0)
            return;
        session_->call("копіювання рядка", [&] {
            Reference<table::XColumnRowRange> sheetRows(sheet_, UNO_QUERY_THROW);
            Reference<table::XTableRows> rows = sheetRows->getRows();
            Reference<beans::XPropertySet> model(rows->getByIndex(row), UNO_QUERY_THROW);
            // Read before the insertion, while the index still points at the model row.
            const uno::Any height = model->getPropertyValue("Height");
            rows->insertByIndex(row, count);
            const int modelRow = row + count;
            Reference<sheet::XCellRangeMovement> movement(sheet_, UNO_QUERY_THROW);
            // The whole row: a merged cell's covered part has no content of its own.
            const sal_Int32 lastColumn = sheetLastColumn();
            const sal_Int16 sheetIndex = sheetNumber();
            // Copies that double in size: a few calls for any number of lines.
            movement->copyRange(table::CellAddress(sheetIndex, 0, row),
                                table::CellRangeAddress(sheetIndex, 0, modelRow, lastColumn, modelRow));
            // Each round copies the finished rows from the top, up to as many as are still
            // missing. For row 4 and count 5 the model sits at 9: it is copied to 4, then 4 to 5,
            // then 4 and 5 to 6 and 7, then 4 to 8.
            int done = 1;
            while (done < count) {
                // The limit keeps the last round from running over the model row and what follows
                // it.
                const int n = std::min(done, count - done);
                movement->copyRange(table::CellAddress(sheetIndex, 0, row + done),
                                    table::CellRangeAddress(sheetIndex, 0, row, lastColumn, row + n - 1));
                done += n;
            }
            // One column is enough to name the rows. Height belongs to the row and not to its
            // cells, so it is set separately from the copying.
            Reference<table::XColumnRowRange> inserted(
                sheet_->getCellRangeByPosition(0, row, 0, row + count - 1), UNO_QUERY_THROW);
            Reference<beans::XPropertySet> insertedRows(inserted->getRows(), UNO_QUERY_THROW);
            insertedRows->setPropertyValue("Height", height);
        });
    }

    // The rows below move up by one, so a caller removing several should go from the bottom up to
    // keep its indexes valid.
    void deleteRow(int row) override {
        session_->call("видалення рядка", [&] {
            Reference<table::XColumnRowRange> sheetRows(sheet_, UNO_QUERY_THROW);
            sheetRows->getRows()->removeByIndex(row, 1);
        });
    }

    QString sheetName() override {
        return session_->call("читання аркуша", [&] {
            Reference<container::XNamed> named(sheet_, UNO_QUERY_THROW);
            return fromUno(named->getName());
        });
    }

    void setSheetName(const QString& name) override {
        session_->call("назва аркуша", [&] {
            Reference<container::XNamed> named(sheet_, UNO_QUERY_THROW);
            named->setName(toUno(name));
        });
    }

    // Sets weight and colour together: bold = false actively writes the normal weight and does not
    // keep the one that was there.
    void setFont(const CellRange& r, bool bold, quint32 colour) override {
        session_->call("шрифт клітинок", [&] {
            Reference<beans::XPropertySet> range(rangeOf(r), UNO_QUERY_THROW);
            range->setPropertyValue("CharWeight", uno::Any(bold ? awt::FontWeight::BOLD : awt::FontWeight::NORMAL));
            range->setPropertyValue("CharColor", uno::Any(sal_Int32(colour)));
        });
    }

    // An absent option and Line::None differ. An absent one leaves its valid flag false, so the
    // office keeps the present lines; None is marked valid and removes them.
    void setBorders(const CellRange& r, std::optional<Line> edges, std::optional<Line> insideHorizontal,
                    std::optional<Line> insideVertical) override {
        session_->call("рамки клітинок", [&] {
            table::TableBorder2 border;
            if (edges) {
                // These four are the outline of the range as a whole; the lines between its cells
                // come from the two inside options.
                border.TopLine = border.BottomLine = border.LeftLine = border.RightLine = borderLine(*edges);
                border.IsTopLineValid = border.IsBottomLineValid = border.IsLeftLineValid = border.IsRightLineValid = true;
            }
            if (insideHorizontal) {
                border.HorizontalLine = borderLine(*insideHorizontal);
                border.IsHorizontalLineValid = true;
            }
            if (insideVertical) {
                border.VerticalLine = borderLine(*insideVertical);
                border.IsVerticalLineValid = true;
            }
            Reference<beans::XPropertySet> range(rangeOf(r), UNO_QUERY_THROW);
            range->setPropertyValue("TableBorder2", uno::Any(border));
        });
    }

    void setNumberFormat(const CellRange& r, const QString& code) override {
        session_->call("формат чисел", [&] {
            Reference<beans::XPropertySet> range(rangeOf(r), UNO_QUERY_THROW);
            range->setPropertyValue("NumberFormat", uno::Any(formatKey(toUno(code))));
        });
    }

    void fitColumns(int firstColumn, int lastColumn) override {
        session_->call("ширина колонок", [&] {
            // One row is enough, since getColumns() answers with the whole columns that the range
            // crosses.
            Reference<table::XColumnRowRange> range(sheet_->getCellRangeByPosition(firstColumn, 0, lastColumn, 0),
                                                    UNO_QUERY_THROW);
            Reference<beans::XPropertySet> columns(range->getColumns(), UNO_QUERY_THROW);
            columns->setPropertyValue("OptimalWidth", uno::Any(true));
        });
    }

    // The width is in 1/100 mm: 2258 means 22.58 mm.
    int columnWidth(int column) override {
        return session_->call("ширина колонок", [&] {
            Reference<table::XColumnRowRange> range(sheet_, UNO_QUERY_THROW);
            Reference<beans::XPropertySet> col(range->getColumns()->getByIndex(column), UNO_QUERY_THROW);
            sal_Int32 width = 0;
            col->getPropertyValue("Width") >>= width;
            return int(width);
        });
    }

    void setPageSetup(const PageSetup& setup) override {
        session_->call("параметри сторінки", [&] {
            Reference<beans::XPropertySet> style = pageStyle();
            sal_Int32 width = 0, height = 0;
            style->getPropertyValue("Width") >>= width;
            style->getPropertyValue("Height") >>= height;
            // The flag alone does not turn the paper, so the sides are swapped when they disagree
            // with it. A4 upright is 21000 by 29700; asked for landscape, it becomes 29700 by
            // 21000, and a second call with the same setup swaps nothing.
            if (setup.landscape != (width > height)) {
                style->setPropertyValue("Width", uno::Any(height));
                style->setPropertyValue("Height", uno::Any(width));
            }
            style->setPropertyValue("IsLandscape", uno::Any(setup.landscape));
            // With both counts at 0 the style keeps its present scaling. With 1 wide and 0 tall
            // both are written, and the 0 leaves the number of pages downwards open.
            if (setup.pagesWide > 0 || setup.pagesTall > 0) {
                style->setPropertyValue("ScaleToPagesX", uno::Any(sal_Int16(setup.pagesWide)));
                style->setPropertyValue("ScaleToPagesY", uno::Any(sal_Int16(setup.pagesTall)));
            }
            Reference<sheet::XPrintAreas> areas(sheet_, UNO_QUERY_THROW);
            if (setup.titleFirstRow >= 0) {
                // Only the rows of this address matter for repeated title rows, so its columns are
                // simply 0. A negative titleFirstRow means no titles and switches the repetition
                // off below.
                areas->setTitleRows(table::CellRangeAddress(sheetNumber(), 0, setup.titleFirstRow, 0, setup.titleLastRow));
                areas->setPrintTitleRows(true);
            } else {
                areas->setPrintTitleRows(false);
            }
        });
    }

    PageSetup pageSetup() override {
        return session_->call("параметри сторінки", [&] {
            Reference<beans::XPropertySet> style = pageStyle();
            PageSetup setup;
            style->getPropertyValue("IsLandscape") >>= setup.landscape;
            sal_Int16 wide = 0, tall = 0;
            style->getPropertyValue("ScaleToPagesX") >>= wide;
            style->getPropertyValue("ScaleToPagesY") >>= tall;
            setup.pagesWide = wide;
            setup.pagesTall = tall;
            Reference<sheet::XPrintAreas> areas(sheet_, UNO_QUERY_THROW);
            // Without repeated rows the two title fields keep the defaults of PageSetup, since the
            // stored address would mean nothing.
            if (areas->getPrintTitleRows()) {
                const table::CellRangeAddress rows = areas->getTitleRows();
                setup.titleFirstRow = rows.StartRow;
                setup.titleLastRow = rows.EndRow;
            }
            return setup;
        });
    }

    CellLook look(int row, int column) override {
        return session_->call("читання аркуша", [&] {
            Reference<beans::XPropertySet> cell(sheet_->getCellByPosition(column, row), UNO_QUERY_THROW);
            CellLook look;
            float weight = 0;
            cell->getPropertyValue("CharWeight") >>= weight;
            // A threshold and not an equality, so weights heavier than bold also count as bold.
            look.bold = weight >= awt::FontWeight::BOLD;
            sal_Int32 colour = 0;
            cell->getPropertyValue("CharColor") >>= colour;
            // Keeps the 24 bits of red, green and blue and drops the top byte of the signed UNO
            // value.
            look.colour = quint32(colour) & 0xFFFFFF;
            table::BorderLine2 line;
            cell->getPropertyValue("TopBorder2") >>= line;
            look.top = lineOf(line);
            cell->getPropertyValue("BottomBorder2") >>= line;
            look.bottom = lineOf(line);
            cell->getPropertyValue("LeftBorder2") >>= line;
            look.left = lineOf(line);
            cell->getPropertyValue("RightBorder2") >>= line;
            look.right = lineOf(line);
            // The cell holds only a key, which has meaning within this document's own table of
            // formats; the code behind it is looked up there.
            sal_Int32 format = 0;
            cell->getPropertyValue("NumberFormat") >>= format;
            Reference<util::XNumberFormatsSupplier> supplier(doc_, UNO_QUERY_THROW);
            Reference<beans::XPropertySet> formatProperties = supplier->getNumberFormats()->getByKey(format);
            OUString code;
            formatProperties->getPropertyValue("FormatString") >>= code;
            look.numberFormat = fromUno(code);
            return look;
        });
    }

    void saveAs(const QString& path) override { storeDocument(*session_, doc_, path); }
    void print() override { printDocument(*session_, doc_); }
    void close() override {
        // The sheet belongs to the document, so its reference is let go before the document is
        // closed.
        sheet_.clear();
        closeDocument(*session_, doc_);
    }

private:
    // This helper and the ones below talk to the office without a call() of their own. Use them
    // only inside one, as the methods above do, or they run without the time-out and let raw UNO
    // exceptions out.
    sal_Int32 sheetLastColumn() {
        // A sheet is itself a range over its full extent, so its address gives the last column
        // that exists, used or not.
        Reference<sheet::XCellRangeAddressable> address(sheet_, UNO_QUERY_THROW);
        return address->getRangeAddress().EndColumn;
    }

    // The address structures name their sheet by number, which is why copying rows and setting
    // title rows need it.
    sal_Int16 sheetNumber() {
        Reference<sheet::XCellRangeAddressable> address(sheet_, UNO_QUERY_THROW);
        return address->getRangeAddress().Sheet;
    }

    // The key of a format code in the office's English notation, added when new.
    sal_Int32 formatKey(const OUString& code) {
        Reference<util::XNumberFormatsSupplier> supplier(doc_, UNO_QUERY_THROW);
        Reference<util::XNumberFormats> formats = supplier->getNumberFormats();
        const lang::Locale locale("en", "US", "");
        // A negative key means the document does not know the code yet. Asking first lets repeated
        // calls share one entry.
        sal_Int32 key = formats->queryKey(code, locale, false);
        if (key < 0)
            key = formats->addNew(code, locale);
        return key;
    }

    Reference<table::XCellRange> rangeOf(const CellRange& r) {
        return sheet_->getCellRangeByPosition(r.firstColumn, r.firstRow, r.lastColumn, r.lastRow);
    }

    // Finds the style through the name the sheet carries. A page style can be shared, so a change
    // made through it also shows on other sheets that use the same one.
    Reference<beans::XPropertySet> pageStyle() {
        Reference<beans::XPropertySet> sheet(sheet_, UNO_QUERY_THROW);
        OUString name;
        sheet->getPropertyValue("PageStyle") >>= name;
        Reference<style::XStyleFamiliesSupplier> families(doc_, UNO_QUERY_THROW);
        Reference<container::XNameAccess> pages(families->getStyleFamilies()->getByName("PageStyles"), UNO_QUERY_THROW);
        return Reference<beans::XPropertySet>(pages->getByName(name), UNO_QUERY_THROW);
    }

    // Members are destroyed in reverse order, so the sheet and document references are dropped
    // while this object still holds the session.
    std::shared_ptr<LibreOffice::Session> session_;
    Reference<lang::XComponent> doc_;
    Reference<sheet::XSpreadsheet> sheet_;
};

} // namespace

std::unique_ptr<FormattedSheet> makeCalcDocument(std::shared_ptr<LibreOffice::Session> session,
                                                 Reference<lang::XComponent> doc) {
    // Must come before the moves below, which leave session and doc empty. When the document is of
    // another kind this throws and no object is built.
    requireService(*session, doc, "com.sun.star.sheet.SpreadsheetDocument", "файл не є електронною таблицею");
    return std::make_unique<UnoCalcDocument>(std::move(session), std::move(doc));
}

} // namespace office
