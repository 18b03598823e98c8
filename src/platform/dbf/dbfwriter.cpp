/*
 * Builds a dBase III table in memory and gives it out as bytes. The constructor checks the field
 * definitions and sums the record width; each added record is then encoded cell by cell, padded to
 * the width of its field, and appended to one buffer. Making the file puts a header and the field
 * descriptors, which state those same widths and the record count, in front of that buffer.
 * Readers find a cell by its offset alone, so one cell of a wrong width would shift everything
 * after it.
 */
#include "platform/dbf/dbfwriter.h"

#include "platform/text/cp1251.h"
#include "platform/text/cp866.h"
#include "platform/types/money.h"

#include <QtEndian>
#include <cmath>

namespace dbf {

namespace {

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;
constexpr int kNameSize = 11;

// The language bytes dBase readers know these pages by.
char languageByte(CodePage page)
{
    return page == CodePage::Cp866 ? char(0x26) : char(0xC9);
}

bool isFieldNameChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

void checkField(const FieldDef& field)
{
    // One of the 11 name bytes is kept for the terminating zero.
    if (field.name.isEmpty() || field.name.size() > kNameSize - 1
        || !std::all_of(field.name.begin(), field.name.end(), isFieldNameChar))
        throw DbfError(QStringLiteral("Назва поля «%1» не годиться для dBase: до 10 латинських літер, цифр або «_».")
                           .arg(field.name));
    bool fits = true;
    switch (field.type) {
    case FieldType::Character: fits = field.width >= 1 && field.width <= 254 && field.decimals == 0; break;
    case FieldType::Numeric:
        // The point and one digit before it take two places, so width 6 allows up to 4 decimals,
        // as in 1.2345.
        fits = field.width >= 1 && field.width <= 20 && field.decimals >= 0
            && (field.decimals == 0 || field.decimals <= field.width - 2);
        break;
    case FieldType::Date: fits = field.width == 8 && field.decimals == 0; break;
    }
    if (!fits)
        throw DbfError(QStringLiteral("Поле «%1»: ширина %2 з %3 знаками після коми не годиться для його типу.")
                           .arg(field.name).arg(field.width).arg(field.decimals));
}

QString numberText(double value, int decimals)
{
    // Up to four decimals the text comes from Money, so table figures round by the same rule as
    // amounts; finer ones are left to QString.
    if (decimals <= 4)
        return types::Money::fromDouble(value).toString(decimals, u'.');
    return QString::number(value, 'f', decimals);
}

} // namespace

DbfWriter::DbfWriter(std::vector<FieldDef> fields, CodePage codePage)
    : m_fields(std::move(fields)), m_codePage(codePage)
{
    if (m_fields.empty())
        throw DbfError(QStringLiteral("Таблиця dBase без жодного поля."));
    for (size_t i = 0; i < m_fields.size(); ++i) {
        checkField(m_fields[i]);
        // Names compare without case because toBytes writes them in capitals: "Sum" and "SUM"
        // would end up as the same column.
        for (size_t j = 0; j < i; ++j)
            if (m_fields[j].name.compare(m_fields[i].name, Qt::CaseInsensitive) == 0)
                throw DbfError(QStringLiteral("Поле «%1» задано двічі.").arg(m_fields[i].name));
        // Added to the deletion flag the size starts with: fields 10 and 8 wide give records of 1
        // + 10 + 8 = 19 bytes.
        m_recordSize += m_fields[i].width;
    }
}

QByteArray DbfWriter::encodeCell(const FieldDef& field, const db::Value& value, int record) const
{
    const auto refuse = [&](const QString& why) {
        return DbfError(QStringLiteral("Поле «%1» запису %2: %3").arg(field.name).arg(record).arg(why));
    };
    // Tested before the type, so a field of any type can be left blank.
    if (value.isNull())
        return QByteArray(field.width, ' ');
    switch (field.type) {
    case FieldType::Character: {
        const QString text = value.toString();
        qsizetype bad = -1;
        const std::optional<QByteArray> bytes =
            m_codePage == CodePage::Cp866 ? text::encodeCp866(text, &bad) : text::encodeCp1251(text, &bad);
        if (!bytes)
            throw refuse(QStringLiteral("символу «%1» немає в кодовій сторінці %2.")
                             .arg(text.at(bad)).arg(m_codePage == CodePage::Cp866 ? 866 : 1251));
        // Both pages use one byte per character, so the byte count is also the character count the
        // message speaks of. Padding alone would not shorten a longer text.
        if (bytes->size() > field.width)
            throw refuse(QStringLiteral("текст «%1» довший за %2 символів.").arg(text).arg(field.width));
        return bytes->leftJustified(field.width, ' ');
    }
    case FieldType::Numeric: {
        if (!value.isInteger() && !value.isDouble())
            throw refuse(QStringLiteral("«%1» не є числом.").arg(value.toString()));
        const double number = value.toDouble();
        const QByteArray text = numberText(number, field.decimals).toLatin1();
        // The width has to hold the sign and the point as well: -12.50 needs 6.
        if (!std::isfinite(number) || text.size() > field.width)
            throw refuse(QStringLiteral("число %1 не вміщується в %2 знаків.").arg(QString::fromLatin1(text)).arg(field.width));
        return text.rightJustified(field.width, ' ');
    }
    case FieldType::Date: {
        // An invalid date would format as empty text and break the fixed width. A time of day is
        // dropped without complaint.
        if (!value.isTimestamp() || !value.toDate().isValid())
            throw refuse(QStringLiteral("«%1» не є датою.").arg(value.toString()));
        return value.toDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
    }
    }
    return {};
}

void DbfWriter::addRecord(const std::vector<db::Value>& values)
{
    if (values.size() != m_fields.size())
        throw DbfError(QStringLiteral("Запис %1 має %2 значень на %3 полів.")
                           .arg(m_recordCount + 1).arg(values.size()).arg(m_fields.size()));
    // The leading space marks the record as not deleted. The record is built apart from m_records,
    // so when a cell is refused the table stays as it was and further records can still be added.
    QByteArray record(1, ' ');
    for (size_t i = 0; i < m_fields.size(); ++i)
        record += encodeCell(m_fields[i], values[i], m_recordCount + 1);
    m_records += record;
    ++m_recordCount;
}

QByteArray DbfWriter::toBytes(QDate updated) const
{
    // The extra byte is the mark that ends the descriptors: three fields give 32 + 3 * 32 + 1 =
    // 129.
    const int headerSize = kHeaderSize + kDescriptorSize * int(m_fields.size()) + 1;
    QByteArray bytes(headerSize, '\0');
    char* header = bytes.data();
    header[0] = 0x03; // dBase III, no memo
    // The year is counted from 1900, so 2024 is written as 124.
    header[1] = char(updated.year() - 1900);
    header[2] = char(updated.month());
    header[3] = char(updated.day());
    // The format fixes the byte order, whatever the machine's own is.
    qToLittleEndian<quint32>(quint32(m_recordCount), header + 4);
    qToLittleEndian<quint16>(quint16(headerSize), header + 8);
    qToLittleEndian<quint16>(quint16(m_recordSize), header + 10);
    header[29] = languageByte(m_codePage);
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const FieldDef& field = m_fields[i];
        char* descriptor = header + kHeaderSize + kDescriptorSize * int(i);
        // The bytes after a short name stay zero from the fill above, which is what terminates it.
        const QByteArray name = field.name.toUpper().toLatin1();
        std::copy(name.begin(), name.end(), descriptor);
        descriptor[11] = char(field.type);
        // checkField caps the width at 254, so it fits the single byte.
        descriptor[16] = char(field.width);
        descriptor[17] = char(field.decimals);
    }
    header[headerSize - 1] = 0x0D;
    bytes += m_records;
    bytes += char(0x1A);
    return bytes;
}

} // namespace dbf
