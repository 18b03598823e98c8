/*
 * Reads the scrambler keys and the default database account from an ini file, and stops with an
 * InstallSettingsError at the first value that fails. The keys are read first, because the login
 * and password are tested with them. Both stay scrambled in the result; the login is decrypted
 * just to see whether the keys fit. The reader class ties each failure to its file, section and
 * key.
 */
#include "common/installsettings.h"

#include "platform/ini/inifile.h"
#include "platform/text/parsetext.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

namespace common {

namespace {

const QString ScramblerSection = QStringLiteral("Scrambler");
const QString DefaultAccountSection = QStringLiteral("Default Account");

class InstallSettingsReader {
public:
    explicit InstallSettingsReader(const QString& fileName) : m_ini(fileName) {}

    int integer(const QString& section, const QString& key) const
    {
        const std::optional<int> value = text::tryStrToInt(m_ini.readString(section, key));
        if (!value)
            throw missing(section, key);
        return *value;
    }

    // Decrypts the value as a test and gives it back as stored, still scrambled.
    QString scrambled(const QString& section, const QString& key, const ScramblerKeys& keys) const
    {
        const QString value = m_ini.readString(section, key);
        // Presence is asked separately, so an absent key is refused whatever the decryption makes
        // of the text read for it.
        if (!m_ini.valueExists(section, key) || !TryDecryptText(value, keys))
            throw missing(section, key);
        return value;
    }

private:
    // Builds the error and leaves the throw to the caller, so the end of the reading path stays
    // visible there.
    InstallSettingsError missing(const QString& section, const QString& key) const
    {
        // The three texts go into one arg() call, which fills the markers in a single pass; a "%1"
        // inside the file path is then not taken for a marker.
        return InstallSettingsError(
            QStringLiteral("У файлі налаштувань установки %1 немає правильного значення \"%2\" у розділі [%3].")
                .arg(m_ini.fileName(), key, section));
    }

    ini::IniFile m_ini;
};

// Keys of another installation still turn the scrambled text into characters, if meaningless ones;
// the default login, a user name of the database, tells the two apart.
bool isUserName(const QString& text)
{
    // A letter, then letters, digits, "_" or "$": "APP_1" matches, "1APP" does not. The expression
    // is static, so it is built once.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    return name.match(text).hasMatch();
}

} // namespace

InstallSettings loadInstallSettings(const QString& fileName)
{
    // Also refuses a folder of that name. Without this test the message would blame a single value
    // instead of the file.
    if (!QFileInfo(fileName).isFile())
        throw InstallSettingsError(QStringLiteral("Не знайдено файл налаштувань установки %1.").arg(fileName));
    const InstallSettingsReader reader(fileName);
    InstallSettings settings;
    settings.scramblerKeys.startKey = reader.integer(ScramblerSection, QStringLiteral("Start Key"));
    settings.scramblerKeys.multiplier = reader.integer(ScramblerSection, QStringLiteral("Multiplier"));
    settings.scramblerKeys.addend = reader.integer(ScramblerSection, QStringLiteral("Addend"));
    settings.defaultLogin = reader.scrambled(DefaultAccountSection, QStringLiteral("Login"), settings.scramblerKeys);
    settings.defaultPassword =
        reader.scrambled(DefaultAccountSection, QStringLiteral("Password"), settings.scramblerKeys);
    const QString login = DecryptText(settings.defaultLogin, settings.scramblerKeys);
    // An empty login is accepted, and then the keys go without this test.
    if (!login.isEmpty() && !isUserName(login))
        throw InstallSettingsError(
            QStringLiteral("Файл налаштувань установки %1 не підходить: ключі розділу [Scrambler] не читають обліковий "
                           "запис розділу [Default Account]. Візьміть install.ini цієї установки з папки програми на "
                           "сервері.")
                .arg(fileName));
    return settings;
}

} // namespace common
