/*
 * Checks the text scrambler against fixed digit strings and round trips, and then the settings
 * file that supplies its keys. Each character becomes one byte of a code page and then two
 * hexadecimal digits, and the same keys turn the digits back into text. The settings hold the keys
 * next to a default login and password that are still scrambled, so a caller loads the settings
 * first and decrypts with the keys found there. Unusable input ends in ConvertError from the
 * scrambler and in InstallSettingsError from the loader, while TryDecryptText returns nullopt
 * instead of throwing.
 */
#include "common/installsettings.h"
#include "common/scrambler.h"
#include "platform/text/parsetext.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The values stand in the order start key, multiplier, addend.
const common::ScramblerKeys Keys{47293, 52845, 22719};
// Negative keys and a state that overflows at once: the arithmetic must wrap at 32 bits.
const common::ScramblerKeys WrappingKeys{-1, -7, 2147483647};

// Scrambled forms worked out by hand from the algorithm: the Windows build writes the same digits.
TEST(Scrambler, KnownScrambledForms)
{
    // The keys are held by reference, which works because both sets are constants that outlive the
    // table. Each row is checked in both directions, so a change to the algorithm that still
    // round-trips would fail here.
    const struct {
        const common::ScramblerKeys& keys;
        const char* text;
        const char* scrambled;
    } cases[] = {
        {Keys, "", ""},
        {Keys, "A", "F9"},
        {Keys, "AB", "F99D"},
        {Keys, "SYSDBA", "EBCCDB23420A"},
        {Keys, "masterkey", "D57674C6599CD38471"},
        {Keys, "Пароль", "77EB6087D3F8"},
        {WrappingKeys, "SYSDBA", "ACA24F7335F6"},
        {WrappingKeys, "Ключ", "3515F740"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(EncryptText(text, c.keys), QString::fromLatin1(c.scrambled)) << c.text;
        EXPECT_EQ(DecryptText(QString::fromLatin1(c.scrambled), c.keys), text) << c.scrambled;
    }
}

TEST(Scrambler, RoundTripsCyrillicAndTheCodePagesSymbols)
{
    // The texts cover blanks at both ends, which must not be trimmed, signs beyond the letters
    // such as № and €, and a long run of one letter that takes the state through many steps.
    const QString texts[] = {
        QStringLiteral("SYSDBA"),
        QStringLiteral("Ґанок і їжак, є’ «так» №1 — 100 €?"),
        QStringLiteral(" blanks at both ends "),
        QStringLiteral("ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"),
    };
    for (const common::ScramblerKeys& keys : {Keys, WrappingKeys, common::ScramblerKeys{}}) {
        for (const QString& text : texts) {
            const QString scrambled = EncryptText(text, keys);
            // One byte per character gives two digits each; an encoding with two bytes for a
            // Cyrillic letter would fail here.
            EXPECT_EQ(scrambled.size(), 2 * text.size());
            EXPECT_EQ(scrambled, scrambled.toUpper());
            EXPECT_EQ(DecryptText(scrambled, keys), text) << text.toStdString();
        }
    }
}

TEST(Scrambler, SharedBeginningsScrambleAlikeAndAnOddDigitIsIgnored)
{
    // The digits of a character do not depend on what follows it, as with "A" giving F9 and "AB"
    // giving F99D.
    EXPECT_TRUE(EncryptText(QStringLiteral("masterkey"), Keys).startsWith(EncryptText(QStringLiteral("master"), Keys)));
    EXPECT_EQ(DecryptText(QStringLiteral("D59D34EA0C7A1C86AEF"), Keys), QStringLiteral("masterkey"));
    // D5 is a full pair and gives one character; the single B left over is dropped without an
    // error.
    EXPECT_EQ(DecryptText(QStringLiteral("D5B"), Keys), QStringLiteral("m"));
    // Lower-case digits are read too, although scrambling writes upper case.
    EXPECT_EQ(DecryptText(QStringLiteral("ebccdb23420a"), Keys), QStringLiteral("SYSDBA"));
}

TEST(Scrambler, TextThatIsNotScrambledIsToldApart)
{
    // A login typed into the settings file in clear, a blank inside, a stray character.
    for (const char* edited : {"SYSDBA", "EBCC DB23420A", "EBCCDB23420X", "+1"}) {
        // "+1" is in the list because a general number parser would accept the sign; here both
        // characters of a pair must be hexadecimal digits.
        EXPECT_EQ(TryDecryptText(QString::fromLatin1(edited), Keys), std::nullopt) << edited;
        EXPECT_THROW(DecryptText(QString::fromLatin1(edited), Keys), text::ConvertError) << edited;
    }
}

// The Chinese character has no byte in the code page. The call has to throw, since a substitute
// such as "?" would change the text without notice.
TEST(Scrambler, RefusesACharacterTheCodePageLacks)
{
    EXPECT_THROW(EncryptText(QStringLiteral("пароль汉"), Keys), text::ConvertError);
}

TEST(InstallSettings, TheInstalledFileGivesKeysThatReadItsDefaultAccount)
{
    // Reads the settings from the source tree, so a change to the keys in that file also needs its
    // login and password scrambled again.
    const common::InstallSettings settings =
        common::loadInstallSettings(QStringLiteral(KVX_SOURCE_DIR "/data/") + common::InstallSettingsFileName);
    EXPECT_EQ(DecryptText(settings.defaultLogin, settings.scramblerKeys), QStringLiteral("SYSDBA"));
    EXPECT_EQ(DecryptText(settings.defaultPassword, settings.scramblerKeys), QStringLiteral("masterkey"));
}

class InstallSettingsFile : public ::testing::Test {
protected:
    // Each call overwrites the same install.ini, so only the latest content can be read. The QFile
    // closes as the method returns, which puts the content on disk before the loader opens it.
    QString write(const QByteArray& content)
    {
        const QString fileName = m_dir.filePath(QStringLiteral("install.ini"));
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return fileName;
    }

    QTemporaryDir m_dir;
};

TEST_F(InstallSettingsFile, ReadsItsValues)
{
    // Scrambled with the same three keys that the file below spells out, where $10 is hexadecimal
    // for 16.
    const QString login = EncryptText(QStringLiteral("buh"), common::ScramblerKeys{-5, 16, 3});
    const common::InstallSettings settings = common::loadInstallSettings(
        write("[Scrambler]\r\nStart Key=-5\r\nMultiplier=$10\r\nAddend=3\r\n"
              "[Default Account]\r\nLogin=" + login.toLatin1() + "\r\nPassword=\r\n"));
    EXPECT_EQ(settings.scramblerKeys.startKey, -5);
    EXPECT_EQ(settings.scramblerKeys.multiplier, 16);
    EXPECT_EQ(settings.scramblerKeys.addend, 3);
    // The loader hands the login over as stored; decrypting it is left to the caller.
    EXPECT_EQ(settings.defaultLogin, login);
    // A key that is present with an empty value is accepted for the password, unlike a missing
    // line.
    EXPECT_EQ(settings.defaultPassword, QString());
}

TEST_F(InstallSettingsFile, AMissingFileOrValueIsAnErrorNamingIt)
{
    const QByteArray complete = "[Scrambler]\r\nStart Key=1\r\nMultiplier=2\r\nAddend=3\r\n"
                                "[Default Account]\r\nLogin=AB\r\nPassword=CD\r\n";
    // Each case spoils one value of a file that is otherwise complete, so the error can only be
    // about that value. The replacement is made on a copy, as QByteArray::replace changes the
    // object it is called on.
    const struct {
        QByteArray content;
        const char* named;
    } cases[] = {
        {QByteArray(complete).replace("Addend=3\r\n", ""), "\"Addend\" у розділі [Scrambler]"},
        {QByteArray(complete).replace("Start Key=1", "Start Key=one"), "\"Start Key\" у розділі [Scrambler]"},
        {QByteArray(complete).replace("Multiplier=2", "Multiplier="), "\"Multiplier\" у розділі [Scrambler]"},
        {QByteArray(complete).replace("Login=AB", "Login=SYSDBA"), "\"Login\" у розділі [Default Account]"},
        {QByteArray(complete).replace("Password=CD\r\n", ""), "\"Password\" у розділі [Default Account]"},
    };
    for (const auto& c : cases) {
        // Caught by hand instead of with EXPECT_THROW, because the message has to name the key and
        // its section. ADD_FAILURE reports a load that went through and lets the remaining cases
        // run.
        try {
            common::loadInstallSettings(write(c.content));
            ADD_FAILURE() << c.named << " not missed";
        } catch (const common::InstallSettingsError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.named))) << e.message().toStdString();
        }
    }
    const QString absent = m_dir.filePath(QStringLiteral("absent.ini"));
    try {
        common::loadInstallSettings(absent);
        ADD_FAILURE() << "absent file read";
    } catch (const common::InstallSettingsError& e) {
        EXPECT_TRUE(e.message().contains(absent));
    }
}

} // namespace
