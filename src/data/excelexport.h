#pragma once

#include "platform/office/formattedsheet.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDBDataModule;

namespace dataset {
class DataSet;
class Field;
} // namespace dataset

// A dataset handed to the spreadsheet program as a new, formatted workbook: a blue bold header
// row with its borders, the records below it with dotted lines between them, columns fitted,
// landscape pages one page wide with the header repeated, the sheet named by the title.
namespace data {

// The money format as the workbook keeps it (the file's own code, whatever the locale).
QString MoneyNumberFormat();
// The same format in this locale's separators ("# ### ##0,00"), for display.
QString MoneyNumberFormatText();

// A sheet name the spreadsheet takes: the title with ":", "\", "/", "?", "*", "[" and "]" made
// "_", cut to 31 characters; an empty title gives "Аркуш1".
QString exportSheetName(const QString& title);

// A field's value as its cell: a text kept a text, each line break (CR LF, LF or CR) one "///";
// numbers and dates native; an empty value an empty cell.
office::Cell exportCell(const dataset::Field& field);

// Writes every record into the sheet from the second row, one column per field name, BlockRows
// records a call, with dotted lines between the rows; the main progress bar steps once a record
// and is hidden again however it ends. The dataset's current record is kept. Returns the count.
int FillSheetFromDataSet(office::FormattedSheet& Sheet, dataset::DataSet& DataSet, const QStringList& FieldNames,
                         int BlockRows);

// The whole workbook on a new sheet of the office, saved under Path (.xls).
void writeExportWorkbook(office::SheetOffice& office, dataset::DataSet& DataSet, const QString& Title,
                         const QStringList& Captions, const QStringList& FieldNames, const QString& Path);

// Where an export goes: FileName as given (".xls" added when it has no extension); a name without
// a folder in the own firm's documents folder; none, a new file named by the title in the
// program's own folder under the user's cache folder, never one that exists.
QString exportFilePath(const TDBDataModule& module, const QString& Title, const QString& FileName);

// Exports the dataset (Captions and FieldNames empty: every field under its label) and opens
// the saved file in the desktop's program for it. The office runs for this export only and is
// ended however it goes; a failure is told to the user, and a file the user named is either
// written whole or left as it was. Returns the file written, or empty.
QString ExportToExcel(TDBDataModule& module, dataset::DataSet* DataSet, const QString& Title,
                      const QStringList& Captions, const QStringList& FieldNames, const QString& FileName);

// The office exports are made with; tests put their own.
using SheetOfficeFactory = std::function<std::unique_ptr<office::SheetOffice>()>;
SheetOfficeFactory setSheetOfficeFactory(SheetOfficeFactory factory);

} // namespace data
