/*
 * Replaces the office program with documents held in memory. A test registers template contents in
 * writerBodies and sheets; openWriter() and openCalc() hand out a document with a copy of them and
 * a pointer back to the FakeOffice. saveAs() on such a document stores its content in that owner,
 * where it can be checked after the document is gone. The base documents work alone too, and then
 * log their saves in calls.
 */
#pragma once

#include "platform/office/office.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>

#include <memory>

namespace testsupport {

// An office in memory: a word-processor document is its text, a workbook its first sheet as a
// block of cells. It records what the fills ask of it, so tests see the calls as well.
struct FakeWriterDocument : office::WriterDocument {
    QString body;
    QStringList calls;
    QString text() override { calls << "text"; return body; }
    // The flag in the third argument is ignored and case never matters. The matches are counted
    // first, as none may be left after the replacement.
    int replaceAll(const QString& what, const QString& with, bool) override {
        calls << "replace " + what;
        const int count = int(body.count(what, Qt::CaseInsensitive));
        body.replace(what, with, Qt::CaseInsensitive);
        return count;
    }
    void updateFields() override { calls << "fields"; }
    void saveAs(const QString& path) override { calls << "save " + path; }
    void print() override { calls << "print"; }
    void close() override { calls << "close"; }
};

struct FakeCalcDocument : office::CalcDocument {
    office::CellBlock cells;
    QStringList calls;
    // Rows may differ in length, so the widest one sets the last column: rows of 3 and 5 cells
    // give last row 1 and last column 4. An empty sheet gives -1 for both.
    office::CellRange usedRange() override {
        int columns = 0;
        for (const auto& row : cells)
            columns = std::max<int>(columns, row.size());
        return {0, 0, int(cells.size()) - 1, columns - 1};
    }
    office::CellBlock read(const office::CellRange& r) override {
        calls << "read";
        office::CellBlock out;
        // Rows past the end of the sheet are left out, and mid() returns fewer cells for a short
        // row, so the block can be smaller than the range asked for.
        for (int row = r.firstRow; row <= r.lastRow && row < cells.size(); ++row)
            out.append(cells[row].mid(r.firstColumn, r.columns()));
        return out;
    }
    void write(int firstRow, int firstColumn, const office::CellBlock& block) override {
        calls << QStringLiteral("write %1:%2 %3 rows").arg(firstRow).arg(firstColumn).arg(block.size());
        for (int r = 0; r < block.size(); ++r) {
            // Only the width of a row grows here. The row itself must already exist, for example
            // through insertRowCopies().
            auto& row = cells[firstRow + r];
            // A row of 2 cells that receives 3 from column 1 is widened to 1 + 3 = 4 cells.
            if (row.size() < firstColumn + block[r].size())
                row.resize(firstColumn + block[r].size());
            for (int c = 0; c < block[r].size(); ++c)
                row[firstColumn + c] = block[r][c];
        }
    }
    void insertRowCopies(int row, int count) override {
        calls << QStringLiteral("copy %1 x%2").arg(row).arg(count);
        // Adds count copies to the row already there, so a count of 2 leaves three equal rows,
        // starting at the same index.
        for (int i = 0; i < count; ++i)
            cells.insert(row, cells[row]);
    }
    void deleteRow(int row) override {
        calls << QStringLiteral("delete %1").arg(row);
        cells.removeAt(row);
    }
    void saveAs(const QString& path) override { calls << "save " + path; }
    void print() override { calls << "print"; }
    void close() override { calls << "close"; }

    // The cells' texts row by row, "|" between cells, numbers in plain digits.
    QStringList rows() const {
        // A text A, the number 2 and the date 5 March 2024 become "A|2|05.03.2024". Kinds other
        // than Number and Date are shown by their text.
        QStringList out;
        for (const auto& row : cells) {
            QStringList texts;
            for (const office::Cell& c : row)
                texts << (c.kind == office::Cell::Number ? QString::number(c.number)
                          : c.kind == office::Cell::Date ? c.date.toString("dd.MM.yyyy")
                                                          : c.text);
            out << texts.join('|');
        }
        return out;
    }
};

} // namespace testsupport

namespace testsupport {

// Opens the fake documents by path; a path it does not know is a failure of the office.
struct FakeOffice : office::Office {
    // Keyed by the file name without its folder, so a template is found wherever the code under
    // test keeps it. The same holds for sheets.
    QMap<QString, QString> writerBodies;
    QMap<QString, office::CellBlock> sheets;
    QStringList saved;          // the paths saved, with the text or rows they held
    // Keyed by the full path given to saveAs(). Saving twice to one path keeps the last content
    // here, while saved lists the path twice.
    QMap<QString, QString> savedText;
    // When set, opening any document throws OfficeError; documents already open go on working.
    bool dead = false;
    int shutdowns = 0;

    struct Writer : FakeWriterDocument {
        // Not owned: the FakeOffice must outlive the documents it opened, because saveAs() writes
        // into it.
        FakeOffice* owner = nullptr;
        // Takes the place of the base version, so a save shows up in the owner's saved list and
        // not in calls.
        void saveAs(const QString& path) override {
            owner->saved << path;
            owner->savedText[path] = body;
            QFile f(path);
            // Leaves an empty file on disk, so code that looks for the saved file finds one; the
            // content is only in savedText.
            f.open(QIODevice::WriteOnly);
        }
    };
    struct Calc : FakeCalcDocument {
        FakeOffice* owner = nullptr;
        void saveAs(const QString& path) override {
            owner->saved << path;
            // One line per row, in the format of rows().
            owner->savedText[path] = rows().join('\n');
            QFile f(path);
            f.open(QIODevice::WriteOnly);
        }
    };
    std::unique_ptr<office::WriterDocument> openWriter(const QString& path) override {
        if (dead)
            throw office::OfficeError("офісна програма завершилася");
        auto doc = std::make_unique<Writer>();
        doc->owner = this;
        // A name that was not registered gives an empty document and no error; only dead makes
        // opening fail.
        doc->body = writerBodies.value(QFileInfo(path).fileName());
        return doc;
    }
    std::unique_ptr<office::CalcDocument> openCalc(const QString& path) override {
        if (dead)
            throw office::OfficeError("офісна програма завершилася");
        auto doc = std::make_unique<Calc>();
        doc->owner = this;
        // The document gets its own copy, so filling it leaves the registered sheet unchanged for
        // the next opening.
        doc->cells = sheets.value(QFileInfo(path).fileName());
        return doc;
    }
    // Only counted: documents can still be opened afterwards.
    void shutdown() override { ++shutdowns; }
};

} // namespace testsupport
