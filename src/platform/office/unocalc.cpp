#include "platform/office/unosession.h"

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

#include <cstdio>

using namespace com::sun::star;
using com::sun::star::uno::Reference;
using com::sun::star::uno::UNO_QUERY_THROW;

namespace office {

namespace {

// The office counts dates from 30 December 1899.
const QDate kNullDate(1899, 12, 30);

QString numberText(double n) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", n);
    return QString::fromLatin1(buffer);
}

class UnoCalcDocument : public CalcDocument {
public:
    UnoCalcDocument(std::shared_ptr<LibreOffice::Session> session, Reference<lang::XComponent> doc)
        : session_(std::move(session)), doc_(std::move(doc)) {
        session_->call("відкриття аркуша", [&] {
            Reference<sheet::XSpreadsheetDocument> book(doc_, UNO_QUERY_THROW);
            Reference<container::XIndexAccess> sheets(book->getSheets(), UNO_QUERY_THROW);
            sheet_.set(sheets->getByIndex(0), UNO_QUERY_THROW);
        });
    }
    ~UnoCalcDocument() override {
        try {
            close();
        } catch (...) {
        }
    }

    CellRange usedRange() override {
        return session_->call("читання аркуша", [&] {
            Reference<sheet::XSheetCellCursor> cursor = sheet_->createCursor();
            Reference<sheet::XUsedAreaCursor> used(cursor, UNO_QUERY_THROW);
            used->gotoEndOfUsedArea(false);
            Reference<sheet::XCellRangeAddressable> address(cursor, UNO_QUERY_THROW);
            table::CellRangeAddress end = address->getRangeAddress();
            return CellRange{0, 0, end.EndRow, end.EndColumn};
        });
    }

    CellBlock read(const CellRange& r) override {
        if (r.isEmpty())
            return {};
        return session_->call("читання аркуша", [&] {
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
                    if (formula.startsWith('=')) {
                        cell = Cell::ofFormula(formula);
                        value >>= cell.number;
                    } else if (value >>= number) {
                        cell = Cell::ofNumber(number);
                    } else if (!formula.isEmpty()) {
                        OUString text;
                        value >>= text;
                        cell = Cell::ofText(fromUno(text));
                    }
                }
            }
            return block;
        });
    }

    void write(int firstRow, int firstColumn, const CellBlock& cells) override {
        if (cells.isEmpty())
            return;
        int columns = 0;
        for (const auto& row : cells)
            columns = std::max<int>(columns, row.size());
        if (columns == 0)
            return;
        // Typed input: a formula by its "=", a number as English digits, a text behind the
        // apostrophe that keeps it a text.
        uno::Sequence<uno::Sequence<OUString>> input(cells.size());
        auto rows = input.getArray();
        QList<QPair<int, int>> dates;
        for (int row = 0; row < cells.size(); ++row) {
            rows[row].realloc(columns);
            auto out = rows[row].getArray();
            for (int col = 0; col < columns; ++col) {
                const Cell cell = col < cells[row].size() ? cells[row][col] : Cell{};
                QString typed;
                switch (cell.kind) {
                case Cell::Empty: break;
                case Cell::Text: typed = cell.text.isEmpty() ? QString() : QStringLiteral("'") + cell.text; break;
                case Cell::Number: typed = numberText(cell.number); break;
                case Cell::Date:
                    typed = numberText(double(kNullDate.daysTo(cell.date)));
                    dates.append({firstRow + row, firstColumn + col});
                    break;
                case Cell::Formula: typed = cell.text; break;
                }
                out[col] = toUno(typed);
            }
        }
        session_->call("запис на аркуш", [&] {
            Reference<table::XCellRange> range = sheet_->getCellRangeByPosition(
                firstColumn, firstRow, firstColumn + columns - 1, firstRow + cells.size() - 1);
            Reference<sheet::XCellRangeFormula> formulas(range, UNO_QUERY_THROW);
            formulas->setFormulaArray(input);
            if (!dates.isEmpty()) {
                const sal_Int32 format = dateFormat();
                for (const auto& [row, col] : dates) {
                    Reference<beans::XPropertySet> cell(sheet_->getCellByPosition(col, row), UNO_QUERY_THROW);
                    cell->setPropertyValue("NumberFormat", uno::Any(format));
                }
            }
        });
    }

    void insertRowCopies(int row, int count) override {
        if (count <= 0)
            return;
        session_->call("копіювання рядка", [&] {
            Reference<table::XColumnRowRange> sheetRows(sheet_, UNO_QUERY_THROW);
            Reference<table::XTableRows> rows = sheetRows->getRows();
            Reference<beans::XPropertySet> model(rows->getByIndex(row), UNO_QUERY_THROW);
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
            int done = 1;
            while (done < count) {
                const int n = std::min(done, count - done);
                movement->copyRange(table::CellAddress(sheetIndex, 0, row + done),
                                    table::CellRangeAddress(sheetIndex, 0, row, lastColumn, row + n - 1));
                done += n;
            }
            Reference<table::XColumnRowRange> inserted(
                sheet_->getCellRangeByPosition(0, row, 0, row + count - 1), UNO_QUERY_THROW);
            Reference<beans::XPropertySet> insertedRows(inserted->getRows(), UNO_QUERY_THROW);
            insertedRows->setPropertyValue("Height", height);
        });
    }

    void deleteRow(int row) override {
        session_->call("видалення рядка", [&] {
            Reference<table::XColumnRowRange> sheetRows(sheet_, UNO_QUERY_THROW);
            sheetRows->getRows()->removeByIndex(row, 1);
        });
    }

    void saveAs(const QString& path) override { storeDocument(*session_, doc_, path); }
    void print() override { printDocument(*session_, doc_); }
    void close() override {
        sheet_.clear();
        closeDocument(*session_, doc_);
    }

private:
    sal_Int32 sheetLastColumn() {
        Reference<sheet::XCellRangeAddressable> address(sheet_, UNO_QUERY_THROW);
        return address->getRangeAddress().EndColumn;
    }

    sal_Int16 sheetNumber() {
        Reference<sheet::XCellRangeAddressable> address(sheet_, UNO_QUERY_THROW);
        return address->getRangeAddress().Sheet;
    }

    sal_Int32 dateFormat() {
        if (dateFormat_ >= 0)
            return dateFormat_;
        Reference<util::XNumberFormatsSupplier> supplier(doc_, UNO_QUERY_THROW);
        Reference<util::XNumberFormats> formats = supplier->getNumberFormats();
        const lang::Locale locale("en", "US", "");
        const OUString code("DD.MM.YYYY");
        sal_Int32 key = formats->queryKey(code, locale, false);
        if (key < 0)
            key = formats->addNew(code, locale);
        dateFormat_ = key;
        return key;
    }

    std::shared_ptr<LibreOffice::Session> session_;
    Reference<lang::XComponent> doc_;
    Reference<sheet::XSpreadsheet> sheet_;
    sal_Int32 dateFormat_ = -1;
};

} // namespace

std::unique_ptr<CalcDocument> makeCalcDocument(std::shared_ptr<LibreOffice::Session> session,
                                               Reference<lang::XComponent> doc) {
    Reference<lang::XServiceInfo> info(doc, uno::UNO_QUERY);
    if (!info.is() || !info->supportsService("com.sun.star.sheet.SpreadsheetDocument")) {
        closeDocument(*session, doc);
        throw OfficeError("файл не є електронною таблицею");
    }
    return std::make_unique<UnoCalcDocument>(std::move(session), std::move(doc));
}

} // namespace office
