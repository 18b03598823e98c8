#pragma once

#include "platform/db/value.h"

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace data {

struct ModuleSettings;

// A placeholder of the bank-client export and the payment-order column it stands for.
struct ExportPlaceholder {
    const char* text;
    const char* column;
};

// The 28 placeholders, in the order the settings dialog lists them.
const std::array<ExportPlaceholder, 28>& exportPlaceholders();

// What the export settings say of a value's text.
struct ExportValueRules {
    double sumMultiplier = 1;  // 1: two decimals; 0: the amount as it stands; else the amount times it
    QChar decimalSeparator = u'.';
    QString trueText = QStringLiteral("Y");
    QString falseText = QStringLiteral("N");
    QString dateFormat = QStringLiteral("dd/mm/yyyy"); // "/" is the date separator below
    QChar dateSeparator = u'.';
    bool dosCodePage = false; // values in code page 866, else 1251

    static ExportValueRules of(const ModuleSettings& settings);
};

// One payment order: its columns by name.
using ExportOrder = QHash<QString, db::Value>;

// The export text of one column of an order (before its code page).
QString formatExportValue(const ExportValueRules& rules, const QString& column, const db::Value& value);

// The text file: the template (every line ending CR LF) once per order, each placeholder replaced
// by its value in one pass over the template, so a value that holds a placeholder's text is
// written as it stands. The template's own text is in code page 1251, the values in the export's
// code page. Throws std::runtime_error, naming the character and the order, for a text the code
// page lacks.
QByteArray exportTextFile(const QStringList& templateLines, const std::vector<ExportOrder>& orders,
                          const ExportValueRules& rules);

// A field of the dBase layout, as the settings dialog keeps it.
struct DbfExportField {
    QString name;
    QString type; // "C", "D" or "N"; any other defines no field
    int size = 0;
    QString value; // a text with placeholders
};

// The dBase file: one record per order. A text field takes its filled text, cut to its width; a
// date field whose text is the date placeholder alone takes the order's date, an N field whose
// text is one amount placeholder alone the amount itself; any other text of a date or number
// field is read in the export's date format and decimal separator. A text that reads as none, a
// character the code page lacks or a field dBase III cannot hold stops the export (std::runtime_error
// naming the field and the order) before anything is written. Nothing to define: an empty result.
QByteArray exportDbfFile(const std::vector<DbfExportField>& layout, const std::vector<ExportOrder>& orders,
                         const ExportValueRules& rules, QDate written);

} // namespace data

namespace data {

// Writes an export file under the name the mask gives at this moment, in the folder (made when
// missing), never over a file that is there ("_2", "_3" … before the extension). The bytes go to
// a temporary file first; markExported (the counters' write) runs next, and only when it succeeds
// does the file take its name: a failure of the counters leaves no file. Returns the file's path;
// throws std::runtime_error with the message for the user.
QString writeExportFile(const QString& folder, const QString& fileName, const QByteArray& bytes,
                        const std::function<void()>& markExported);

} // namespace data
