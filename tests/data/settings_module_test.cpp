/*
 * Checks how one call of TDBDataModule::LoadSettings spreads over the module's fields, the main
 * window and the status texts. A test writes the Windows ini file or the template file, calls
 * LoadSettings and then reads the fields, so the files must be in place before the call. The last
 * test leaves the settings aside and loads the check image directly.
 */
#include "settings_fixture.h"

#include "data/bitmapresources.h"
#include "data/exportformatfile.h"
#include "support/messagerecorder.h"

using namespace settings_test;

namespace {

class ModuleSettingsLoad : public SettingsTest {
protected:
    TDBDataModule module{mainForm};
};

TEST_F(ModuleSettingsLoad, FillsTheModuleTheMainWindowAndTheTemplate)
{
    writeWindowsIni("[Options]\nAllow Zero Sum=1\nLookup Kurs link=http://kurs.example/\n"
                    "[Dogovor]\nDate for Sum 1=не дата\nDays before Sum 1=14\n");
    writeCp1251(mainForm.DataDir() + QStringLiteral("exp_fmt.txt"), "Сума=_ДорученняСума(#)_\n");

    module.LoadSettings();

    EXPECT_TRUE(module.AllowZeroSum);
    // The text in the file is no date, so the default applies: today plus 10 days. The 14 read for
    // Days before Sum 1 does not enter into it.
    EXPECT_EQ(module.DateForSum1, QDate::currentDate().addDays(10));
    EXPECT_DOUBLE_EQ(module.DaysBeforeSum1, 14);
    EXPECT_EQ(mainForm.lookupKursHint, u8("Відкрити http://kurs.example/"));
    EXPECT_EQ(mainForm.exportFormat, QStringList{u8("Сума=_ДорученняСума(#)_")});
    EXPECT_FALSE(module.CheckBitmap.isNull());
    EXPECT_TRUE(statusTexts.texts.contains(u8("Загрузка таблиці: ЩОДЕННИК")));
}

// The settings dialog saves a page and loads again: every key is read anew, a deleted key
// takes its default.
TEST_F(ModuleSettingsLoad, LoadingAgainReadsTheFileAsItIsNow)
{
    writeWindowsIni("[Options]\nFull Currency=0\n[Export]\nUsage Max 2=40\n");
    module.LoadSettings();
    ASSERT_FALSE(module.FullCurrency);
    // The keys count from 1 and the array from 0, so Usage Max 2 lands in UsageMax[1].
    ASSERT_EQ(module.UsageMax[1], 40);

    mainForm.Ini().deleteKey("Options", "Full Currency");
    mainForm.Ini().writeInteger("Export", "Usage Max 2", 55);
    module.LoadSettings();

    EXPECT_TRUE(module.FullCurrency);
    EXPECT_EQ(module.UsageMax[1], 55);
}

TEST_F(ModuleSettingsLoad, MissingTemplateKeepsTheLines)
{
    mainForm.exportFormat = QStringList{QStringLiteral("kept")};
    module.LoadSettings();
    EXPECT_EQ(mainForm.exportFormat, QStringList{QStringLiteral("kept")});
}

TEST_F(ModuleSettingsLoad, UnreadableTemplateIsReportedAndLoadingGoesOn)
{
    const QString path = mainForm.DataDir() + QStringLiteral("exp_fmt.txt");
    QDir().mkpath(path); // a folder where the file should be
    writeWindowsIni("[Options]\nKurs Auto=1\n");
    testsupport::MessageRecorder messages;
    messages.answer(ui::mrOk);

    module.LoadSettings();

    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.last().type, ui::mtError);
    EXPECT_TRUE(messages.last().text.contains(path));
    // The ini value and the diary's status text show that the failed template did not cut the load
    // short.
    EXPECT_TRUE(module.KursAuto);
    EXPECT_TRUE(statusTexts.texts.contains(u8("Загрузка таблиці: ЩОДЕННИК")));
}

TEST(CheckBitmap, MissingResourceGivesTheBluePlaceholderAfterTheMessage)
{
    testsupport::MessageRecorder messages;
    messages.answer(ui::mrOk);
    const QImage image = data::loadCheckBitmap(u"NO SUCH IMAGE");

    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8("Помилка при завантаженні ресурсу")});
    EXPECT_EQ(image.size(), QSize(10, 15));
    EXPECT_EQ(image.pixelColor(5, 7), QColor(Qt::blue));
    // Called without a name, the loader must find its default image and not fall back to the
    // placeholder.
    EXPECT_FALSE(data::loadCheckBitmap().isNull());
}

} // namespace
