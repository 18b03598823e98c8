/*
 * Saves field definitions, rows and the next auto-increment number to one binary file and loads
 * them back. The values carry no type of their own in the stream: the definitions come first, and
 * both directions choose each value's encoding from them, so writeValue() and readValue() have to
 * stay mirror images. Reading reports a foreign header, an unknown field type, a short stream and
 * leftover bytes with the same error.
 */
#include "platform/dataset/datasetfile.h"

#include "platform/dataset/dataseterror.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace dataset {

namespace {

constexpr quint32 Magic = 0x4B564453;
constexpr quint16 Version = 1;
// Fixed so that a newer Qt does not change how the types are encoded; writer and reader both set
// it.
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_4;
// Far more than any file of ours holds; a damaged count must not allocate the memory it names.
constexpr quint32 MostFields = 10000;

// Accepts the numeric range from Integer to DateTime, so a type numbered outside it would be
// refused on reading.
bool knownType(quint8 type) { return type >= quint8(FieldType::Integer) && type <= quint8(FieldType::DateTime); }

void writeValue(QDataStream& out, FieldType type, const db::Value& value)
{
    out << quint8(value.isNull() ? 1 : 0);
    if (value.isNull())
        return;
    switch (type) {
    case FieldType::Integer:
    case FieldType::AutoInc:
        out << qint64(value.toInt64());
        break;
    case FieldType::Float:
        out << value.toDouble();
        break;
    case FieldType::Money:
        out << qint64(value.toMoney().raw());
        break;
    case FieldType::String:
    case FieldType::Memo:
        out << value.toString();
        break;
    case FieldType::Date:
    case FieldType::DateTime: {
        const db::Timestamp t = value.toTimestamp();
        // Date shares this branch, so its ticks of the day are stored too rather than dropped.
        out << qint64(t.date().toJulianDay()) << qint64(t.ticksOfDay());
        break;
    }
    }
}

// A read past the end does not throw: it yields a zero or empty value and sets the stream's
// status, which readDataSetFile() tests.
db::Value readValue(QDataStream& in, FieldType type)
{
    quint8 isNull = 0;
    in >> isNull;
    if (isNull)
        return {};
    switch (type) {
    case FieldType::Integer:
    case FieldType::AutoInc: {
        qint64 n = 0;
        in >> n;
        return db::Value(std::int64_t(n));
    }
    case FieldType::Float: {
        double d = 0;
        in >> d;
        return db::Value(d);
    }
    case FieldType::Money: {
        qint64 raw = 0;
        in >> raw;
        return db::Value(types::Money::fromRaw(raw));
    }
    case FieldType::String:
    case FieldType::Memo: {
        QString s;
        in >> s;
        return db::Value(s);
    }
    case FieldType::Date:
    case FieldType::DateTime: {
        qint64 day = 0;
        qint64 ticks = 0;
        in >> day >> ticks;
        return db::Value(db::Timestamp(QDate::fromJulianDay(day), ticks));
    }
    }
    return {};
}

[[noreturn]] void damaged(const QString& path)
{
    throw DataSetError(QStringLiteral("Файл %1 пошкоджений або має невідомий формат.").arg(path));
}

} // namespace

void writeDataSetFile(const QString& path, const DataSetContent& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw DataSetError(QStringLiteral("Не вдалося записати файл %1: %2").arg(path, file.errorString()));
    QDataStream out(&file);
    out.setVersion(StreamVersion);
    out << Magic << Version << quint32(content.fields.size());
    for (const FieldDef& def : content.fields)
        out << def.name << quint8(def.type) << qint32(def.size) << def.required;
    out << qint64(content.nextAutoInc) << quint32(content.rows.size());
    // The reader expects exactly one value per field, so a short row is padded with NULLs and
    // surplus values are left out. With three fields and a row of two values, the third goes out
    // as the single byte 1.
    for (const auto& row : content.rows)
        for (size_t i = 0; i < content.fields.size(); ++i)
            writeValue(out, content.fields[i].type, i < row.size() ? row[i] : db::Value());
    // The status is tested first, so a failed write never reaches commit(), the step that replaces
    // the old file.
    if (out.status() != QDataStream::Ok || !file.commit())
        throw DataSetError(QStringLiteral("Не вдалося записати файл %1: %2").arg(path, file.errorString()));
}

DataSetContent readDataSetFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DataSetError(QStringLiteral("Не вдалося прочитати файл %1: %2").arg(path, file.errorString()));
    QDataStream in(&file);
    in.setVersion(StreamVersion);
    quint32 magic = 0;
    quint16 version = 0;
    quint32 fieldCount = 0;
    in >> magic >> version >> fieldCount;
    if (in.status() != QDataStream::Ok || magic != Magic || version != Version || fieldCount > MostFields)
        damaged(path);

    DataSetContent content;
    for (quint32 i = 0; i < fieldCount; ++i) {
        FieldDef def;
        quint8 type = 0;
        qint32 size = 0;
        in >> def.name >> type >> size >> def.required;
        // Tested before the cast below, since the byte read may match no FieldType.
        if (in.status() != QDataStream::Ok || !knownType(type) || def.name.isEmpty())
            damaged(path);
        def.type = FieldType(type);
        def.size = size;
        content.fields.push_back(def);
    }
    qint64 nextAutoInc = 1;
    quint32 rowCount = 0;
    in >> nextAutoInc >> rowCount;
    content.nextAutoInc = nextAutoInc;
    // The status is tested before each row, so a failed read ends the loop instead of adding
    // further rows of blanks.
    for (quint32 r = 0; r < rowCount && in.status() == QDataStream::Ok; ++r) {
        std::vector<db::Value> row;
        row.reserve(content.fields.size());
        for (const FieldDef& def : content.fields)
            row.push_back(readValue(in, def.type));
        content.rows.push_back(std::move(row));
    }
    // Leftover bytes mean that the counts and the contents disagree, which is treated like a file
    // cut short.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        damaged(path);
    return content;
}

} // namespace dataset
