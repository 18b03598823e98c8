/*
 * Compares dBase III files made by DbfWriter with bytes put together by hand and checks its
 * refusals. Fields are judged when the writer is constructed and values when a record is added, so
 * the refusal tests wrap those two steps. The CP866 encoder is also tested by itself.
 */
#include "platform/dbf/dbfwriter.h"
#include "platform/text/cp866.h"

#include <gtest/gtest.h>

using namespace dbf;

namespace {

// Takes ints because codes above 127, such as 0xF4, would be refused as a narrowing in a list of
// signed chars.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int v : values)
        result += char(v);
    return result;
}

QByteArray zeros(int count)
{
    return QByteArray(count, '\0');
}

// A field descriptor as dBase III lays it out: the name in 11 bytes, the type, 4 unused bytes,
// width, decimals and 14 unused bytes.
QByteArray descriptor(const char* name, char type, int width, int decimals)
{
    // The name may have at most 11 bytes; "NUM" is followed by 8 zeros. In all 11 + 1 + 4 + 1 + 1
    // + 14 = 32 bytes.
    QByteArray d(name);
    d += zeros(11 - d.size());
    d += type;
    d += zeros(4);
    d += char(width);
    d += char(decimals);
    d += zeros(14);
    return d;
}

// The lower-case "suma" is there to show that the writer puts names into the file in capitals.
std::vector<FieldDef> orderFields()
{
    return {{QStringLiteral("NUM"), FieldType::Character, 5, 0},
            {QStringLiteral("suma"), FieldType::Numeric, 10, 2},
            {QStringLiteral("DATA"), FieldType::Date, 8, 0},
            {QStringLiteral("NAZVA"), FieldType::Character, 12, 0}};
}

} // namespace

TEST(DbfWriter, WritesDbaseThreeByteForByte)
{
    DbfWriter writer(orderFields(), CodePage::Cp866);
    writer.addRecord({QStringLiteral("12"), 1500.5, QDate(2026, 12, 22), QStringLiteral("Їжак Ґава і")});
    writer.addRecord({db::Value(), 2.345, db::Value(), QStringLiteral("Є є №")});

    // The year is stored less 1900, hence 126. The header has 32 bytes, four descriptors of 32 and
    // an end byte: 161. A record has the deletion mark and 5 + 10 + 8 + 12 bytes: 36. Numbers go
    // low byte first.
    QByteArray expected;
    // Header: dBase III, updated 2026-12-22, 2 records, 161 bytes of header, 36 bytes a record,
    // CP866 in the language byte.
    expected += bytes({0x03, 126, 12, 22, 2, 0, 0, 0, 161, 0, 36, 0});
    // 12 + 17 bytes bring the language byte to offset 29, and two zeros after it complete the 32.
    expected += zeros(17);
    expected += bytes({0x26, 0, 0});
    expected += descriptor("NUM", 'C', 5, 0);
    expected += descriptor("SUMA", 'N', 10, 2);
    expected += descriptor("DATA", 'D', 8, 0);
    expected += descriptor("NAZVA", 'C', 12, 0);
    // Ends the list of field descriptors.
    expected += bytes({0x0D});
    // Record 1: not deleted, "12   ", "   1500.50", 20261222, "Їжак Ґава і" with Ґ as Г and і as i.
    expected += QByteArray(" 12   ") + QByteArray("   1500.50") + QByteArray("20261222");
    // Eleven characters and one blank to fill the width of 12.
    expected += bytes({0xF4, 0xA6, 0xA0, 0xAA, ' ', 0x83, 0xA0, 0xA2, 0xA0, ' ', 'i', ' '});
    // Record 2: blanks for NULL, 2.345 rounded half to even, "Є є №".
    expected += QByteArray("      ") + QByteArray("      2.34") + QByteArray("        ");
    expected += bytes({0xF2, ' ', 0xF3, ' ', 0xFC, ' ', ' ', ' ', ' ', ' ', ' ', ' '});
    // The end-of-file mark after the last record.
    expected += bytes({0x1A});

    // The date is passed in, so the header does not depend on the day of the run. Hex text makes a
    // mismatch readable.
    EXPECT_EQ(writer.toBytes(QDate(2026, 12, 22)).toHex(' '), expected.toHex(' '));
}

TEST(DbfWriter, CodePageByteAndCyrillicOfWindows1251)
{
    DbfWriter writer({{QStringLiteral("NAZVA"), FieldType::Character, 4, 0}}, CodePage::Cp1251);
    writer.addRecord({QStringLiteral("Ґіє")});
    const QByteArray file = writer.toBytes(QDate(2027, 1, 2));
    EXPECT_EQ(quint8(file.at(29)), 0xC9);
    EXPECT_EQ(file.mid(1, 3), bytes({127, 1, 2}));
    // With one field the first record starts at 32 + 32 + 1: the deletion mark, three letters and
    // a blank. Here Ґ and і keep codes of their own, unlike in CP866.
    EXPECT_EQ(file.mid(32 + 32 + 1, 5), bytes({' ', 0xA5, 0xB3, 0xBA, ' '}));
}

TEST(DbfWriter, RefusesWhatItCannotWriteNamingTheFieldAndRecord)
{
    struct FieldCase {
        FieldDef field;
        const char* named;
    };
    // In order: a name of 11 characters, a name in Cyrillic, a width of 3 that two decimals and
    // the point use up, a date not 8 wide, and a width too large for its single byte.
    const FieldCase fields[] = {
        {{QStringLiteral("PAYER_NAME1"), FieldType::Character, 10, 0}, "PAYER_NAME1"},
        {{QStringLiteral("НАЗВА"), FieldType::Character, 10, 0}, "НАЗВА"},
        {{QStringLiteral("SUMA"), FieldType::Numeric, 3, 2}, "SUMA"},
        {{QStringLiteral("DATA"), FieldType::Date, 10, 0}, "DATA"},
        {{QStringLiteral("TEXT"), FieldType::Character, 300, 0}, "TEXT"},
    };
    for (const FieldCase& c : fields) {
        try {
            DbfWriter writer({c.field}, CodePage::Cp866);
            ADD_FAILURE() << c.named;
        } catch (const DbfError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.named))) << e.message().toStdString();
        }
    }

    struct ValueCase {
        int field;
        db::Value value;
        const char* why;
    };
    // In order: 6 characters for a width of 5, a letter CP866 lacks, text that is not a number,
    // 123456789.00 with its 12 characters for a width of 10, and a date given as text.
    const ValueCase values[] = {
        {0, QStringLiteral("123456"), "довший"},
        {3, QStringLiteral("Ω"), "Ω"},
        {1, QStringLiteral("12,50"), "не є числом"},
        {1, 123456789.0, "не вміщується"},
        {2, QStringLiteral("22.12.2026"), "не є датою"},
    };
    for (const ValueCase& c : values) {
        // A good record goes in first, so the refused one is number 2 and the count must stay at
        // 1.
        DbfWriter writer(orderFields(), CodePage::Cp866);
        writer.addRecord({QStringLiteral("1"), 1.0, QDate(2026, 1, 1), QStringLiteral("a")});
        std::vector<db::Value> record{QStringLiteral("2"), 2.0, QDate(2026, 1, 2), QStringLiteral("b")};
        record[size_t(c.field)] = c.value;
        try {
            writer.addRecord(record);
            ADD_FAILURE() << c.why;
        } catch (const DbfError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("запису 2"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(orderFields()[size_t(c.field)].name)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.why))) << e.message().toStdString();
        }
        EXPECT_EQ(writer.recordCount(), 1) << "a refused record is not kept";
    }
}

TEST(Cp866, UkrainianLettersAndRefusals)
{
    // The small letters lie in two blocks: п is 0xAF and р, the next one, 0xE0.
    EXPECT_EQ(text::encodeCp866(u"АЯаПпрЯя Ёё"), bytes({0x80, 0x9F, 0xA0, 0x8F, 0xAF, 0xE0, 0x9F, 0xEF, ' ', 0xF0, 0xF1}));
    // І and і become the Latin letters, Ґ and ґ become Г and г.
    EXPECT_EQ(text::encodeCp866(u"ЄєЇїІіҐґ"), bytes({0xF2, 0xF3, 0xF4, 0xF5, 'I', 'i', 0x83, 0xA3}));
    qsizetype bad = -1;
    EXPECT_FALSE(text::encodeCp866(u"ab€c", &bad));
    // The position counts from zero; -1 would show that it was not set.
    EXPECT_EQ(bad, 2);
}
