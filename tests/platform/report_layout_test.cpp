/*
 * Writes a layout to disk, reads it back and compares the two, then feeds the loader files it has
 * to refuse. sampleLayout() builds one layout with many non-default values, so that a field lost
 * on the way shows up. The refusal test goes through malformed contents and checks that the error
 * names both the file and the reason.
 */
#include "platform/report/layoutfile.h"
#include "platform/report/reporterror.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

Layout sampleLayout()
{
    Layout layout;
    // Width 148 and height 210 are kept as given; the landscape flag swaps them only when
    // pageWidth() is asked, which then returns 210.
    layout.page = {148, 210, true, 12.5, 8, 9, 11};
    layout.variables = {{QStringLiteral("Total"), QStringLiteral("SUM([P_SUM]) * 2")}};
    Band header;
    header.kind = BandKind::GroupHeader;
    header.name = QStringLiteral("ByFirm");
    header.condition = QStringLiteral("[FIRM]");
    // Bands refer to each other by name: this one to the child band "Note", and the footer below
    // to "ByFirm". A renamed band needs its references changed as well.
    header.child = QStringLiteral("Note");
    ReportObject title;
    title.name = QStringLiteral("FirmName");
    title.rect = QRectF(1, 0.5, 80, 6);
    // The angle brackets, ampersand and quotes have a meaning in XML, so the text survives only if
    // saving escapes them.
    title.text = QStringLiteral("Платник: [FIRM] <«лапки» & 'апостроф'>");
    title.fontFamily = QStringLiteral("DejaVu Serif");
    title.fontSize = 11.5;
    title.bold = title.italic = true;
    title.color = QColor(QStringLiteral("#123456"));
    title.fill = QColor(QStringLiteral("#eeeeee"));
    title.alignment = Qt::AlignRight | Qt::AlignVCenter;
    title.wordWrap = true;
    title.frame = FrameLeft | FrameBottom;
    title.frameWidth = 0.5;
    title.displayFormat = QStringLiteral("# ##0.00");
    title.highlight = QStringLiteral("[P_SUM] > 1000");
    title.highlightColor = QColor(QStringLiteral("#ff0000"));
    ReportObject line;
    line.kind = ObjectKind::Line;
    // A horizontal line has a height of 0, so a rectangle without area must survive saving too.
    line.rect = QRectF(0, 6, 120, 0);
    ReportObject box;
    box.kind = ObjectKind::Rectangle;
    box.rect = QRectF(90, 0, 30, 6);
    box.fill = Qt::yellow;
    // The checks after loading pick the objects by position: 0 is the text, 1 the line, 2 the box.
    header.objects = {title, line, box};
    Band child;
    child.kind = BandKind::Child;
    child.name = QStringLiteral("Note");
    child.stretch = true;
    Band footer;
    footer.kind = BandKind::GroupFooter;
    footer.group = QStringLiteral("ByFirm");
    layout.bands = {header, child, footer};
    return layout;
}

} // namespace

TEST(ReportLayoutFile, SavedLayoutLoadsAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plat_1.frf"));
    const Layout original = sampleLayout();
    saveLayout(original, path);
    const Layout loaded = loadLayout(path);

    // This compares all that layoutToXml() writes, but a field it left out would be missing on
    // both sides. The checks below therefore look at the loaded values themselves.
    EXPECT_EQ(layoutToXml(loaded), layoutToXml(original));
    EXPECT_TRUE(loaded.page.landscape);
    EXPECT_DOUBLE_EQ(loaded.page.pageWidth(), 210);
    EXPECT_DOUBLE_EQ(loaded.page.leftMargin, 12.5);
    ASSERT_EQ(loaded.bands.size(), 3u);
    EXPECT_EQ(loaded.bands[0].kind, BandKind::GroupHeader);
    EXPECT_EQ(loaded.bands[0].child, QStringLiteral("Note"));
    EXPECT_EQ(loaded.bands[2].group, QStringLiteral("ByFirm"));
    EXPECT_TRUE(loaded.bands[1].stretch);
    const ReportObject& text = loaded.bands[0].objects.at(0);
    EXPECT_EQ(text.text, original.bands[0].objects[0].text);
    EXPECT_EQ(text.alignment, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(text.frame, FrameLeft | FrameBottom);
    EXPECT_EQ(text.color, QColor(QStringLiteral("#123456")));
    EXPECT_TRUE(text.bold && text.italic && text.wordWrap);
    EXPECT_EQ(text.highlight, QStringLiteral("[P_SUM] > 1000"));
    EXPECT_EQ(loaded.bands[0].objects.at(1).kind, ObjectKind::Line);
    EXPECT_EQ(loaded.bands[0].objects.at(2).fill, QColor(Qt::yellow));
    EXPECT_EQ(loaded.variables.at(0).expression, QStringLiteral("SUM([P_SUM]) * 2"));
}

// A refusal must be a ReportError; an exception of another type is not caught below and fails the
// test.
TEST(ReportLayoutFile, FileNotOursIsRefusedNamingIt)
{
    struct Case {
        const char* what;
        QByteArray content;
        const char* reason;
    };
    // The last member is a piece of the expected message: for a wrong value inside a known
    // document it is that value, such as "abc" for the height.
    const Case cases[] = {
        {"a binary layout of another program", QByteArray("FRF\x02\x00\x01\xff\xfe binary", 20), "не є макетом"},
        {"an empty file", QByteArray(), "не є макетом"},
        {"another XML document", "<?xml version=\"1.0\"?><report><band/></report>", "не є макетом"},
        {"a newer version of ours", "<kvx-report version=\"9\"/>", "версія"},
        {"a band of an unknown kind", "<kvx-report version=\"1\"><band kind=\"footer\"/></kvx-report>", "footer"},
        {"a size that is no number", "<kvx-report version=\"1\"><band kind=\"summary\" height=\"abc\"/></kvx-report>", "abc"},
        {"an unknown alignment", "<kvx-report version=\"1\"><band kind=\"summary\"><text align=\"up\">x</text></band></kvx-report>", "up"},
        {"a broken document", "<kvx-report version=\"1\"><band kind=\"summary\">", "рядок"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("plat_2.frf"));
        // The cases share one path, so Truncate has to drop the former content before a shorter
        // one is written.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        // Closing flushes the buffered bytes; loadLayout() opens the file on its own and would
        // otherwise miss them.
        file.close();
        try {
            loadLayout(path);
            // Reached only when loadLayout() returned without throwing.
            ADD_FAILURE() << c.what << " was read as a layout";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(path)) << c.what << ": " << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason))) << c.what << ": " << e.message().toStdString();
        }
    }
    // A path with no file behind it must end in the same exception type as bad content.
    EXPECT_THROW(loadLayout(dir.filePath(QStringLiteral("missing.frf"))), ReportError);
}
