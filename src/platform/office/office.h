#pragma once

#include <QDate>
#include <QString>
#include <QVector>

#include <memory>
#include <stdexcept>

// Word-processor and spreadsheet documents as the printing code needs them. The real office is
// LibreOffice (LibreOffice in libreoffice.h); tests put an in-memory office in its place.
namespace office {

// Anything the office could not do: it did not start, died, hung past its time-out, or refused a
// call. The message says what, for the user's log.
class OfficeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class WriterDocument {
public:
    virtual ~WriterDocument() = default;
    // The whole main text, tables included (headers, footers and text frames are not).
    virtual QString text() = 0;
    // Every occurrence of what in the main text becomes with; letter case is ignored (Cyrillic
    // too), and wholeWord matches only what stands as a word of its own. Returns how many.
    virtual int replaceAll(const QString& what, const QString& with, bool wholeWord) = 0;
    virtual void updateFields() = 0;
    // Saved in the format its extension names: .doc as Word 97, .odt as the office's own.
    virtual void saveAs(const QString& path) = 0;
    // One copy on the default printer.
    virtual void print() = 0;
    virtual void close() = 0;
};

// A cell's content, as read from a sheet and as written back.
struct Cell {
    enum Kind { Empty, Text, Number, Date, Formula };
    Kind kind = Empty;
    QString text;      // Text; Formula with its leading "=", in the office's English notation
    double number = 0; // Number; as read, a Formula's numeric result
    QDate date;        // Date, shown in the short date format when written; number then holds
                       // the time of day as a fraction of it (0 for a date alone)

    static Cell ofText(const QString& t) { return {Text, t, 0, {}}; }
    static Cell ofNumber(double n) { return {Number, {}, n, {}}; }
    static Cell ofDate(const QDate& d) { return {Date, {}, 0, d}; }
    static Cell ofDateTime(const QDate& d, double dayFraction) { return {Date, {}, dayFraction, d}; }
    static Cell ofFormula(const QString& f) { return {Formula, f, 0, {}}; }
};

using CellBlock = QVector<QVector<Cell>>; // rows of cells

// Rows and columns count from 0.
struct CellRange {
    int firstRow = 0, firstColumn = 0, lastRow = -1, lastColumn = -1;
    int rows() const { return lastRow - firstRow + 1; }
    int columns() const { return lastColumn - firstColumn + 1; }
    bool isEmpty() const { return rows() <= 0 || columns() <= 0; }
};

// The first sheet of a workbook. Reads and writes go in blocks: a call into the office costs far
// more than the work on a cell.
class CalcDocument {
public:
    virtual ~CalcDocument() = default;
    // From A1 to the last used row and column; empty for an empty sheet.
    virtual CellRange usedRange() = 0;
    virtual CellBlock read(const CellRange& range) = 0;
    // The block's cells from (firstRow, firstColumn) on; formulas stay formulas, a text stays a
    // text even where it looks like a number.
    virtual void write(int firstRow, int firstColumn, const CellBlock& cells) = 0;
    // count copies of the row are inserted above it (content, formats, merged cells, height;
    // relative references follow), so the row itself moves down by count. Ranges that span
    // the insertion grow.
    virtual void insertRowCopies(int row, int count) = 0;
    virtual void deleteRow(int row) = 0;
    // .xls as Excel 97, .ods as the office's own.
    virtual void saveAs(const QString& path) = 0;
    virtual void print() = 0;
    virtual void close() = 0;
};

// One office: documents are opened hidden, their macros never run.
class Office {
public:
    virtual ~Office() = default;
    virtual std::unique_ptr<WriterDocument> openWriter(const QString& path) = 0;
    virtual std::unique_ptr<CalcDocument> openCalc(const QString& path) = 0;
    // Ends the office and everything it has open; it starts again on the next open.
    virtual void shutdown() = 0;
};

} // namespace office
