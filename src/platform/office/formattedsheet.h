#pragma once

#include "platform/office/office.h"

#include <memory>
#include <optional>

// A spreadsheet made by the program rather than filled from a template: the sheet's name, fonts,
// borders, number formats, column widths and page set-up, each set on a range in one call, and
// read back cell by cell.
namespace office {

enum class Line { None, Continuous, Dotted };

struct CellLook {
    bool bold = false;
    quint32 colour = 0; // the font's, 0xRRGGBB
    Line top = Line::None, bottom = Line::None, left = Line::None, right = Line::None;
    QString numberFormat; // the format code, as the file keeps it
};

struct PageSetup {
    bool landscape = false;
    int pagesWide = 0; // 0: not fitted
    int pagesTall = 0;
    int titleFirstRow = -1; // rows repeated at the top of every page; -1: none
    int titleLastRow = -1;
};

class FormattedSheet : public CalcDocument {
public:
    virtual QString sheetName() = 0;
    // A name the office refuses (too long, a character it bars) is an OfficeError.
    virtual void setSheetName(const QString& name) = 0;
    virtual void setFont(const CellRange& range, bool bold, quint32 colour) = 0;
    // The range's outer edges, the lines between its rows and those between its columns; none
    // given keeps what is there.
    virtual void setBorders(const CellRange& range, std::optional<Line> edges, std::optional<Line> insideHorizontal,
                            std::optional<Line> insideVertical) = 0;
    virtual void setNumberFormat(const CellRange& range, const QString& code) = 0;
    // The columns widened (or narrowed) to fit their contents.
    virtual void fitColumns(int firstColumn, int lastColumn) = 0;
    // In 1/100 mm.
    virtual int columnWidth(int column) = 0;
    virtual void setPageSetup(const PageSetup& setup) = 0;
    virtual PageSetup pageSetup() = 0;
    virtual CellLook look(int row, int column) = 0;
};

// An office that makes new workbooks and opens them for their looks.
class SheetOffice {
public:
    virtual ~SheetOffice() = default;
    // A new workbook with one empty sheet, hidden.
    virtual std::unique_ptr<FormattedSheet> newSheet() = 0;
    virtual std::unique_ptr<FormattedSheet> openSheet(const QString& path) = 0;
    virtual void shutdown() = 0;
};

} // namespace office
