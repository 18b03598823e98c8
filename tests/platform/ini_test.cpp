/*
 * Reads and writes Windows-style settings files and compares the raw bytes on disk with what
 * IniFile returns or leaves behind. The fixture gives each test its own folder and the Ukrainian
 * locale, which governs how numbers and dates are written. The file and not the object holds the
 * state: changes made by others are seen, and a write must keep the lines it does not concern. The
 * tests outside the fixture cover multi-line texts, date patterns and the rule that an unchanged
 * value causes no write.
 */
#include "platform/ini/iniconventions.h"
#include "platform/ini/inierror.h"
#include "platform/ini/inifile.h"
#include "platform/text/cp1251.h"
#include "platform/text/formatdatetime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// value() throws if the text has a character outside Windows-1251, so expected contents must be
// encodable.
QByteArray cp1251(const char* utf8)
{
    return text::encodeCp1251(QString::fromUtf8(utf8)).value();
}

QString u8(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

class IniFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_locale.emplace(text::Locale::ukrainian());
    }

    QString path() const { return m_dir.filePath(QStringLiteral("kvx_pro.ini")); }

    // Replaces the whole content. The file is closed on return, so the bytes are on disk before an
    // IniFile reads them.
    void writeFile(const QByteArray& bytes) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A file that is missing or cannot be opened gives an empty array, the same as an empty file.
    QByteArray fileBytes() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    // Optional so that the locale is set in SetUp and not when the fixture is constructed; it
    // stays in force until the fixture is destroyed.
    std::optional<text::ScopedLocale> m_locale;
};

TEST_F(IniFileTest, MissingFileGivesDefaultsAndIsNotCreatedByReading)
{
    // With no file there is no section or key either, so each read must return the default it was
    // given.
    const ini::IniFile ini(path());
    EXPECT_EQ(ini.readString("Options", "User Name", "def"), QStringLiteral("def"));
    EXPECT_EQ(ini.readInteger("Options", "LangID", 69338146), 69338146);
    EXPECT_TRUE(ini.readBool("Options", "Test Codes", true));
    EXPECT_DOUBLE_EQ(ini.readFloat("Options", "Mail Out Price", 1), 1);
    EXPECT_EQ(ini.readDate("Dogovor", "Date for Sum 1", QDate(2024, 1, 2)), QDate(2024, 1, 2));
    EXPECT_FALSE(ini.sectionExists("Options"));
    EXPECT_FALSE(ini.valueExists("Options", "User Name"));
    EXPECT_TRUE(ini.readSections().isEmpty());
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniFileTest, FirstWriteCreatesTheFileInWindows1251)
{
    ini::IniFile ini(path());
    ini.writeString("Payment Draft", "VAT presence prefix", u8("ПДВ="));
    ini.writeBool("Payment Draft", "Wrap Usage text", true);
    ini.writeString("Options", "User Name", u8("Іван"));
    // A new file gets CRLF line ends, and a blank line goes before a section added after another,
    // but not before the first. True is stored as 1.
    EXPECT_EQ(fileBytes(), cp1251("[Payment Draft]\r\nVAT presence prefix=ПДВ=\r\nWrap Usage text=1\r\n"
                                  "\r\n[Options]\r\nUser Name=Іван\r\n"));
    EXPECT_EQ(ini.readString("Payment Draft", "VAT presence prefix"), u8("ПДВ="));
}

TEST_F(IniFileTest, ReadsValuesAsWindowsDoes)
{
    writeFile(cp1251("; written by hand\r\n"
                     "[Options]\r\n"
                     "  User Name  =  Петро  \r\n"
                     "Padded=\"  два  \"\r\n"
                     "Single='x'\r\n"
                     "Mismatch=\"x'\r\n"
                     "Empty=\r\n"
                     "Eq=a=b\r\n"
                     ";Comment=1\r\n"
                     "NoEquals\r\n"
                     "Hex=0x1F\r\n"
                     "Dollar=$FF\r\n"
                     "Negative=-12\r\n"
                     "NotNumber=12a\r\n"
                     "Two=2\r\n"
                     "Zero=0\r\n"
                     "Word=true\r\n"
                     "Comma=1,5\r\n"
                     "Dot=2.25\r\n"
                     "BadFloat=1.2.3\r\n"
                     "Date=05.03.2024\r\n"
                     "BadDate=31.02.2024\r\n"
                     "Stamp=05.03.2024 14:07:09\r\n"
                     "[options]\r\n"
                     "User Name=second section of the name is not read\r\n"));
    const ini::IniFile ini(path());
    // Section and key match in any case, and blanks around the key and the value are dropped.
    EXPECT_EQ(ini.readString("OPTIONS", "user name", "d"), u8("Петро"));
    // One pair of matching quotes is taken off, which is how a value keeps its outer blanks. The
    // pair that does not match, below, stays part of the text.
    EXPECT_EQ(ini.readString("Options", "Padded", "d"), u8("  два  "));
    EXPECT_EQ(ini.readString("Options", "Single", "d"), QStringLiteral("x"));
    EXPECT_EQ(ini.readString("Options", "Mismatch", "d"), QStringLiteral("\"x'"));
    // The key is there with nothing after the sign, so the result is the empty text and not the
    // default.
    EXPECT_EQ(ini.readString("Options", "Empty", "d"), QString());
    // The first equals sign divides key from value; later ones belong to the value.
    EXPECT_EQ(ini.readString("Options", "Eq", "d"), QStringLiteral("a=b"));
    // A line that starts with a semicolon is a comment even if its exact text is asked for as a
    // key.
    EXPECT_EQ(ini.readString("Options", ";Comment", "d"), QStringLiteral("d"));
    EXPECT_EQ(ini.readString("Options", "NoEquals", "d"), QStringLiteral("d"));
    // Both hexadecimal spellings count: 0x1F is 31 and $FF is 255.
    EXPECT_EQ(ini.readInteger("Options", "Hex", 0), 31);
    EXPECT_EQ(ini.readInteger("Options", "Dollar", 0), 255);
    EXPECT_EQ(ini.readInteger("Options", "Negative", 0), -12);
    // A number followed by other text is not read as far as it goes: 12a gives the default 7, not
    // 12. An empty value does the same.
    EXPECT_EQ(ini.readInteger("Options", "NotNumber", 7), 7);
    EXPECT_EQ(ini.readInteger("Options", "Empty", 7), 7);
    // Flags are read as numbers, and 2 counts as true because it is not 0. The word "true" is no
    // number, so the two reads of Word return their opposite defaults.
    EXPECT_TRUE(ini.readBool("Options", "Two", false));
    EXPECT_FALSE(ini.readBool("Options", "Zero", true));
    EXPECT_TRUE(ini.readBool("Options", "Word", true));
    EXPECT_FALSE(ini.readBool("Options", "Word", false));
    // A comma and a dot are both accepted as the decimal sign, though the locale's is the comma.
    EXPECT_DOUBLE_EQ(ini.readFloat("Options", "Comma", 0), 1.5);
    EXPECT_DOUBLE_EQ(ini.readFloat("Options", "Dot", 0), 2.25);
    EXPECT_DOUBLE_EQ(ini.readFloat("Options", "BadFloat", 9), 9);
    EXPECT_EQ(ini.readDate("Options", "Date", QDate()), QDate(2024, 3, 5));
    // 31 February has the form of a date but does not exist, so the default is returned.
    EXPECT_EQ(ini.readDate("Options", "BadDate", QDate(2000, 1, 1)), QDate(2000, 1, 1));
    EXPECT_EQ(ini.readDateTime("Options", "Stamp", QDateTime()), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    EXPECT_EQ(ini.readSection("Options").first(), QStringLiteral("User Name"));
    EXPECT_FALSE(ini.readSection("Options").contains(";Comment"));
    EXPECT_FALSE(ini.valueExists("Options", "NoEquals"));
    // [options] repeats a name already seen in another case and is not listed twice.
    EXPECT_EQ(ini.readSections(), QStringList{"Options"});
}

TEST_F(IniFileTest, ValuesReadBackAsWritten)
{
    ini::IniFile ini(path());
    // Reading strips outer blanks and one pair of quotes, so values that have them survive only if
    // the write adds quotes of its own. The default "d" shows up if the key is not found.
    for (const QString& value : {u8("Попередня оплата"), QStringLiteral("  leading and trailing  "),
                                 QStringLiteral("\"quoted\""), QStringLiteral("'single'"), QStringLiteral("\""),
                                 QStringLiteral("a = b ; c"), QString()}) {
        ini.writeString("Options", "Email Subject", value);
        EXPECT_EQ(ini.readString("Options", "Email Subject", "d"), value) << value.toStdString();
    }
    ini.writeInteger("Export", "Usage Max 1", -80);
    EXPECT_EQ(ini.readInteger("Export", "Usage Max 1", 0), -80);
    ini.writeFloat("Export", "Sum Convert", 0.001);
    EXPECT_DOUBLE_EQ(ini.readFloat("Export", "Sum Convert", 1), 0.001);
    ini.writeDate("Dogovor", "Date for Sum 1", QDate(2026, 12, 15));
    EXPECT_EQ(ini.readDate("Dogovor", "Date for Sum 1", QDate()), QDate(2026, 12, 15));
    const QDateTime stamp(QDate(2026, 12, 15), QTime(14, 5, 7));
    ini.writeDateTime("Options", "Last Archive date", stamp);
    EXPECT_EQ(ini.readDateTime("Options", "Last Archive date", QDateTime()), stamp);
    // Plain values are written plain, numbers and dates in the locale's text.
    EXPECT_TRUE(fileBytes().contains("Sum Convert=0,001\r\n"));
    EXPECT_TRUE(fileBytes().contains("Date for Sum 1=15.12.2026\r\n"));
    EXPECT_TRUE(fileBytes().contains("Last Archive date=15.12.2026 14:05:07\r\n"));
}

TEST_F(IniFileTest, FloatsFollowTheCurrentLocale)
{
    ini::IniFile ini(path());
    text::Locale dot = text::Locale::ukrainian();
    dot.decimalSeparator = u'.';
    {
        // Holds for this block; after it the fixture's locale with the decimal comma is in force
        // again.
        text::ScopedLocale scoped(dot);
        ini.writeFloat("Options", "Mail Out Price", 2.5);
    }
    EXPECT_TRUE(fileBytes().contains("Mail Out Price=2.5\r\n"));
    // Read back under the comma locale, the 2.5 written with a dot must still be 2.5.
    EXPECT_DOUBLE_EQ(ini.readFloat("Options", "Mail Out Price", 0), 2.5);
}

TEST_F(IniFileTest, NamesMatchWithoutCaseAndKeepTheirFirstSpelling)
{
    writeFile(cp1251("[Last values: 3]\r\nLast Company=7\r\n[Пошук]\r\nТекст=старий\r\n"));
    ini::IniFile ini(path());
    // Another case must find the existing line and not add a second one; the spelling already in
    // the file stays.
    ini.writeInteger("LAST VALUES: 3", "last company", 8);
    // Matching without case has to work for Cyrillic names as well as Latin ones.
    ini.writeString(u8("ПОШУК"), u8("текст"), u8("новий"));
    EXPECT_EQ(fileBytes(), cp1251("[Last values: 3]\r\nLast Company=8\r\n[Пошук]\r\nТекст=новий\r\n"));
    EXPECT_EQ(ini.readSections(), (QStringList{"Last values: 3", u8("Пошук")}));
    EXPECT_EQ(ini.readString(u8("пошук"), u8("ТЕКСТ")), u8("новий"));
}

TEST_F(IniFileTest, WriteKeepsTheRestOfTheFile)
{
    // The file has bare LF line ends, a line ahead of the first section and a line with no equals
    // sign. The Raw line is added after the conversion because its bytes could not come out of
    // cp1251().
    const QByteArray before = cp1251("stray=before any section\n"
                                     "; comment\n"
                                     "[Options]\n"
                                     "User Name = Петро\n"
                                     "odd line\n"
                                     "\n"
                                     "[Export]\n"
                                     "Export Dir=C:\\\n"
                                     "; trailing comment\n")
                              + "Raw=\x98\xFF\n"; // a byte Windows-1251 does not define survives untouched
    writeFile(before);
    ini::IniFile ini(path());
    // A new key goes right after the section's last key line, so it lands before "odd line" and
    // the blank line, not at the section's end.
    ini.writeString("Options", "Data Dir", "D:\\data\\");
    ini.writeString("Export", "Export Dir", "E:\\");
    // The section is new, so it is added at the end of the file after a blank line, with the LF
    // line ends the file already uses.
    ini.writeInteger("Schet", "Days before expiry", 3);
    const QByteArray expected = cp1251("stray=before any section\n"
                                       "; comment\n"
                                       "[Options]\n"
                                       "User Name = Петро\n"
                                       "Data Dir=D:\\data\\\n"
                                       "odd line\n"
                                       "\n"
                                       "[Export]\n"
                                       "Export Dir=E:\\\n"
                                       "; trailing comment\n")
                                + "Raw=\x98\xFF\n"
                                + "\n[Schet]\nDays before expiry=3\n";
    EXPECT_EQ(fileBytes(), expected);
}

TEST_F(IniFileTest, HandEditedUtf8FileIsReadAndWrittenBackInWindows1251)
{
    // Without the mark at the start the encoding has to be recognised from the bytes themselves.
    for (const QByteArray& bom : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        writeFile(bom + QByteArray("[Рахунок]\r\nПрефікс=СФ-\r\n; коментар\r\n"));
        ini::IniFile ini(path());
        EXPECT_EQ(ini.readString(u8("рахунок"), u8("префікс")), u8("СФ-"));
        ini.writeString(u8("Рахунок"), u8("Днів"), u8("три"));
        // One write converts the whole file, including the comment it did not concern, and drops
        // the UTF-8 mark. The new key stands after the last key and before the comment.
        EXPECT_EQ(fileBytes(), cp1251("[Рахунок]\r\nПрефікс=СФ-\r\nДнів=три\r\n; коментар\r\n"));
        EXPECT_EQ(ini.readString(u8("Рахунок"), u8("Днів")), u8("три"));
    }
}

TEST_F(IniFileTest, Utf8FileWithCharacterWindows1251LacksIsRefusedNotMangled)
{
    // The character that cannot be stored is in a comment, not in the value written. Converting
    // the file would lose it, so the write must be refused and the message must quote the line.
    const QByteArray original("[Рахунок]\r\n; коментар ☺\r\n");
    writeFile(original);
    ini::IniFile ini(path());
    try {
        ini.writeString(u8("Рахунок"), u8("Днів"), u8("три"));
        ADD_FAILURE() << "written";
    } catch (const ini::IniError& e) {
        EXPECT_TRUE(e.message().contains(u8("коментар ☺"))) << e.message().toStdString();
    }
    EXPECT_EQ(fileBytes(), original);
}

TEST_F(IniFileTest, WritableFileInFolderThatTakesNoNewFileIsWrittenInPlace)
{
    // Run as root the folder takes new files all the same; the run as a normal user proves it.
    writeFile("[Last values]\r\nActive Page=1\r\n");
    const QString folder = m_dir.path();
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner));
    // Without write permission the folder takes no new file, so replacing the file by a fresh copy
    // cannot work; the file itself can still be written.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    ini::IniFile ini(path());
    ini.writeInteger("Last values", "Active Page", 4);
    // Hidden and system entries are listed too, so a leftover temporary file would show.
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // Given back before the checks, as the temporary folder can be removed only if its entries may
    // be deleted.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(fileBytes(), QByteArray("[Last values]\r\nActive Page=4\r\n"));
    EXPECT_EQ(entries, QStringList{QStringLiteral("kvx_pro.ini")}) << "no temporary file beside it";
}

TEST_F(IniFileTest, Windows1251FileWithCyrillicIsRead)
{
    // These bytes are not valid UTF-8, so they must be read as Windows-1251.
    writeFile(cp1251("[Видаткова]\r\nУмови продажу=Попередня оплата///Бартер\r\n"));
    const ini::IniFile ini(path());
    EXPECT_EQ(ini::decodeMultilineList(ini.readString(u8("Видаткова"), u8("Умови продажу"))),
              (QStringList{u8("Попередня оплата"), u8("Бартер")}));
}

TEST_F(IniFileTest, RefusedWritesLeaveTheFileAsItWas)
{
    writeFile("[Options]\r\nEmail Subject=old\r\n");
    ini::IniFile ini(path());
    // Names are refused if the file could not give them back: "Key=" would be cut at its own
    // equals sign, "[Key]" would look like a section header, and a blank name would shrink to
    // nothing. A value with a line break would spill into a second line.
    const struct {
        const char* section;
        const char* key;
        const char* value;
        const char* messagePart;
    } cases[] = {
        {"Options", "Email Subject", "Рахунок ✓", "Windows-1251"},
        {"Options", "Email Subject", "two\r\nlines", "перенесення рядка"},
        {"Options", "Key=", "x", "Неприпустима назва параметра"},
        {"Options", "[Key]", "x", "Неприпустима назва параметра"},
        {"Options", " ", "x", "Неприпустима назва параметра"},
        {"", "Key", "x", "Неприпустима назва розділу"},
        {"Ω", "Key", "x", "Windows-1251"},
    };
    for (const auto& c : cases) {
        try {
            ini.writeString(u8(c.section), u8(c.key), u8(c.value));
            ADD_FAILURE() << "written: " << c.key << "=" << c.value;
        } catch (const ini::IniError& e) {
            EXPECT_TRUE(e.message().contains(u8(c.messagePart))) << e.message().toStdString();
        }
        // Checked after each case, so a refusal that had already altered the file is noticed at
        // once.
        EXPECT_EQ(fileBytes(), QByteArray("[Options]\r\nEmail Subject=old\r\n"));
    }
}

TEST_F(IniFileTest, FailedWriteIsReported)
{
    // The folder "missing" does not exist, so there is nowhere to create the file.
    ini::IniFile ini(m_dir.filePath(QStringLiteral("missing/kvx_pro.ini")));
    try {
        ini.writeString("Options", "User Name", "x");
        FAIL() << "no error";
    } catch (const ini::IniError& e) {
        EXPECT_TRUE(e.message().startsWith(u8("Не вдалося записати файл налаштувань"))) << e.message().toStdString();
    }
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey)
{
    writeFile("[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nx=3\r\n[a]\r\nz=4\r\n[Empty]\r\n");
    ini::IniFile ini(path());
    EXPECT_FALSE(ini.sectionExists("Empty")); // no keys: the toolkit says it does not exist
    // Takes the key's line away but leaves the [B] header, as the expected bytes below show.
    ini.deleteKey("b", "X");
    EXPECT_FALSE(ini.valueExists("B", "x"));
    // Reading stops at the first section of that name, so z from the second one is not listed.
    EXPECT_EQ(ini.readSection("A"), (QStringList{"x", "y"}));
    // Erasing, unlike reading, covers both [A] and [a], together with the blank line after the
    // first.
    ini.eraseSection("a");
    EXPECT_FALSE(ini.sectionExists("A"));
    EXPECT_EQ(fileBytes(), QByteArray("[B]\r\n[Empty]\r\n"));
    // Deleting what is not there changes nothing and raises no error.
    ini.deleteKey("Nowhere", "x");
    ini.eraseSection("Nowhere");
    EXPECT_EQ(fileBytes(), QByteArray("[B]\r\n[Empty]\r\n"));
}

TEST_F(IniFileTest, ChangesOnDiskAreSeen)
{
    ini::IniFile first(path());
    ini::IniFile second(path());
    first.writeInteger("Last values", "Active Page", 2);
    EXPECT_EQ(second.readInteger("Last values", "Active Page", 0), 2);
    second.writeString("Last values", "Last Kurs", "41,5");
    // The second object has written since this one last did. A write from a remembered copy would
    // wipe out Last Kurs, so the file's present content must be the base.
    first.writeInteger("Last values", "Last OUR COMPANY", 3);
    EXPECT_EQ(second.readString("Last values", "Last Kurs"), QStringLiteral("41,5"));
    EXPECT_EQ(second.readInteger("Last values", "Last OUR COMPANY", 0), 3);

    // Changed without any IniFile, so no object is told; the next read has to notice by itself.
    writeFile("[Last values]\r\nActive Page=5\r\n");
    EXPECT_EQ(first.readInteger("Last values", "Active Page", 0), 5);
}

TEST(IniConventions, MultilineTexts)
{
    // Three slashes stand for a line break, and the single one in "р/р" is ordinary text.
    EXPECT_EQ(ini::decodeMultiline(u8("Оплата з р/р///Бартер")), u8("Оплата з р/р\r\nБартер"));
    // CRLF, LF and CR each become one mark; CRLF must not become two. Decoding gives CRLF for any
    // of them, so just that form comes back unchanged.
    EXPECT_EQ(ini::encodeMultiline("a\r\nb\nc\rd"), QStringLiteral("a///b///c///d"));
    EXPECT_EQ(ini::decodeMultiline(ini::encodeMultiline("a\r\nb")), QStringLiteral("a\r\nb"));
    const QStringList history{"first", "", "third"};
    // Each item is closed by its own mark, so the empty middle one shows as six slashes in a row
    // and is kept when read back.
    EXPECT_EQ(ini::encodeMultilineList(history), QStringLiteral("first//////third///"));
    EXPECT_EQ(ini::decodeMultilineList(ini::encodeMultilineList(history)), history);
    // A last item without a closing mark is still an item, while empty text gives no items and not
    // one empty item.
    EXPECT_EQ(ini::decodeMultilineList("one///two"), (QStringList{"one", "two"}));
    EXPECT_TRUE(ini::decodeMultilineList("").isEmpty());
}

TEST(IniConventions, DatePatternsStandSlashForQuote)
{
    const QString stored = QStringLiteral("/pdraft_/dd/-/mm/-/yy/_/hh/-/nn/.txt/");
    const QString pattern = ini::decodeDatePattern(stored);
    // Each slash becomes a double quote, so the parts between a pair are literal text and the rest
    // are date fields.
    EXPECT_EQ(pattern, QStringLiteral("\"pdraft_\"dd\"-\"mm\"-\"yy\"_\"hh\"-\"nn\".txt\""));
    EXPECT_EQ(ini::encodeDatePattern(pattern), stored);
    const QDateTime at(QDate(2026, 12, 15), QTime(14, 5));
    // nn stands for minutes, as mm is the month: 14:05 on 15 December gives 15-12 and 14-05.
    EXPECT_EQ(text::formatDateTime(pattern, at), QStringLiteral("pdraft_15-12-26_14-05.txt"));
    EXPECT_EQ(text::formatDateTime(ini::decodeDatePattern("/mx_/dd/-/mm/-/yy/_/hh"), at),
              QStringLiteral("mx_15-12-26_14"));
}



TEST(IniFileWrites, AValueTheFileHoldsAlreadyIsNotWrittenAgain)
{
    // A rewrite replaces the file by a new one; the same file left in place was not written.
    const auto inode = [](const QString& file) {
        struct stat info {};
        return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    // What counts is the value as read, not the line's raw text, so blanks and quotes around it
    // cause no write. An empty value equals an existing empty key but not a missing one, which
    // must be added.
    const struct {
        const char* key;
        const char* value;
        bool written;
    } cases[] = {
        {"User Name", "Ivan", false},
        {"Quoted", " padded ", false},
        {"User Name", "Petro", true},
        {"Empty", "", false},
        {"Missing", "", true},
        {"Missing", "x", true},
    };
    for (const auto& c : cases) {
        // A new folder and file for each case, so an earlier write cannot affect a later one.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kvx_pro.ini"));
        const QByteArray original("[Options]\r\nUser Name = Ivan\r\nQuoted=\" padded \"\r\nEmpty=\r\n");
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(original);
        }
        // Taken after the file is made and before the write, so a difference can come only from
        // that write.
        const ino_t before = inode(path);
        ini::IniFile ini(path);
        ini.writeString("Options", QString::fromUtf8(c.key), QString::fromUtf8(c.value));
        EXPECT_EQ(inode(path) != before, c.written) << c.key << "=" << c.value;
        // The default "?" tells an absent key from one whose value is empty.
        EXPECT_EQ(ini.readString("Options", QString::fromUtf8(c.key), "?"), QString::fromUtf8(c.value)) << c.key;
    }
}

} // namespace
