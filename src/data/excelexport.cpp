/*
 * Copies a dataset into a workbook through an office process and puts the finished file in its
 * place on disk. ExportToExcel settles the path, lets writeExportWorkbook build the workbook under
 * a work name, renames that file to the target and opens it. writeExportWorkbook lays out the page
 * and header and leaves the records to FillSheetFromDataSet, which sends them in blocks. The
 * office comes from a factory kept in one static, which setSheetOfficeFactory can replace for
 * later exports.
 */
#include "data/excelexport.h"

#include "common/operationprogress.h"
#include "data/dbdatamodule.h"
#include "data/documentsfolder.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/office/libreoffice.h"
#include "platform/os/desktopopen.h"
#include "platform/text/locale.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cstdio>

namespace data {

namespace {

// The header's font colour: blue.
constexpr quint32 kHeaderColour = 0x0000FF;
// Records a write into the office: each call crosses to its process, so blocks are large.
constexpr int kExportBlockRows = 500;

// Returned by reference so that setSheetOfficeFactory can swap the stored factory itself.
SheetOfficeFactory& officeFactory()
{
    static SheetOfficeFactory factory = [] { return std::make_unique<office::LibreOffice>(); };
    return factory;
}

// The dataset's controls disabled and its record kept while it is walked.
class DataSetWalk {
public:
    // The bookmark is taken before the walk moves the dataset off its current record.
    explicit DataSetWalk(dataset::DataSet& dataSet) : m_dataSet(dataSet), m_bookmark(dataSet.getBookmark())
    {
        m_dataSet.disableControls();
    }
    // Runs on an exception as well, so a failed write still restores the record and enables the
    // controls again. The controls come back last, after the move.
    ~DataSetWalk()
    {
        if (m_dataSet.bookmarkValid(m_bookmark))
            m_dataSet.gotoBookmark(m_bookmark);
        m_dataSet.enableControls();
    }

private:
    dataset::DataSet& m_dataSet;
    dataset::Bookmark m_bookmark;
};

QStringList allFieldNames(const dataset::DataSet& dataSet)
{
    QStringList names;
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        names << dataSet.field(i).fieldName();
    return names;
}

// Tries base.xls, then "base (2).xls", "base (3).xls" and so on until a name is free.
QString uniqueFileIn(const QDir& folder, const QString& base)
{
    QString path = folder.filePath(base + QStringLiteral(".xls"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1 (%2).xls").arg(base).arg(n));
    return path;
}

} // namespace

QString MoneyNumberFormat() { return QStringLiteral("#,##0.00"); }

QString MoneyNumberFormatText()
{
    const text::Locale& locale = text::Locale::current();
    return QStringLiteral("#") + locale.thousandSeparator + QStringLiteral("###") + locale.thousandSeparator +
           QStringLiteral("##0") + locale.decimalSeparator + QStringLiteral("00");
}

QString exportSheetName(const QString& title)
{
    static const QRegularExpression barred(QStringLiteral("[:\\\\/?*\\[\\]]"));
    QString name = title;
    name.replace(barred, QStringLiteral("_"));
    name = name.left(31);
    // The trim only tests for a blank name; a name with outer spaces is returned with them.
    return name.trimmed().isEmpty() ? QStringLiteral("Аркуш1") : name;
}

office::Cell exportCell(const dataset::Field& field)
{
    const db::Value value = field.value();
    if (value.isNull())
        return {};
    switch (field.dataType()) {
    case dataset::FieldType::String:
    case dataset::FieldType::Memo: {
        // CR LF stands first in the pattern so that the pair gives one "///" and not two.
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
        QString text = field.asString();
        text.replace(lineBreak, QStringLiteral("///"));
        return text.isEmpty() ? office::Cell{} : office::Cell::ofText(text);
    }
    case dataset::FieldType::Date: return office::Cell::ofDate(value.toDate());
    case dataset::FieldType::DateTime: {
        const db::Timestamp stamp = value.toTimestamp();
        // The time goes in as a fraction of a day: 18:00 is 64800000 ms, which gives 0.75.
        return office::Cell::ofDateTime(stamp.date(), stamp.time().msecsSinceStartOfDay() / 86400000.0);
    }
    case dataset::FieldType::Money: return office::Cell::ofNumber(value.toMoney().toDouble());
    default: return office::Cell::ofNumber(value.toDouble());
    }
}

int FillSheetFromDataSet(office::FormattedSheet& Sheet, dataset::DataSet& DataSet, const QStringList& FieldNames,
                         int BlockRows)
{
    const int count = DataSet.recordCount();
    // One step more than there are records, so the total is not 0 for an empty dataset.
    common::OperationProgress progress(count + 1);
    DataSetWalk walk(DataSet);
    // The fields are looked up once and the pointers reused for every record, since they read
    // whichever record is current.
    std::vector<dataset::Field*> fields;
    for (const QString& name : FieldNames)
        fields.push_back(&DataSet.fieldByName(name));
    // At least one row a block: with 0 the size test in the loop would never match, and everything
    // would pile up in memory until the end.
    const int blockRows = std::max(1, BlockRows);
    office::CellBlock block;
    block.reserve(blockRows);
    // Row 0 is the header's. Each flush moves on by the rows it wrote: 1200 records in blocks of
    // 500 start at rows 1, 501 and 1001.
    int firstRow = 1;
    const auto flush = [&] {
        Sheet.write(firstRow, 0, block);
        firstRow += int(block.size());
        block.clear();
    };
    for (DataSet.first(); !DataSet.eof(); DataSet.next()) {
        QVector<office::Cell> row;
        row.reserve(int(fields.size()));
        for (const dataset::Field* field : fields)
            row << exportCell(*field);
        block << row;
        if (block.size() == blockRows)
            flush();
        progress.step();
    }
    // The last, partly filled block: the remaining 200 of those 1200 records.
    if (!block.isEmpty())
        flush();
    if (count > 0 && !fields.empty())
        Sheet.setBorders({1, 0, count + 1, int(fields.size()) - 1}, std::nullopt, office::Line::Dotted, std::nullopt);
    return count;
}

void writeExportWorkbook(office::SheetOffice& office, dataset::DataSet& DataSet, const QString& Title,
                         const QStringList& Captions, const QStringList& FieldNames, const QString& Path)
{
    const QStringList fieldNames = FieldNames.isEmpty() ? allFieldNames(DataSet) : FieldNames;
    QStringList captions = Captions;
    // Captions are matched to fields by position only, so a caller that passes them must keep them
    // in the order of the field names.
    if (captions.isEmpty())
        for (const QString& name : fieldNames)
            captions << DataSet.fieldByName(name).displayLabel();
    const int columns = int(fieldNames.size());
    std::unique_ptr<office::FormattedSheet> sheet = office.newSheet();
    sheet->setPageSetup({true, 1, 1000, 0, 0});
    sheet->setSheetName(exportSheetName(Title));
    // Without columns there is no valid header range, so the sheet is saved with its name and page
    // setup only.
    if (columns > 0) {
        QVector<office::Cell> header;
        for (const QString& caption : captions)
            header << office::Cell::ofText(caption);
        sheet->write(0, 0, {header});
        const office::CellRange headerRange{0, 0, 0, columns - 1};
        sheet->setBorders(headerRange, office::Line::Continuous, office::Line::Continuous, office::Line::Continuous);
        FillSheetFromDataSet(*sheet, DataSet, fieldNames, kExportBlockRows);
        // Fitted after the records are written, so that the widths take them into account and not
        // just the captions.
        sheet->fitColumns(0, columns - 1);
        sheet->setFont(headerRange, true, kHeaderColour);
    }
    sheet->saveAs(Path);
    sheet->close();
}

QString exportFilePath(const TDBDataModule& module, const QString& Title, const QString& FileName)
{
    if (FileName.isEmpty()) {
        const QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                          QStringLiteral("/kvx_pro/exports"));
        folder.mkpath(QStringLiteral("."));
        // exportSheetName also replaces the slashes, so the title cannot lead into another folder:
        // "a/b c" becomes a_b_c.xls.
        return uniqueFileIn(folder, exportSheetName(Title).replace(QLatin1Char(' '), QLatin1Char('_')));
    }
    QString path = FileName;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".xls");
    // Any slash, even in a relative path, means that the caller chose the folder.
    if (!path.contains(QLatin1Char('/')))
        path = documentsFolder(module) + path;
    return path;
}

QString ExportToExcel(TDBDataModule& module, dataset::DataSet* DataSet, const QString& Title,
                      const QStringList& Captions, const QStringList& FieldNames, const QString& FileName)
{
    // A missing or closed dataset gives an empty result without a message.
    if (!DataSet || !DataSet->isActive())
        return {};
    const QString path = exportFilePath(module, Title, FileName);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Written beside the file under a work name and put in its place once whole.
    const QFileInfo target(path);
    // For report.xls this is .~report.part.xls in the same folder, which keeps the rename below
    // within one file system.
    const QString work = target.absolutePath() + QStringLiteral("/.~") + target.completeBaseName() +
                         QStringLiteral(".part.") + target.suffix();
    try {
        std::unique_ptr<office::SheetOffice> office = officeFactory()();
        // Declared after the office, so it is destroyed first: shutdown runs while the object
        // still exists, both on success and when the export throws.
        struct Ending {
            office::SheetOffice& office;
            ~Ending() { office.shutdown(); }
        } ending{*office};
        writeExportWorkbook(*office, *DataSet, Title, Captions, FieldNames, work);
    } catch (const std::exception& e) {
        QFile::remove(work);
        ui::MessageDlg(QStringLiteral("Не вдалося експортувати до Excel: ") + QString::fromUtf8(e.what()), ui::mtError,
                       ui::mbOK);
        return {};
    }
    // On POSIX systems std::rename replaces an existing file in one step, whereas QFile::rename
    // refuses to overwrite.
    if (std::rename(QFile::encodeName(work).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(work);
        ui::MessageDlg(QStringLiteral("Не вдалося записати файл ") + path, ui::mtError, ui::mbOK);
        return {};
    }
    // The export has already succeeded here, so a failure to open is only a warning and the path
    // is still returned.
    QString error;
    if (!os::openWithDesktop(path, error))
        ui::MessageDlg(QStringLiteral("Файл збережено, але не відкрито: ") + path + QStringLiteral("\r\n") + error,
                       ui::mtWarning, ui::mbOK);
    return path;
}

SheetOfficeFactory setSheetOfficeFactory(SheetOfficeFactory factory)
{
    // Hands back the previous factory so that the caller can restore it later.
    return std::exchange(officeFactory(), std::move(factory));
}

} // namespace data
