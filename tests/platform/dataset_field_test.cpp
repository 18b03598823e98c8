/*
 * Checks a single dataset field: how its value is shown and edited as text, how values given in
 * another type are converted, what is refused, and what it tells views about itself. The fixture
 * creates a dataset with fields of different types and leaves a freshly appended record pending,
 * because the setters work only while the dataset is being edited. The Ukrainian locale supplies
 * the decimal comma and the date order that the expected texts show.
 */
#include "platform/dataset/dataseterror.h"
#include "platform/dataset/memorydataset.h"
#include "platform/text/locale.h"

#include <gtest/gtest.h>

using dataset::DataSetError;
using dataset::FieldType;
using dataset::MemoryDataSet;
using db::Value;
using types::Money;

namespace {

// One record holding a value of each kind, under the Ukrainian conventions.
class DataSetField : public testing::Test {
protected:
    DataSetField()
    {
        data.setObjectName(QStringLiteral("Fields"));
        data.addFieldDef(QStringLiteral("I"), FieldType::Integer);
        data.addFieldDef(QStringLiteral("F"), FieldType::Float);
        data.addFieldDef(QStringLiteral("M"), FieldType::Money);
        data.addFieldDef(QStringLiteral("S"), FieldType::String, 5);
        data.addFieldDef(QStringLiteral("D"), FieldType::Date);
        data.addFieldDef(QStringLiteral("DT"), FieldType::DateTime);
        data.addFieldDef(QStringLiteral("K"), FieldType::AutoInc);
        data.createDataSet();
        data.append();
    }

    dataset::Field& f(const char* name) { return data.fieldByName(QString::fromLatin1(name)); }

    text::ScopedLocale locale{text::Locale::ukrainian()};
    MemoryDataSet data;
};

struct TextCase {
    const char* field;
    Value value;
    const char* displayFormat;
    const char* editFormat;
    const char* display;
    const char* edit;
};

TEST_F(DataSetField, DisplayAndEditTextFollowThePatterns)
{
    // The time part counts ten-thousandths of a second: 14:07:09 is 50829 seconds, so 508290000.
    const db::Timestamp afternoon(QDate(2024, 3, 5), (14 * 3600 + 7 * 60 + 9) * 10000LL);
    // In # ### ##0.00 the spaces are literal, so 1234,5 keeps a leading one even though no
    // millions are shown. The pattern 0 shows 2,5 as 3. Three sections stand for positive,
    // negative and zero, hence the empty text for -1 and 0. A date and time without an edit
    // pattern is edited in full, not in its display pattern, so a shortened display loses no
    // seconds.
    const TextCase cases[] = {
        {"M", Money::fromRaw(12345000), "# ### ##0.00", "#0.00", " 1 234,50", "1234,50"},
        {"M", Money::fromRaw(12345000), "", "", "1234,5", "1234,5"},
        // Without an edit pattern a number is edited in its display pattern.
        {"M", Money::fromRaw(12345000), "# ##0.00", "", "1 234,50", "1 234,50"},
        {"M", Value(), "# ### ##0.00", "#0.00", "", ""},
        {"F", 0.1, "", "", "0,1", "0,1"},
        {"F", 2.5, "0", "", "3", "3"},
        {"I", 2, "\"+\";\"\";\"\"", "", "+", "+"},
        {"I", 0, "\"+\";\"\";\"\"", "", "", ""},
        {"I", -1, "\"+\";\"\";\"\"", "", "", ""},
        {"I", 12345, "", "", "12345", "12345"},
        {"D", QDate(2024, 3, 5), "dd.mm.yyyy", "", "05.03.2024", "05.03.2024"},
        {"D", QDate(2024, 3, 5), "d/m/yy", "dd.mm.yy", "5.3.24", "05.03.24"},
        {"D", Value(), "dd.mm.yyyy", "", "", ""},
        {"DT", afternoon, "", "", "05.03.2024 14:07:09", "05.03.2024 14:07:09"},
        {"DT", db::Timestamp(QDate(2024, 3, 5)), "", "", "05.03.2024", "05.03.2024"},
        {"DT", afternoon, "dd.mm.yy hh:nn", "", "05.03.24 14:07", "05.03.2024 14:07:09"},
        {"S", "Ґанок", "0.00", "", "Ґанок", "Ґанок"},
    };
    for (const TextCase& c : cases) {
        auto& field = f(c.field);
        // Both patterns are set for every case, the empty ones too, since the field would
        // otherwise keep those of the case before.
        field.setDisplayFormat(QString::fromUtf8(c.displayFormat));
        field.setEditFormat(QString::fromUtf8(c.editFormat));
        field.setValue(c.value);
        EXPECT_EQ(field.displayText(), QString::fromUtf8(c.display)) << c.field << " " << c.displayFormat;
        EXPECT_EQ(field.editText(), QString::fromUtf8(c.edit)) << c.field << " " << c.editFormat;
    }
}

TEST_F(DataSetField, ValuesAreKeptInTheFieldsType)
{
    f("M").setAsString(QStringLiteral("12,5"));
    // Raw amounts count ten-thousandths: 12,5 is 125000.
    EXPECT_EQ(f("M").asMoney().raw(), 125000);
    f("M").setAsFloat(0.1 + 0.2);
    // The double is slightly above 0.3, and rounding to four decimals removes the excess.
    EXPECT_EQ(f("M").asMoney().raw(), 3000);
    f("M").setAsInteger(7);
    EXPECT_EQ(f("M").asMoney(), Money::fromUnits(7));

    f("F").setAsString(QStringLiteral(" -1,5E3 "));
    EXPECT_EQ(f("F").asFloat(), -1500.0);
    f("I").setAsString(QStringLiteral(" 42 "));
    EXPECT_EQ(f("I").asInteger(), 42);
    f("I").setAsFloat(2.5);
    EXPECT_EQ(f("I").asInteger(), 2) << "to the even neighbour";

    // Text is cut to the field's size, as the toolkit's string fields do.
    f("S").setAsString(QStringLiteral("Довгий текст"));
    EXPECT_EQ(f("S").asString(), QStringLiteral("Довги"));

    f("D").setAsDateTime(QDateTime(QDate(2024, 2, 29), QTime(23, 59)));
    // A date field drops the time, so 23:59 does not carry into the next day.
    EXPECT_EQ(f("D").asTimestamp(), db::Timestamp(QDate(2024, 2, 29)));
    f("D").setAsString(QStringLiteral("1.2.2023"));
    EXPECT_EQ(f("D").asDate(), QDate(2023, 2, 1));
    const db::Timestamp exact(QDate(2024, 2, 29), 13 * 3600 * 10000LL + 1234);
    f("DT").setAsTimestamp(exact);
    EXPECT_EQ(f("DT").asTimestamp(), exact);

    // Empty text clears a number or a date; a text field keeps it.
    f("I").setAsString(QString());
    EXPECT_TRUE(f("I").isNull());
    f("D").setAsString(QStringLiteral("  "));
    EXPECT_TRUE(f("D").isNull());
    f("S").setAsString(QString());
    EXPECT_FALSE(f("S").isNull());
}

TEST_F(DataSetField, RefusesWhatItCannotHold)
{
    for (const char* name : {"I", "M", "F", "D", "DT"}) {
        // Caught by hand because the message is checked too: it must name the field and quote the
        // refused text.
        try {
            f(name).setAsString(QStringLiteral("абв"));
            FAIL() << name;
        } catch (const DataSetError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(name))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("абв"))) << e.what();
        }
    }
    EXPECT_THROW(f("K").setAsInteger(5), DataSetError) << "numbered by the dataset";
    // Posting ends the pending insert made by the fixture, and with it the right to set values.
    data.post();
    EXPECT_THROW(f("I").setAsInteger(5), DataSetError) << "not in edit mode";
}

TEST_F(DataSetField, DescribesItselfForViewsAndEdits)
{
    EXPECT_EQ(f("M").alignment(), Qt::AlignRight);
    EXPECT_EQ(f("I").alignment(), Qt::AlignRight);
    EXPECT_EQ(f("S").alignment(), Qt::AlignLeft);
    EXPECT_EQ(f("S").size(), 5);
    EXPECT_EQ(f("S").displayLabel(), QStringLiteral("S"));
    f("S").setDisplayLabel(QStringLiteral("Назва"));
    EXPECT_EQ(f("S").displayLabel(), QStringLiteral("Назва"));
    EXPECT_TRUE(f("M").isFloat());
    EXPECT_TRUE(f("F").isFloat());
    EXPECT_FALSE(f("I").isFloat());
    EXPECT_TRUE(f("K").isReadOnly());
    // Names are matched without regard to case, and both lookups give the very same field object.
    EXPECT_EQ(&data.fieldByName(QStringLiteral("dt")), &f("DT"));
}

} // namespace
