#pragma once

#include "platform/db/value.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <stdexcept>
#include <vector>

namespace dbf {

// Everything the writer refuses: a field that dBase III cannot describe, a value that does not
// fit its field or its code page. The text names the field (and the record) for the user.
class DbfError : public std::runtime_error {
public:
    explicit DbfError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The code page of the texts, written into the header's language byte as well.
enum class CodePage { Cp866, Cp1251 };

enum class FieldType : char { Character = 'C', Numeric = 'N', Date = 'D' };

struct FieldDef {
    QString name; // at most 10 Latin letters, digits or '_'
    FieldType type = FieldType::Character;
    int width = 1; // a date is always 8 wide
    int decimals = 0;
};

// A dBase III table without memo fields, made whole in memory: each record is checked as it is
// added, so a table that cannot be written fails before any byte reaches a file.
class DbfWriter {
public:
    // Throws DbfError for a field dBase III cannot hold.
    DbfWriter(std::vector<FieldDef> fields, CodePage codePage);

    // One value per field: a text for C (left-aligned, padded with spaces), a number for N
    // (right-aligned, rounded half to even to its decimals), a date for D; NULL is blank.
    // Throws DbfError naming the field and the record when a value does not fit.
    void addRecord(const std::vector<db::Value>& values);
    int recordCount() const { return m_recordCount; }

    // The file: header dated `updated`, field descriptors, the records and the end mark.
    QByteArray toBytes(QDate updated) const;

private:
    QByteArray encodeCell(const FieldDef& field, const db::Value& value, int record) const;

    std::vector<FieldDef> m_fields;
    CodePage m_codePage;
    int m_recordSize = 1; // the deletion flag
    int m_recordCount = 0;
    QByteArray m_records;
};

} // namespace dbf
