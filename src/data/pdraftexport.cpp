/*
 * Turns payment orders into the bytes of a text or DBF export file and puts such bytes on disk.
 * Both formats fill templates: fillPlaceholders finds the names listed in exportPlaceholders, and
 * formatExportValue renders the matching order column under an ExportValueRules taken from the
 * settings. The text export encodes the pieces itself, while the DBF export builds typed values
 * and leaves encoding to the writer. Problems found on the way end in refuse, which throws, so no
 * partial result is returned. writeExportFile then saves the bytes and has the orders marked
 * between writing a temporary file and giving it its final name.
 */
#include "data/pdraftexport.h"

#include "data/modulesettings.h"
#include "platform/dbf/dbfwriter.h"
#include "platform/text/cp1251.h"
#include "platform/text/cp866.h"
#include "platform/text/formatdatetime.h"
#include "platform/text/formatfloat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <stdexcept>

namespace data {

namespace {

// Must stay identical to the P_DDATE entry of exportPlaceholders(); dbfValue compares a date
// field's whole template with it.
const QString DatePlaceholder = QStringLiteral("_ДорученняДата(D)_");

QString emptyTemplate()
{
    return QStringLiteral("Шаблон експорту порожній: задайте його в настройках програми.");
}

QString orderName(const ExportOrder& order)
{
    return QStringLiteral("доручення № %1").arg(order.value(QStringLiteral("P_NUMBER")).toString());
}

// The message travels as UTF-8 in a std::runtime_error. Being noreturn, it may end a function or a
// catch block that would otherwise owe a return value.
[[noreturn]] void refuse(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

// The value's text as a list shows it.
QString ownText(const db::Value& value)
{
    // Null has to be tested before the typed conversions. A timestamp shows only its date; its
    // time of day is dropped.
    if (value.isNull())
        return QString();
    if (value.isDouble())
        return text::floatToStr(value.toDouble());
    if (value.isTimestamp())
        return text::dateToStr(value.toDate());
    return value.toString();
}

// On failure the encoder leaves the position of the offending character in bad, and the message
// quotes that character along with the code page and the order.
QByteArray encoded(const QString& value, bool dos, const ExportOrder& order)
{
    qsizetype bad = -1;
    const std::optional<QByteArray> bytes = dos ? text::encodeCp866(value, &bad) : text::encodeCp1251(value, &bad);
    if (!bytes)
        refuse(QStringLiteral("Символу «%1» немає в кодовій сторінці %2 (%3).")
                   .arg(value.at(bad))
                   .arg(dos ? 866 : 1251)
                   .arg(orderName(order)));
    return *bytes;
}

// The text with every placeholder replaced by its value, in one pass: what a value brings in is
// never read again. Literal parts and values go to their own sinks.
template <typename Literal, typename Value>
void fillPlaceholders(const QString& text, Literal&& literal, Value&& value)
{
    // Everything before done has been handed to a sink; at is the underscore being tried.
    qsizetype done = 0;
    for (qsizetype at = text.indexOf(u'_'); at >= 0; at = text.indexOf(u'_', at)) {
        const ExportPlaceholder* found = nullptr;
        // Each placeholder begins and ends with an underscore and has none inside, so none is the
        // beginning of another and the table order does not matter: the closing underscore tells
        // "Строка4_" from "Строка4ВАТ_".
        for (const ExportPlaceholder& p : exportPlaceholders())
            if (QStringView(text).mid(at).startsWith(QString::fromUtf8(p.text))) {
                found = &p;
                break;
            }
        if (!found) {
            // An underscore that opens no placeholder stays part of the pending literal. Moving on
            // by one character lets "__ФірмаМФО_" still match at its second underscore, with the
            // first kept as text.
            ++at;
            continue;
        }
        literal(text.mid(done, at - done));
        value(QString::fromLatin1(found->column));
        // The length is taken after decoding, because the UTF-8 byte count of a Cyrillic name is
        // larger. The closing underscore is consumed as well, so it cannot also open the next
        // placeholder: in "_ФірмаМФО_ФірмаБанк_" only the first name is replaced.
        at += QString::fromUtf8(found->text).size();
        done = at;
    }
    // The tail after the last placeholder, or the whole text when there was none.
    literal(text.mid(done));
}

// Used for DBF fields, where literals and values may share one string since the writer applies a
// single code page to the record.
QString filledText(const QString& text, const ExportOrder& order, const ExportValueRules& rules)
{
    QString out;
    fillPlaceholders(
        text, [&](const QString& part) { out += part; },
        [&](const QString& column) { out += formatExportValue(rules, column, order.value(column)); });
    return out;
}

dbf::FieldDef fieldOf(const DbfExportField& row)
{
    dbf::FieldDef field;
    field.name = row.name.trimmed();
    if (row.type == QLatin1String("C")) {
        field.type = dbf::FieldType::Character;
        field.width = row.size;
    } else if (row.type == QLatin1String("D")) {
        field.type = dbf::FieldType::Date;
        field.width = 8;
    } else {
        // Reached by type N only, as exportDbfFile lets no type through but C, D and N.
        field.type = dbf::FieldType::Numeric;
        // Sizes 0 and 2 are the integer and the currency kinds; any other a floating-point number.
        field.width = row.size == 0 || row.size == 2 ? 15 : 20;
        field.decimals = row.size == 0 ? 0 : row.size == 2 ? 2 : 4;
    }
    return field;
}

// Reads back a date that formatExportValue wrote, by turning the export format into a Qt pattern:
// "dd/mm/yy" with the separator "." becomes "dd.MM.yy", because Qt spells the month with a capital
// M. Gives an invalid date when the text does not fit.
QDate dateInExportFormat(const QString& textValue, const ExportValueRules& rules)
{
    QString pattern;
    const QString format = rules.dateFormat.toLower();
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'/')
            pattern += rules.dateSeparator;
        else if (c == u'm')
            pattern += u'M';
        else
            pattern += c;
    }
    QDate date = QDate::fromString(textValue.trimmed(), pattern);
    // Qt places two-digit years in the 1900s, so the window is shifted here: 24 is read as 1924
    // and becomes 2024, while 50 stays 1950. A four-digit pattern is left as read.
    if (date.isValid() && !pattern.contains(QStringLiteral("yyyy")) && date.year() < 1950)
        date = date.addYears(100);
    return date;
}

db::Value dbfValue(const dbf::FieldDef& field, const DbfExportField& row, const ExportOrder& order,
                   const ExportValueRules& rules)
{
    // Trimmed only for comparing with a lone placeholder; the filling below uses row.value itself,
    // so a character field keeps its spaces.
    const QString templateText = row.value.trimmed();
    const auto unreadable = [&](const QString& filled, const char* what) {
        refuse(QStringLiteral("Поле «%1» (%2): «%3» не є %4.").arg(field.name, orderName(order), filled,
                                                                   QString::fromUtf8(what)));
    };
    if (field.type == dbf::FieldType::Date) {
        // A lone date placeholder passes the stored date on directly, so it does not depend on the
        // export format being readable back.
        if (templateText == DatePlaceholder)
            return order.value(QStringLiteral("P_DDATE"));
        const QString filled = filledText(row.value, order, rules);
        // A blank result is stored as a null value, not refused as an unreadable date.
        if (filled.trimmed().isEmpty())
            return db::Value();
        const QDate date = dateInExportFormat(filled, rules);
        if (!date.isValid())
            unreadable(filled, "датою");
        return db::Value(date);
    }
    if (field.type == dbf::FieldType::Numeric) {
        // A field made of just one amount placeholder gets the stored value, bypassing
        // formatExportValue and with it the multiplier and the separator. Any surrounding text,
        // even a digit, sends the field through the text route below.
        for (const char* amount : {"P_TOTAL", "P_VAT_VAL"})
            for (const ExportPlaceholder& p : exportPlaceholders())
                if (qstrcmp(p.column, amount) == 0 && templateText == QString::fromUtf8(p.text))
                    return order.value(QString::fromLatin1(amount));
        QString filled = filledText(row.value, order, rules).trimmed();
        if (filled.isEmpty())
            return db::Value();
        QString number = filled;
        number.replace(rules.decimalSeparator, u'.');
        bool ok = false;
        const double value = number.toDouble(&ok);
        if (!ok)
            unreadable(filled, "числом");
        return db::Value(value);
    }
    // Cut to the column width. Both code pages use one byte a character, so counting characters is
    // enough.
    return db::Value(filledText(row.value, order, rules).left(field.width));
}

} // namespace

// The array size must match the number of rows: an entry without a text would decode to an empty
// string, match at any underscore and keep fillPlaceholders from advancing. The texts are also
// what users' templates contain, so changing one makes the templates that use it print it
// literally.
const std::array<ExportPlaceholder, 28>& exportPlaceholders()
{
    static const std::array<ExportPlaceholder, 28> table{{
        {"_ФірмаПовнаНазва_", "P_F_LNAME"},
        {"_ФірмаЄДРПОУ_", "P_F_B_CODE"},
        {"_ФірмаРахунок_", "P_F_ACCOUNT"},
        {"_ФірмаБанк_", "P_F_BANK"},
        {"_ФірмаМФО_", "P_F_MFO"},
        {"_ДорученняДата(D)_", "P_DDATE"},
        {"_ДорученняНомер_", "P_NUMBER"},
        {"_ДорученняСума(#)_", "P_TOTAL"},
        {"_ДорученняДатаСловами_", "P_DATE_WRD"},
        {"_ДорученняСумаСловами_", "P_TOTAL_WRD"},
        {"_ДорученняПризначенняСтрока1_", "P_USAGE1"},
        {"_ДорученняПризначенняСтрока2_", "P_USAGE2"},
        {"_ДорученняПризначенняСтрока3_", "P_USAGE3"},
        {"_ДорученняПризначенняСтрока4_", "P_USAGE4"},
        {"_ДорученняПризначенняСтрока4ВАТ_", "P_USAGE5VAT"},
        {"_ДорученняПризначенняПовністю_", "P_USAGEALL"},
        {"_ДорученняСумаВАТ(#)_", "P_VAT_VAL"},
        {"_ДорученняНаявністьВАТ(L)_", "P_VAT_IS"},
        {"_ДорученняБюджетнийПлатіж(L)_", "P_BUDGET"},
        {"_ДорученняПримітки_", "P_NOTES"},
        {"_ДорученняКористувач_", "P_USERNAME"},
        {"_НашаФірмаПовнаНазва_", "P_MF_LNAME"},
        {"_НашаФірмаЄДРПОУ_", "P_MF_CODE"},
        {"_НашаФірмаРахунок_", "P_MF_ACCOUNT"},
        {"_НашаФірмаВнутрішнійРахунок_", "P_MF_ACCOUNT2"},
        {"_НашаФірмаВалютаРахунку_", "P_MF_CURRENCY"},
        {"_НашаФірмаБанк_", "P_MF_BANK"},
        {"_НашаФірмаМФО_", "P_MF_MFO"},
    }};
    return table;
}

ExportValueRules ExportValueRules::of(const ModuleSettings& settings)
{
    ExportValueRules rules;
    rules.sumMultiplier = settings.ExportSumConvert;
    rules.decimalSeparator = settings.ExportDecimalSeparator;
    rules.trueText = settings.ExportTrueText;
    rules.falseText = settings.ExportFalseText;
    rules.dateFormat = settings.ExportDateFormat;
    rules.dateSeparator = settings.ExportDateSeparator;
    // Only 1 selects the DOS page; any other number means 1251.
    rules.dosCodePage = settings.ExportCodePage == 1;
    return rules;
}

// Amounts, flags and the order date have export rules of their own; any other column is shown as
// ownText gives it.
QString formatExportValue(const ExportValueRules& rules, const QString& column, const db::Value& value)
{
    if (column == QLatin1String("P_TOTAL") || column == QLatin1String("P_VAT_VAL")) {
        if (value.isNull())
            return QString();
        QString textValue;
        QChar separator = u'.';
        // The multiplier picks the form of the amount. For 1234.5, a multiplier of 1 gives
        // "1234.50" with two decimals, and 100 gives "123450" with no padding.
        if (rules.sumMultiplier == 1) {
            textValue = QString::number(value.toMoney().toDouble(), 'f', 2);
        } else if (rules.sumMultiplier != 0) {
            textValue = QString::number(value.toDouble() * rules.sumMultiplier, 'g', 15);
        } else {
            // A multiplier of zero means the amount is shown in its own form, which carries the
            // locale's separator instead of the point, so the replacement below must look for that
            // one.
            textValue = ownText(value);
            separator = text::Locale::current().decimalSeparator;
        }
        const qsizetype at = textValue.indexOf(separator);
        if (at >= 0)
            textValue.replace(at, 1, QString(rules.decimalSeparator));
        return textValue;
    }
    // Only a number above zero counts as true. A null flag gives falseText, unlike a null amount
    // or date, which gives an empty text.
    if (column == QLatin1String("P_BUDGET") || column == QLatin1String("P_VAT_IS"))
        return !value.isNull() && value.toInt64() > 0 ? rules.trueText : rules.falseText;
    if (column == QLatin1String("P_DDATE")) {
        if (value.isNull())
            return QString();
        // Works on a copy, so the export separator does not leak into the current locale.
        text::Locale locale = text::Locale::current();
        locale.dateSeparator = rules.dateSeparator;
        return text::formatDateTime(rules.dateFormat, value.toDate(), QTime(0, 0), locale);
    }
    return ownText(value);
}

QByteArray exportTextFile(const QStringList& templateLines, const std::vector<ExportOrder>& orders,
                          const ExportValueRules& rules)
{
    // The last line gets its line break too, so that the next order's copy of the template starts
    // on a new line.
    const QString templateText = templateLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    if (templateLines.join(QString()).trimmed().isEmpty())
        refuse(emptyTemplate());
    QByteArray file;
    // The whole template is repeated for each order; with no orders the result is empty. Literal
    // text is encoded as 1251 whatever the setting, and only the values follow dosCodePage, hence
    // the two sinks.
    for (const ExportOrder& order : orders)
        fillPlaceholders(
            templateText, [&](const QString& part) { file += encoded(part, false, order); },
            [&](const QString& column) {
                file += encoded(formatExportValue(rules, column, order.value(column)), rules.dosCodePage, order);
            });
    return file;
}

QByteArray exportDbfFile(const std::vector<DbfExportField>& layout, const std::vector<ExportOrder>& orders,
                         const ExportValueRules& rules, QDate written)
{
    // fields and rows are filled together and stay parallel, so index i means the same column in
    // both. Layout rows of other types are skipped, and rows points into layout rather than
    // copying it.
    std::vector<dbf::FieldDef> fields;
    std::vector<const DbfExportField*> rows;
    for (const DbfExportField& row : layout)
        if (row.type == QLatin1String("C") || row.type == QLatin1String("D") || row.type == QLatin1String("N")) {
            fields.push_back(fieldOf(row));
            rows.push_back(&row);
        }
    if (fields.empty())
        refuse(emptyTemplate());
    try {
        dbf::DbfWriter writer(fields, rules.dosCodePage ? dbf::CodePage::Cp866 : dbf::CodePage::Cp1251);
        for (const ExportOrder& order : orders) {
            std::vector<db::Value> values;
            for (size_t i = 0; i < fields.size(); ++i)
                values.push_back(dbfValue(fields[i], *rows[i], order, rules));
            // Only the writer's errors need the order's name added; dbfValue runs before this
            // block and names the order in its own refusals. What refuse throws is not a DbfError,
            // so the outer handler does not catch it again.
            try {
                writer.addRecord(values);
            } catch (const dbf::DbfError& e) {
                refuse(e.message() + QStringLiteral(" (") + orderName(order) + u')');
            }
        }
        return writer.toBytes(written);
    } catch (const dbf::DbfError& e) {
        refuse(e.message());
    }
}

} // namespace data

namespace data {

// Returns the path actually used, which may differ from fileName. The order of steps matters: the
// bytes are on disk before markExported runs, and the final name appears only after it succeeds.
QString writeExportFile(const QString& folder, const QString& fileName, const QByteArray& bytes,
                        const std::function<void()>& markExported)
{
    if (!QDir().mkpath(folder))
        refuse(QStringLiteral("Не вдалося створити папку експорту %1.").arg(folder));
    const QDir dir(folder);
    const QFileInfo wanted(dir.filePath(fileName));
    // The suffix is split off so that the counter goes before it: if "a.txt" exists, "a_2.txt" is
    // tried, then "a_3.txt".
    const QString suffix = wanted.suffix().isEmpty() ? QString() : u'.' + wanted.suffix();
    const QString stem = wanted.filePath().left(wanted.filePath().size() - suffix.size());
    QString target = wanted.filePath();
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + QStringLiteral("_%1").arg(n) + suffix;

    // Created in the target folder itself, so the later rename does not have to move data between
    // file systems.
    QTemporaryFile temporary(dir.filePath(QStringLiteral(".export-XXXXXX")));
    // The flush brings a full disk or similar write error to light here, while no order has been
    // marked yet.
    if (!temporary.open() || temporary.write(bytes) != bytes.size() || !temporary.flush())
        refuse(QStringLiteral("Не вдалося записати файл експорту в %1: %2").arg(folder, temporary.errorString()));
    temporary.close();
    markExported(); // a failure here leaves nothing: the temporary file goes with its object
    // QFile::rename does not overwrite, so a file that took the target name since the loop above
    // also ends here.
    if (!QFile::rename(temporary.fileName(), target)) {
        // The orders are already marked by now, so the temporary file is kept and named in the
        // message; removing it would lose their only export.
        temporary.setAutoRemove(false);
        refuse(QStringLiteral("Доручення позначені як експортовані, але файл не вдалося назвати %1; він записаний як %2.")
                   .arg(target, temporary.fileName()));
    }
    temporary.setAutoRemove(false);
    return target;
}

} // namespace data
