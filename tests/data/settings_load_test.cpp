/*
 * Checks how the settings file becomes a ModuleSettings value and goes back. readModuleSettings
 * takes an ini file and a day from which the default dates are counted; a missing or unreadable
 * value gives the default of its key, and reading creates no file. writeModuleSettings stores the
 * value so that it reads back equal. Several texts are held in the file in a coded form, with
 * slashes for quotes and line breaks, and the tests follow them in both directions.
 */
#include "settings_fixture.h"

#include "data/modulesettings.h"
#include "platform/ini/iniconventions.h"
#include "platform/text/formatdatetime.h"
#include "support/messagerecorder.h"

using namespace settings_test;

namespace {

// A fixed day keeps the default dates predictable: 10 days on is 15 March and 60 days on is 4 May
// 2024.
const QDate Today(2024, 3, 5);

using ModuleSettingsTest = SettingsTest;

TEST_F(ModuleSettingsTest, EmptyFileGivesEveryDefaultAndStaysUnwritten)
{
    const data::ModuleSettings s = data::readModuleSettings(mainForm.Ini(), Today);

    EXPECT_FALSE(s.MinimizeToTray);
    EXPECT_FALSE(s.AllowZeroSum);
    EXPECT_EQ(s.EmailSubject, QString());
    EXPECT_TRUE(s.TestCodes);
    EXPECT_TRUE(s.TestCodesStrict);
    EXPECT_TRUE(s.TestAccounts);
    EXPECT_TRUE(s.TestAccountsStrict);
    EXPECT_TRUE(s.FullCurrency);
    EXPECT_TRUE(s.LookupKursLink.startsWith(QStringLiteral("https://bank.gov.ua/")));
    EXPECT_FALSE(s.AddVatToUsage);
    // Literal text in a pattern stands in double quotes, so "mx_" is copied as it is while dd, mm,
    // yy and hh are filled in.
    EXPECT_EQ(s.ArchiveFormat, QStringLiteral(R"("mx_"dd"-"mm"-"yy"_"hh)"));
    EXPECT_DOUBLE_EQ(s.MailOutPrice, 1);
    EXPECT_FALSE(s.KursAuto);
    EXPECT_EQ(s.KursLeft, QString());
    EXPECT_EQ(s.KursRight, QString());

    EXPECT_TRUE(s.WrapUsageText);
    EXPECT_EQ(s.VatPresencePrefix, u8("ПДВ="));
    EXPECT_EQ(s.NoVatPrefix, u8("Без ПДВ"));
    EXPECT_EQ(s.BudgetSymbols, QStringLiteral("*-+"));

    EXPECT_EQ(s.UsageMax, (std::array<int, 4>{80, 80, 80, 80}));
    EXPECT_EQ(s.UsageMin, (std::array<int, 4>{10, 0, 0, 0}));
    EXPECT_EQ(s.NumberMin, 0);
    EXPECT_EQ(s.NumberMax, 9);
    EXPECT_EQ(s.CompNameMin, 3);
    EXPECT_EQ(s.CompNameMax, 250);
    EXPECT_EQ(s.ExportDir, QDir::homePath() + u'/'); // "C:\"
    EXPECT_EQ(s.ExportFileMask, QStringLiteral(R"("pdraft_"dd"-"mm"-"yy"_"hh"-"nn".txt")"));
    EXPECT_EQ(s.ExportTrueText, QStringLiteral("Y"));
    EXPECT_EQ(s.ExportFalseText, QStringLiteral("N"));
    EXPECT_EQ(s.ExportDecimalSeparator, u'.');
    EXPECT_DOUBLE_EQ(s.ExportSumConvert, 1);
    EXPECT_EQ(s.ExportFileFormat, 1);
    EXPECT_EQ(s.ExportCodePage, 0);
    EXPECT_EQ(s.ExportDateFormat, QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(s.ExportDateSeparator, u'.');

    EXPECT_EQ(s.SchetPrefix, QString());
    EXPECT_EQ(s.SchetDaysBeforeExpiry, 3);
    EXPECT_TRUE(s.SaveSchetToFile);
    EXPECT_FALSE(s.SchetNumberFromDogovor);
    EXPECT_EQ(s.RashodPrefix, QString());
    EXPECT_EQ(s.RashodTermsOfSale, u8("Попередня оплата"));
    EXPECT_TRUE(s.SaveRashodToFile);
    EXPECT_FALSE(s.RashodNumberFromDogovor);
    EXPECT_EQ(s.NalogPrefix, QString());
    EXPECT_EQ(s.NalogFormOfPayment, u8("Оплата з р/р"));
    EXPECT_TRUE(s.SaveNalogToFile);
    EXPECT_FALSE(s.NalogNumberFromDogovor);
    EXPECT_FALSE(s.VypiskaNumberFromDogovor);
    EXPECT_EQ(s.DogovorPrefix, QString());
    EXPECT_DOUBLE_EQ(s.DaysBeforeSum1, 10);
    EXPECT_DOUBLE_EQ(s.DaysBeforeSum2, 60);
    EXPECT_EQ(s.DateForSum1, QDate(2024, 3, 15));
    EXPECT_EQ(s.DateForSum2, QDate(2024, 5, 4));
    EXPECT_TRUE(s.UseDaysForSum1);
    EXPECT_TRUE(s.UseDaysForSum2);
    EXPECT_TRUE(s.SaveDogToFile);
    EXPECT_TRUE(s.UseNumberTovarForPrice);
    EXPECT_EQ(s.ZulPrefix, QString());
    EXPECT_TRUE(s.SaveZulToFile);
    EXPECT_EQ(s.SlaveDocsFields, QString());

    // Reading must not write the defaults back: once in the file they would count as stored
    // values.
    EXPECT_FALSE(QFile::exists(iniPath()));
}

// Every key by its exact name, with a value unlike its default, in the file as the Windows
// build writes it.
// A settings file written on Windows with every key the data module reads, none at its default.
const char* const EveryKeyFile = R"([Options]
User Name=Оксана
Minimize to Tray=1
Allow Zero Sum=1
Email Subject=Рахунок від ТОВ "Калина"
Test Codes=0
Test Codes Strict=0
Test Accounts=0
Test Accounts Strict=0
Full Currency=0
LangID=67699721
Lookup Kurs link=http://rates.example/uah
Add VAT to Usage=1
Archive format=/arc_/yyyy/_/mm
Mail Out Price=12,5
Kurs Auto=1
Kurs Left=<td class="rate">
Kurs Right=</td>
[Payment Draft]
Wrap Usage text=0
VAT presence prefix=у т.ч. ПДВ
No VAT prefix=ПДВ не передбачено
Budget Symbols=#
Account Down Place=1
[Export]
Usage Max 1=61
Usage Max 2=62
Usage Max 3=63
Usage Max 4=64
Usage Min 1=1
Usage Min 2=2
Usage Min 3=3
Usage Min 4=4
Number Min=1
Number Max=10
Comp Name Min=2
Comp Name Max=38
Export Dir=D:\Банк\Вихід
Export File Mask=/plat_/dd/./mm/.txt/
Logical True=Так
Logical False=Ні
Decimal Separator=2
Sum Convert=100
Export File Format=0
Export Code Page=1
Export Date Format=yyyy/mm/dd
Export Date Separator=-
[Schet]
Schet Prefix=Рах_
Days before expiry=5
Save Schet to File=0
Number From Dogovor=1
[Rashod]
Rashod Prefix=Вид_
Terms of Sale=Попередня оплата///Оплата після поставки
Save Rashod to File=0
Number From Dogovor=1
[Nalog]
Nalog Prefix=ПН_
Form Of Payment=Оплата з р/р///Готівка///
Save Nalog to File=0
Number From Dogovor=1
[Vypiska]
Number From Dogovor=1
[Dogovor]
Dogovor Prefix=Дог_
Days before Sum 1=7
Days before Sum 2=30
Date for Sum 1=01.04.2024
Date for Sum 2=1.6.24
Use Days for Sum 1=0
Use Days for Sum 2=0
Save Dog to File=0
Use NumberTovar for Price=0
[ZUL Application]
ZUL Prefix=Заявка_
Save ZUL to File=0
[Slave Docs]
Slave Docs Fields=D_NUMBER;S_NUMBER
)";

TEST_F(ModuleSettingsTest, ReadsEveryKeyOfAWindowsFile)
{
    writeWindowsIni(EveryKeyFile);

    const data::ModuleSettings s = data::readModuleSettings(mainForm.Ini(), Today);

    EXPECT_TRUE(s.MinimizeToTray);
    EXPECT_TRUE(s.AllowZeroSum);
    EXPECT_EQ(s.EmailSubject, u8(R"(Рахунок від ТОВ "Калина")"));
    EXPECT_FALSE(s.TestCodes);
    EXPECT_FALSE(s.TestCodesStrict);
    EXPECT_FALSE(s.TestAccounts);
    EXPECT_FALSE(s.TestAccountsStrict);
    EXPECT_FALSE(s.FullCurrency);
    EXPECT_EQ(s.LookupKursLink, QStringLiteral("http://rates.example/uah"));
    EXPECT_TRUE(s.AddVatToUsage);
    // The file holds /arc_/yyyy/_/mm: each slash there is a double quote in the pattern.
    EXPECT_EQ(s.ArchiveFormat, QStringLiteral(R"("arc_"yyyy"_"mm)"));
    // The file has a decimal comma, 12,5; a reader that took just a point would fall back to the
    // default 1.
    EXPECT_DOUBLE_EQ(s.MailOutPrice, 12.5);
    EXPECT_TRUE(s.KursAuto);
    EXPECT_EQ(s.KursLeft, QStringLiteral(R"(<td class="rate">)"));
    EXPECT_EQ(s.KursRight, QStringLiteral("</td>"));

    EXPECT_FALSE(s.WrapUsageText);
    EXPECT_EQ(s.VatPresencePrefix, u8("у т.ч. ПДВ"));
    EXPECT_EQ(s.NoVatPrefix, u8("ПДВ не передбачено"));
    EXPECT_EQ(s.BudgetSymbols, QStringLiteral("#"));

    EXPECT_EQ(s.UsageMax, (std::array<int, 4>{61, 62, 63, 64}));
    EXPECT_EQ(s.UsageMin, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(s.NumberMin, 1);
    EXPECT_EQ(s.NumberMax, 10);
    EXPECT_EQ(s.CompNameMin, 2);
    EXPECT_EQ(s.CompNameMax, 38);
    // The drive letter becomes the home folder, the backslashes turn into slashes and a closing
    // slash is added.
    EXPECT_EQ(s.ExportDir, QDir::homePath() + u8("/Банк/Вихід/"));
    EXPECT_EQ(s.ExportFileMask, QStringLiteral(R"("plat_"dd"."mm".txt")"));
    EXPECT_EQ(s.ExportTrueText, u8("Так"));
    EXPECT_EQ(s.ExportFalseText, u8("Ні"));
    // The stored value is a number, not the character: 2 gives the comma, and an unset key gives
    // the point.
    EXPECT_EQ(s.ExportDecimalSeparator, u',');
    EXPECT_DOUBLE_EQ(s.ExportSumConvert, 100);
    EXPECT_EQ(s.ExportFileFormat, 0);
    EXPECT_EQ(s.ExportCodePage, 1);
    // Unlike the file mask and the archive format, this pattern is not decoded: its slashes stay
    // slashes. The separator is a setting of its own.
    EXPECT_EQ(s.ExportDateFormat, QStringLiteral("yyyy/mm/dd"));
    EXPECT_EQ(s.ExportDateSeparator, u'-');

    EXPECT_EQ(s.SchetPrefix, u8("Рах_"));
    EXPECT_EQ(s.SchetDaysBeforeExpiry, 5);
    EXPECT_FALSE(s.SaveSchetToFile);
    EXPECT_TRUE(s.SchetNumberFromDogovor);
    EXPECT_EQ(s.RashodPrefix, u8("Вид_"));
    // Three slashes in the file stand for one line break, so one stored line gives two choices.
    EXPECT_EQ(s.RashodTermsOfSale.split(QStringLiteral("\r\n")),
              (QStringList{u8("Попередня оплата"), u8("Оплата після поставки")}));
    EXPECT_FALSE(s.SaveRashodToFile);
    EXPECT_TRUE(s.RashodNumberFromDogovor);
    EXPECT_EQ(s.NalogPrefix, u8("ПН_"));
    // The stored value ends with three slashes, and that last line break is kept.
    EXPECT_EQ(s.NalogFormOfPayment, u8("Оплата з р/р\r\nГотівка\r\n"));
    EXPECT_FALSE(s.SaveNalogToFile);
    EXPECT_TRUE(s.NalogNumberFromDogovor);
    EXPECT_TRUE(s.VypiskaNumberFromDogovor);
    EXPECT_EQ(s.DogovorPrefix, u8("Дог_"));
    EXPECT_DOUBLE_EQ(s.DaysBeforeSum1, 7);
    EXPECT_DOUBLE_EQ(s.DaysBeforeSum2, 30);
    // A stored date wins over the day count: 7 days from 5 March would give 12 March.
    EXPECT_EQ(s.DateForSum1, QDate(2024, 4, 1));
    // Stored as 1.6.24: single digits and a two-digit year are accepted, and 24 is read as 2024.
    EXPECT_EQ(s.DateForSum2, QDate(2024, 6, 1));
    EXPECT_FALSE(s.UseDaysForSum1);
    EXPECT_FALSE(s.UseDaysForSum2);
    EXPECT_FALSE(s.SaveDogToFile);
    EXPECT_FALSE(s.UseNumberTovarForPrice);
    EXPECT_EQ(s.ZulPrefix, u8("Заявка_"));
    EXPECT_FALSE(s.SaveZulToFile);
    EXPECT_EQ(s.SlaveDocsFields, QStringLiteral("D_NUMBER;S_NUMBER"));
}

// Everything written reads back as the same settings, in the forms a Windows file holds them.
TEST_F(ModuleSettingsTest, WrittenSettingsReadBackTheSame)
{
    writeWindowsIni(EveryKeyFile);
    const data::ModuleSettings read = data::readModuleSettings(mainForm.Ini(), Today);
    // Makes sure the settings differ from the defaults, which a file that does not exist yields;
    // otherwise a writer that wrote nothing would pass.
    ASSERT_NE(read, data::readModuleSettings(ini::IniFile(dir.path() + "/empty.ini"), Today));

    ini::IniFile written(dir.path() + "/written.ini");
    data::writeModuleSettings(written, read);
    // Read with another day on purpose: a date missing from the file would be counted from 2030
    // and break the equality.
    EXPECT_EQ(data::readModuleSettings(written, QDate(2030, 1, 1)), read);
    // Compares the raw texts, so a change in the coded form shows even if it would decode to the
    // same value.
    EXPECT_EQ(written.readString("Rashod", "Terms of Sale"), mainForm.Ini().readString("Rashod", "Terms of Sale"));
    EXPECT_EQ(written.readString("Export", "Export File Mask"), mainForm.Ini().readString("Export", "Export File Mask"));
    // The file first read holds 2 for the comma, but the writer puts 1 for it: the meaning is
    // kept, not the stored number.
    EXPECT_EQ(written.readString("Export", "Decimal Separator"), QStringLiteral("1"));
}

// What the settings dialog writes reads back as it meant it: multi-line choices and patterns
// with literal text.
TEST_F(ModuleSettingsTest, EncodedTextsWrittenBySettingsReadBack)
{
    ini::IniFile& ini = mainForm.Ini();
    // The text must be encoded first, since an ini entry is a single line and a raw CR LF would
    // end it.
    ini.writeString("Rashod", "Terms of Sale", ini::encodeMultiline(u8("Передоплата 50%\r\nПісляплата")));
    ini.writeString("Export", "Export File Mask", ini::encodeDatePattern(QStringLiteral(R"("pp"yyyymmdd"-"hhnn".dat")")));
    ini.writeString("Options", "Archive format", ini::encodeDatePattern(QStringLiteral(R"("a"dd)")));

    const data::ModuleSettings s = data::readModuleSettings(ini, Today);

    EXPECT_EQ(s.RashodTermsOfSale, u8("Передоплата 50%\r\nПісляплата"));
    // Here mm is the month and nn the minutes, so 14:07 gives 1407.
    EXPECT_EQ(text::formatDateTime(s.ExportFileMask, QDate(2024, 3, 5), QTime(14, 7)),
              QStringLiteral("pp20240305-1407.dat"));
    EXPECT_EQ(text::formatDateTime(s.ArchiveFormat, QDate(2024, 3, 5)), QStringLiteral("a05"));
}

TEST_F(ModuleSettingsTest, DefaultPatternsNameFilesByDayAndTime)
{
    const data::ModuleSettings s = data::readModuleSettings(mainForm.Ini(), Today);
    EXPECT_EQ(text::formatDateTime(s.ExportFileMask, QDate(2024, 3, 5), QTime(14, 7)),
              QStringLiteral("pdraft_05-03-24_14-07.txt"));
    // The archive pattern stops at the hour: 9:30 gives 09, and two names made within one hour are
    // equal.
    EXPECT_EQ(text::formatDateTime(s.ArchiveFormat, QDate(2024, 3, 5), QTime(9, 30)),
              QStringLiteral("mx_05-03-24_09"));
}

// A value that does not read as its kind takes the key's default; dates included, so a
// hand-edited date cannot stop the start.
TEST_F(ModuleSettingsTest, ValuesOfTheWrongFormGiveTheDefault)
{
    struct Case {
        const char* stored;
        QDate expected;
    };
    // In this table 15 March means that the default was taken. 31.02.2024 is no real day and
    // 2024-04-01 has its parts in another order, so both fall back; 1.4.2024 is read although it
    // lacks leading zeros.
    const Case cases[] = {
        {"31.02.2024", QDate(2024, 3, 15)},
        {"завтра", QDate(2024, 3, 15)},
        {"", QDate(2024, 3, 15)},
        {"2024-04-01", QDate(2024, 3, 15)},
        {"1.4.2024", QDate(2024, 4, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        mainForm.Ini().writeString("Dogovor", "Date for Sum 1", u8(c.stored));
        mainForm.Ini().writeString("Dogovor", "Date for Sum 2", u8(c.stored));
        const data::ModuleSettings s = data::readModuleSettings(mainForm.Ini(), Today);
        EXPECT_EQ(s.DateForSum1, c.expected);
        // The second key has its own default, 60 days on, so the table's 15 March is turned into 4
        // May for it; a valid date is the same for both.
        EXPECT_EQ(s.DateForSum2, c.expected == QDate(2024, 3, 15) ? QDate(2024, 5, 4) : c.expected);
    }

    // This replaces the whole file, so the dates written above are gone. Numbers given as words
    // and values left empty are treated alike: each takes the default of its key.
    writeWindowsIni("[Export]\nUsage Max 1=вісімдесят\nNumber Max=\nSum Convert=x\n"
                    "Decimal Separator=кома\nExport Date Separator=\n[Options]\nTest Codes=так\n");
    const data::ModuleSettings s = data::readModuleSettings(mainForm.Ini(), Today);
    EXPECT_EQ(s.UsageMax[0], 80);
    EXPECT_EQ(s.NumberMax, 9);
    EXPECT_DOUBLE_EQ(s.ExportSumConvert, 1);
    // The setting is read as a number, so even the word for a comma leaves the point in place.
    EXPECT_EQ(s.ExportDecimalSeparator, u'.');
    EXPECT_EQ(s.ExportDateSeparator, u'.');
    EXPECT_TRUE(s.TestCodes);
}

} // namespace
