/*
 * Checks how a list of text lines is saved to a file and loaded again. Saving writes Windows-1251
 * with CR LF after each line; loading also takes UTF-8 and bare LF, and replaces the caller's
 * list. A missing file gives false and leaves the list alone, and text outside the code page makes
 * saving throw with the old file intact.
 */
#include "settings_fixture.h"

#include "data/exportformatfile.h"

using namespace settings_test;

namespace {

class ExportFormatFile : public SettingsTest {
protected:
    QString path() const { return dir.path() + QStringLiteral("/exp_fmt.txt"); }
};

TEST_F(ExportFormatFile, RoundTripsAsWindowsTextLines)
{
    const QStringList lines{u8("Платник: _ФірмаПовнаНазва_"), QString(), u8("Сума: _ДорученняСума(#)_")};
    data::saveExportFormat(path(), lines);

    EXPECT_EQ(bytesOf(path()),
              text::encodeCp1251(u8("Платник: _ФірмаПовнаНазва_\r\n\r\nСума: _ДорученняСума(#)_\r\n")).value());
    QStringList read{QStringLiteral("old")};
    EXPECT_TRUE(data::loadExportFormat(path(), read));
    EXPECT_EQ(read, lines);
}

TEST_F(ExportFormatFile, ReadsFilesOfOtherEditors)
{
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {text::encodeCp1251(u8("рядок 1\r\nрядок 2")).value(), {u8("рядок 1"), u8("рядок 2")}},
        {QByteArray("\xEF\xBB\xBF") + u8("рядок 1\nрядок 2\n").toUtf8(), {u8("рядок 1"), u8("рядок 2")}},
        {u8("рядок\r\n\r\n").toUtf8(), {u8("рядок"), QString()}},
        {QByteArray(), {}},
    };
    // A line break ends a line and does not open another: a final one adds nothing, while two
    // after a word give that word and one empty line. Zero bytes give an empty list and still
    // count as success.
    for (const auto& c : cases) {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        QStringList read{QStringLiteral("old")};
        EXPECT_TRUE(data::loadExportFormat(path(), read));
        EXPECT_EQ(read, c.lines);
    }
}

TEST_F(ExportFormatFile, MissingFileLeavesTheLinesAlone)
{
    QStringList lines{QStringLiteral("kept")};
    EXPECT_FALSE(data::loadExportFormat(path(), lines));
    EXPECT_EQ(lines, QStringList{QStringLiteral("kept")});
}

TEST_F(ExportFormatFile, TextWindowsCannotHoldIsRefusedAndTheFileKept)
{
    data::saveExportFormat(path(), {QStringLiteral("old")});
    try {
        // The first line fits the code page and the second does not, so a save that wrote lines as
        // it encoded them would already have lost the old text.
        data::saveExportFormat(path(), {u8("ціна в грн"), u8("знак ✓")});
        FAIL() << "saved";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(u8("Шаблон експорту не збережено.")));
    }
    EXPECT_EQ(bytesOf(path()), QByteArray("old\r\n"));
}

} // namespace
