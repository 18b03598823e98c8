/*
 * Runs whole reports over a data set in memory and compares the prepared pages with the expected
 * texts and positions. Each test fills the data with ordersOf(), builds a layout from band() and
 * textObject(), hands both to a Report and calls prepare(), which returns pages of placed items.
 * Some tests go on to write these pages as a PDF and read its text back. The fixture keeps the
 * Ukrainian locale current throughout, since the numbers and dates in the expected texts depend on
 * it.
 */
#include "platform/dataset/memorydataset.h"
#include "platform/os/clock.h"
#include "platform/report/layoutfile.h"
#include "platform/report/report.h"
#include "support/pdftext.h"
#include "platform/report/reporterror.h"
#include "platform/text/locale.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;
using dataset::FieldType;

namespace {

struct Order {
    // These pointers are not owned; ordersOf() copies the texts, so they need to live only until
    // it returns.
    const char* firm;
    const char* name;
    double sum;
};

// The caller owns the data set. A Report gets only the plain pointer, so the data set has to stay
// alive until prepare() is done.
std::unique_ptr<dataset::MemoryDataSet> ordersOf(const std::vector<Order>& orders)
{
    auto data = std::make_unique<dataset::MemoryDataSet>();
    data->addFieldDef(QStringLiteral("FIRM"), FieldType::String, 40);
    data->addFieldDef(QStringLiteral("NAME"), FieldType::String, 200);
    data->addFieldDef(QStringLiteral("P_SUM"), FieldType::Money);
    data->addFieldDef(QStringLiteral("P_DATE"), FieldType::Date);
    // The fields have to be defined before the data set is created, and rows can be appended only
    // after that.
    data->createDataSet();
    int day = 1;
    for (const Order& order : orders) {
        data->append();
        data->fieldByName(QStringLiteral("FIRM")).setAsString(QString::fromUtf8(order.firm));
        data->fieldByName(QStringLiteral("NAME")).setAsString(QString::fromUtf8(order.name));
        data->fieldByName(QStringLiteral("P_SUM")).setAsFloat(order.sum);
        // The day follows the row number: the first order is dated 1 December 2026, the second 2
        // December.
        data->fieldByName(QStringLiteral("P_DATE")).setAsDate(QDate(2026, 12, day++));
        data->post();
    }
    return data;
}

ReportObject textObject(const QString& text, QRectF rect = QRectF(0, 0, 120, 5))
{
    ReportObject object;
    // The name is just the start of the text; a test that looks for the name in an error message
    // sets its own.
    object.name = text.left(12);
    object.rect = rect;
    object.text = text;
    return object;
}

// The name may be left out for bands that no other band refers to.
Band band(BandKind kind, double height, std::vector<ReportObject> objects, QString name = {})
{
    Band b;
    b.kind = kind;
    b.height = height;
    b.objects = std::move(objects);
    b.name = std::move(name);
    return b;
}

// The texts of one page, top to bottom as they were placed.
QStringList textsOf(const PreparedPage& page)
{
    QStringList texts;
    for (const PreparedItem& item : page.items)
        if (item.kind == ObjectKind::Text)
            texts << item.text;
    return texts;
}

// Returns the first match over all pages, as a reference into the prepared report, which must
// outlive it. A text that is printed more than once gives only its first place.
const PreparedItem& itemWithText(const PreparedReport& prepared, const QString& text)
{
    for (const PreparedPage& page : prepared.pages)
        for (const PreparedItem& item : page.items)
            if (item.text == text)
                return item;
    // Throwing ends the test with the missing text in the message, as there is no item to return a
    // reference to.
    throw std::runtime_error("no item with the text " + text.toStdString());
}

// A page of 100 mm with 10 mm margins: 80 mm for the bands.
Layout smallPage()
{
    Layout layout;
    layout.page = {150, 100, false, 10, 10, 10, 10};
    return layout;
}

using testsupport::pdfText;

class ReportPrepare : public testing::Test {
protected:
    // A member, so it is set before each test body starts and put back after it ends.
    text::ScopedLocale m_locale{text::Locale::ukrainian()};
};

} // namespace

TEST_F(ReportPrepare, BandsBreakAcrossPagesWithHeadersFootersAndPageSums)
{
    std::vector<Order> orders;
    // The sums equal the row numbers, so a page total also tells which rows were counted: 1 to 10
    // give 55.
    for (int i = 1; i <= 25; ++i)
        orders.push_back({"Фірма", "Рядок", double(i)});
    auto data = ordersOf(orders);
    Layout layout = smallPage();
    // 80 mm: title 10 + page header 5 + column header 5 + footer 10 leave 50 mm = 10 rows on page 1,
    // 60 mm = 12 rows on the next pages.
    layout.bands = {
        band(BandKind::PageFooter, 10, {textObject(QStringLiteral("Сторінка [PAGE#], на ній [SUM([P_SUM])]"))}),
        band(BandKind::MasterData, 5, {textObject(QStringLiteral("[LINE#]. [NAME] [P_SUM]"))}),
        band(BandKind::ReportTitle, 10, {textObject(QStringLiteral("Звіт"))}),
        band(BandKind::PageHeader, 5, {textObject(QStringLiteral("Шапка сторінки"))}),
        band(BandKind::ColumnHeader, 5, {textObject(QStringLiteral("№ Назва Сума"))}),
        band(BandKind::Summary, 5, {textObject(QStringLiteral("Разом [COUNT()] на [SUM([P_SUM])]"))}),
    };
    Report report(layout);
    report.setDataSet(data.get());
    // The cursor is moved off the first row to show that prepare() still starts at row 1 and
    // returns to this row afterwards.
    data->setCurrentRow(4);
    const PreparedReport prepared = report.prepare();

    ASSERT_EQ(prepared.pageCount(), 3);
    const QStringList first = textsOf(prepared.pages[0]);
    // On the first page the title stands above the page header.
    EXPECT_EQ(first.first(), QStringLiteral("Звіт"));
    EXPECT_EQ(first.mid(1, 3), (QStringList{QStringLiteral("Шапка сторінки"), QStringLiteral("№ Назва Сума"),
                                            QStringLiteral("1. Рядок 1")}));
    // Title, page header and column header take places 0 to 2, so row 10 is at 3 + 9 = 12.
    EXPECT_EQ(first.at(12), QStringLiteral("10. Рядок 10"));
    // In a page footer SUM covers the rows of that page alone, while the summary below covers all
    // 25.
    EXPECT_EQ(first.last(), QStringLiteral("Сторінка 1, на ній 55"));
    const QStringList second = textsOf(prepared.pages[1]);
    EXPECT_FALSE(second.contains(QStringLiteral("Звіт")));
    EXPECT_EQ(second.mid(0, 3), (QStringList{QStringLiteral("Шапка сторінки"), QStringLiteral("№ Назва Сума"),
                                             QStringLiteral("11. Рядок 11")}));
    EXPECT_EQ(second.last(), QStringLiteral("Сторінка 2, на ній 198")); // 11..22
    const QStringList third = textsOf(prepared.pages[2]);
    // The first two texts, page header and column header, are skipped. The page sum is 23 + 24 +
    // 25 = 72, and the total 25 * 26 / 2 = 325.
    EXPECT_EQ(third.mid(2), (QStringList{QStringLiteral("23. Рядок 23"), QStringLiteral("24. Рядок 24"),
                                         QStringLiteral("25. Рядок 25"), QStringLiteral("Разом 25 на 325"),
                                         QStringLiteral("Сторінка 3, на ній 72")}));
    // The page footer stands at the bottom of the page, the bands below each other from the top margin.
    EXPECT_DOUBLE_EQ(itemWithText(prepared, QStringLiteral("Сторінка 3, на ній 72")).rect.top(), 80);
    // The margin of 10, the page header of 5 and the column header of 5 put the first row at 20;
    // three rows later the summary starts at 35.
    EXPECT_DOUBLE_EQ(itemWithText(prepared, QStringLiteral("11. Рядок 11")).rect.top(), 20);
    EXPECT_DOUBLE_EQ(itemWithText(prepared, QStringLiteral("Разом 25 на 325")).rect.top(), 35);
    EXPECT_EQ(data->currentRow(), 4) << "the cursor is put back";
}

TEST_F(ReportPrepare, GroupsHaveHeadersFootersAndTheirOwnCounts)
{
    // The rows already stand firm by firm, so each change of FIRM starts a new group.
    auto data = ordersOf({{"Альфа", "а1", 10}, {"Альфа", "а2", 20.5}, {"Бета", "б1", 5},
                          {"Гамма", "г1", 1}, {"Гамма", "г2", 2}, {"Гамма", "г3", 3}});
    Layout layout;
    Band header = band(BandKind::GroupHeader, 5, {textObject(QStringLiteral("Група [FIRM]"))}, QStringLiteral("ByFirm"));
    // The group ends when the value of this expression changes from one row to the next.
    header.condition = QStringLiteral("[FIRM]");
    // The child band is printed right below its header each time, so "під заголовком" appears once
    // for every group.
    header.child = QStringLiteral("Under");
    Band footer = band(BandKind::GroupFooter, 5,
                       {textObject(QStringLiteral("Підсумок [FIRM]: [COUNT()] на [FORMATFLOAT('0.00', SUM([P_SUM]))]"))});
    // This ties the footer to the header of that name; its COUNT and SUM then cover that group
    // alone.
    footer.group = QStringLiteral("ByFirm");
    layout.bands = {header, band(BandKind::Child, 4, {textObject(QStringLiteral("під заголовком"))}, QStringLiteral("Under")),
                    band(BandKind::MasterData, 5, {textObject(QStringLiteral("[LINE#] [NAME]"))}), footer,
                    band(BandKind::Summary, 5, {textObject(QStringLiteral("Усього [COUNT()]"))})};
    Report report(layout);
    report.setDataSet(data.get());
    const PreparedReport prepared = report.prepare();

    ASSERT_EQ(prepared.pageCount(), 1);
    // LINE# starts again at 1 in each group. A footer is worked out while its own group still
    // counts as current: it says "Альфа" although the next row belongs to "Бета". For "Альфа" the
    // sum is 10 + 20.5 = 30,50, and the summary counts all 6 rows.
    EXPECT_EQ(textsOf(prepared.pages[0]), (QStringList{
        QStringLiteral("Група Альфа"), QStringLiteral("під заголовком"), QStringLiteral("1 а1"), QStringLiteral("2 а2"),
        QStringLiteral("Підсумок Альфа: 2 на 30,50"),
        QStringLiteral("Група Бета"), QStringLiteral("під заголовком"), QStringLiteral("1 б1"),
        QStringLiteral("Підсумок Бета: 1 на 5,00"),
        QStringLiteral("Група Гамма"), QStringLiteral("під заголовком"), QStringLiteral("1 г1"), QStringLiteral("2 г2"),
        QStringLiteral("3 г3"), QStringLiteral("Підсумок Гамма: 3 на 6,00"),
        QStringLiteral("Усього 6")}));
}

TEST_F(ReportPrepare, FormatsClockFunctionsHighlightAndMissingColumns)
{
    // Fixes the current time, so that [DATE] and [TIME] print the same on every run.
    const os::ScopedClock clock(QDateTime(QDate(2026, 12, 22), QTime(9, 30, 15)));
    auto data = ordersOf({{"Альфа", "а1", 1234567.5}, {"Бета", "б1", 12}});
    Layout layout;
    // A variable is worked out anew for each row: 1234567.5 gives 2469135 and 12 gives 24.
    layout.variables = {{QStringLiteral("Double"), QStringLiteral("[P_SUM] * 2")}};
    ReportObject sum = textObject(QStringLiteral("[P_SUM]"));
    sum.displayFormat = QStringLiteral("#,##0.00"); // the locale's no-break space between thousands
    sum.highlight = QStringLiteral("[P_SUM] > 1000");
    // Only the first row is above 1000, so the second one shows that the highlight does not carry
    // over to the next row.
    sum.highlightColor = Qt::red;
    ReportObject date = textObject(QStringLiteral("від [P_DATE]"));
    // The format applies to the value only; the literal "від " in front of it stays as written.
    date.displayFormat = QStringLiteral("dd mmmm yyyy");
    // A column that does not exist prints as nothing and equals the empty text. Double brackets
    // around NAME give the same value as single ones, and the prefix in [Orders.NAME] does not
    // keep the column from being found, though nothing here names a data set Orders.
    layout.bands = {
        band(BandKind::MasterData, 5, {sum, date,
                                       textObject(QStringLiteral("[[NAME]][P_NO_SUCH_COLUMN]|[Double]|[WORDS(P_SUM)]")),
                                       textObject(QStringLiteral("[Orders.NAME] [IF(P_NO_SUCH_COLUMN = '', 'порожньо', 'ні')]"))}),
        band(BandKind::Summary, 5, {textObject(QStringLiteral("Надруковано [DATE] о [TIME]"))}),
    };
    Report report(layout);
    // Registered as "Words" but called as WORDS, so the lookup must ignore case.
    report.registerFunction(QStringLiteral("Words"), [](const std::vector<Value>& arguments) {
        return Value(arguments.at(0).toNumber() > 100 ? QStringLiteral("багато") : QStringLiteral("мало"));
    });
    report.setDataSet(data.get());
    const PreparedReport prepared = report.prepare();

    // The items of a row come in the order of the band's objects: sum, date and the two texts.
    EXPECT_EQ(textsOf(prepared.pages[0]), (QStringList{
        QStringLiteral("1\u00a0234\u00a0567,50"), QStringLiteral("від 01 грудень 2026"), QStringLiteral("а1|2469135|багато"),
        QStringLiteral("а1 порожньо"),
        QStringLiteral("12,00"), QStringLiteral("від 02 грудень 2026"), QStringLiteral("б1|24|мало"), QStringLiteral("б1 порожньо"),
        QStringLiteral("Надруковано 22.12.2026 о 09:30:15")}));
    const PreparedItem& big = itemWithText(prepared, QStringLiteral("1\u00a0234\u00a0567,50"));
    const PreparedItem& small = itemWithText(prepared, QStringLiteral("12,00"));
    EXPECT_EQ(big.color, QColor(Qt::red));
    // The object itself does not ask for bold, so the highlight brings it along with the colour.
    EXPECT_TRUE(big.font.bold());
    EXPECT_EQ(small.color, QColor(Qt::black));
    EXPECT_FALSE(small.font.bold());
}

TEST_F(ReportPrepare, FaultyExpressionsNameTheirObject)
{
    auto data = ordersOf({{"Альфа", "а1", 1}});
    struct Case {
        const char* text;
        const char* named;
    };
    // One fault of each sort: a text that does not parse, a division that fails on the row's value
    // and a function nobody registered.
    const Case cases[] = {{"[1 +]", "Вираз"}, {"[P_SUM / 0]", "Ділення на нуль"}, {"[NOSUCH(1)]", "NOSUCH"}};
    for (const Case& c : cases) {
        Layout layout;
        ReportObject object = textObject(QString::fromUtf8(c.text));
        // Replaces the name taken from the text, so that the message can be searched for a known
        // object and band.
        object.name = QStringLiteral("Faulty");
        layout.bands = {band(BandKind::MasterData, 5, {object}, QStringLiteral("Rows"))};
        // This stands outside the try block, so even the expression that does not parse must be
        // reported by prepare() and not by the constructor.
        Report report(layout);
        report.setDataSet(data.get());
        try {
            report.prepare();
            ADD_FAILURE() << c.text;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("«Faulty» смуги «Rows»"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.named))) << e.message().toStdString();
        }
    }
}

TEST_F(ReportPrepare, WordWrappedTextsStretchTheirBandAndReadBackFromThePdf)
{
    const QString longName = QStringLiteral(
        "Оплата за товари згідно з рахунком-фактурою номер сто двадцять три від першого грудня, у тому числі ПДВ");
    // The temporary bytes behind constData() last until the end of this statement. That is enough
    // because ordersOf() copies them; an Order kept in a variable of its own would be left with a
    // dangling pointer.
    auto data = ordersOf({{"Альфа", longName.toUtf8().constData(), 1500}, {"Бета", "Аванс", 2.5}});
    Layout layout = smallPage();
    // A taller page leaves room for the stretched row, so that no page break disturbs the
    // positions compared below.
    layout.page.height = 297;
    // At 40 mm wide the long name cannot fit on one line, while "Аванс" does.
    ReportObject name = textObject(QStringLiteral("[NAME]"), QRectF(0, 0, 40, 5));
    name.wordWrap = true;
    name.frame = FrameAll;
    ReportObject sum = textObject(QStringLiteral("[P_SUM]"), QRectF(45, 0, 30, 5));
    sum.displayFormat = QStringLiteral("# ##0.00");
    sum.alignment = Qt::AlignRight | Qt::AlignTop;
    Band rows = band(BandKind::MasterData, 5, {name, sum});
    // The band grows with the wrapped name; the height of 5 given above is only its least height
    // here.
    rows.stretch = true;
    layout.bands = {band(BandKind::PageHeader, 6, {textObject(QStringLiteral("Платіжні доручення"))}), rows};
    Report report(layout);
    report.setDataSet(data.get());
    const PreparedReport prepared = report.prepare();

    const PreparedItem& wrapped = itemWithText(prepared, longName);
    // More than 15 mm means that the object grew to over three times the height it was given.
    EXPECT_GT(wrapped.rect.height(), 15) << "a long purpose takes several lines";
    const PreparedItem& next = itemWithText(prepared, QStringLiteral("Аванс"));
    EXPECT_DOUBLE_EQ(next.rect.top(), wrapped.rect.bottom()) << "the next row starts below the stretched one";
    // The short row is back at 5 mm, so the stretched height of the row before it is not kept.
    EXPECT_DOUBLE_EQ(next.rect.height(), 5);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("orders.pdf"));
    prepared.writePdf(pdf);
    const QString plain = pdfText(pdf);
    EXPECT_TRUE(plain.contains(QStringLiteral("Платіжні доручення")));
    // The pattern's own space is an ordinary one, so the text is searched with a plain space,
    // unlike the no-break space of a ',' pattern.
    EXPECT_TRUE(plain.contains(QStringLiteral("1 500,00"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("2,50")));
    EXPECT_TRUE(plain.contains(QStringLiteral("Аванс")));
    // The long purpose is broken into lines.
    EXPECT_FALSE(plain.contains(longName));
    // One word from the middle and the last word of the name show that the wrapped text is not cut
    // off at the end.
    for (const QString& word : {QStringLiteral("рахунком"), QStringLiteral("ПДВ")})
        EXPECT_TRUE(plain.contains(word)) << word.toStdString();
}

TEST_F(ReportPrepare, PdfHoldsEveryPage)
{
    // All rows are alike, so only LINE# tells them apart in the PDF.
    std::vector<Order> orders(40, Order{"Фірма", "Рядок", 1});
    auto data = ordersOf(orders);
    Layout layout = smallPage();
    layout.page.landscape = true; // 150 x 100 becomes 100 x 150: 130 mm = 26 rows a page
    layout.bands = {band(BandKind::MasterData, 5, {textObject(QStringLiteral("Рядок [LINE#]"))})};
    Report report(layout);
    report.setDataSet(data.get());
    const PreparedReport prepared = report.prepare();
    // The first page takes 130 / 5 = 26 rows, and the other 14 go to the second.
    ASSERT_EQ(prepared.pageCount(), 2);
    EXPECT_DOUBLE_EQ(prepared.pages[0].size.width(), 100);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rows.pdf"));
    prepared.writePdf(pdf);
    // Pages are told apart by a form feed; SkipEmptyParts drops an empty piece, such as one after
    // the last form feed.
    const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    // Rows 26 and 27 stand on either side of the page break, and row 40 shows that the last page
    // is complete.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Рядок 26")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Рядок 27")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Рядок 27")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Рядок 40")));
}
