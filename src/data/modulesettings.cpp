/*
 * Carries the workstation's settings between an ini file and a ModuleSettings value through one
 * static table, whose rows each tie a section and key to a field by a reading and a writing
 * lambda. Small factory functions build the common rows; a few rows spell out their lambdas
 * because their stored form or default needs its own handling. Reading starts from a default-built
 * value and lets each row replace its field, so the field's initial value serves as the fallback
 * unless the row supplies another. Writing walks the same table, and the readAs and writeAs
 * overloads choose the ini call from the C++ type they are given.
 */
#include "data/modulesettings.h"

#include "data/settingsfolder.h"
#include "platform/ini/iniconventions.h"
#include "platform/ini/inifile.h"
#include "platform/text/locale.h"

#include <functional>
#include <vector>

namespace data {

namespace {

// Where one key is read from and written to, and how its text stands for the field.
struct Place {
    // A borrowed reference: a Place is built for one call of a row's reader, which must not keep
    // it.
    const ini::IniFile& in;
    QString section;
    QString key;
};

// Separate from Place because writing needs a mutable IniFile, while readModuleSettings holds only
// a const one.
struct WritePlace {
    ini::IniFile& out;
    QString section;
    QString key;
};

// One key of the settings file: how it fills its field (a missing key or a value of the wrong form
// leaves the field's default) and how the field is written back.
struct SettingKey {
    // Bare pointers, so the texts must live as long as the static table; the string literals
    // passed in settingKeys() do.
    const char* section;
    const char* key;
    // The day goes to each reader so that the table can be walked uniformly; only the rows made by
    // dateFromToday use it.
    std::function<void(const Place&, ModuleSettings&, QDate today)> read;
    std::function<void(const WritePlace&, const ModuleSettings&)> write;
};

// The type of the fallback selects the overload, and with it the form expected in the file. A
// fallback must therefore have exactly the intended type: a bare string literal would convert to
// bool rather than to QString, which is why the rows below wrap their texts in QString or
// QStringLiteral.
bool readAs(const Place& p, bool fallback)
{
    return p.in.readBool(p.section, p.key, fallback);
}
int readAs(const Place& p, int fallback)
{
    return p.in.readInteger(p.section, p.key, fallback);
}
double readAs(const Place& p, double fallback)
{
    return p.in.readFloat(p.section, p.key, fallback);
}
QString readAs(const Place& p, const QString& fallback)
{
    return p.in.readString(p.section, p.key, fallback);
}
QDate readAs(const Place& p, QDate fallback)
{
    return p.in.readDate(p.section, p.key, fallback);
}

// Counterpart of readAs: a field has to be written in the kind it is read in, so a new field type
// needs an overload in both sets before plain() can serve it.
void writeAs(const WritePlace& p, bool value)
{
    p.out.writeBool(p.section, p.key, value);
}
void writeAs(const WritePlace& p, int value)
{
    p.out.writeInteger(p.section, p.key, value);
}
void writeAs(const WritePlace& p, double value)
{
    p.out.writeFloat(p.section, p.key, value);
}
void writeAs(const WritePlace& p, const QString& value)
{
    p.out.writeString(p.section, p.key, value);
}
void writeAs(const WritePlace& p, QDate value)
{
    p.out.writeDate(p.section, p.key, value);
}

// A field stored as its own kind.
template <class T> SettingKey plain(const char* section, const char* key, T ModuleSettings::*field)
{
    // The field is read before it is assigned, so what it already holds is the fallback: with no
    // "Number Max" key, NumberMax keeps its initial 9. Capturing the member pointer, not an
    // object, lets one row serve any ModuleSettings.
    return {section, key, [field](const Place& p, ModuleSettings& s, QDate) { s.*field = readAs(p, s.*field); },
            [field](const WritePlace& p, const ModuleSettings& s) { writeAs(p, s.*field); }};
}

// Line n of the payment-order purpose limits.
SettingKey usageLimit(const char* section, const char* key, std::array<int, 4> ModuleSettings::*limits, int line)
{
    // The index counts from zero and is not checked, so it must lie in 0 to 3: "Usage Max 1" goes
    // with index 0, "Usage Max 4" with index 3. Each row touches a single element, so the rows
    // sharing an array do not disturb one another.
    return {
        section, key,
        [limits, line](const Place& p, ModuleSettings& s, QDate) { (s.*limits)[line] = readAs(p, (s.*limits)[line]); },
        [limits, line](const WritePlace& p, const ModuleSettings& s) { writeAs(p, (s.*limits)[line]); }};
}

// Choices one a line, stored with "///" for each line break.
SettingKey multiline(const char* section, const char* key, QString ModuleSettings::*field)
{
    return {section, key,
            [field](const Place& p, ModuleSettings& s, QDate) {
                // The fallback is encoded first because the result is decoded whether or not it
                // came from the file; the default thus takes the same route as a stored text.
                s.*field = ini::decodeMultiline(readAs(p, ini::encodeMultiline(s.*field)));
            },
            [field](const WritePlace& p, const ModuleSettings& s) { writeAs(p, ini::encodeMultiline(s.*field)); }};
}

// A date-time pattern, stored with "/" for each double quote.
SettingKey datePattern(const char* section, const char* key, QString ModuleSettings::*field, const char* storedDefault)
{
    // Unlike the other factories, this one ignores the field's initial value, which is empty, and
    // takes its default in stored form. Only the pointer is captured, so storedDefault must be a
    // literal or otherwise outlive the table.
    return {section, key,
            [field, storedDefault](const Place& p, ModuleSettings& s, QDate) {
                // With the key missing, the archive default /mx_/dd/-/mm/-/yy/_/hh is decoded to
                // "mx_"dd"-"mm"-"yy"_"hh, the quotes marking the literal parts.
                s.*field = ini::decodeDatePattern(readAs(p, QString::fromLatin1(storedDefault)));
            },
            [field](const WritePlace& p, const ModuleSettings& s) { writeAs(p, ini::encodeDatePattern(s.*field)); }};
}

// Whole days, held as the date arithmetic of the contract editor wants them.
SettingKey wholeDays(const char* section, const char* key, double ModuleSettings::*field)
{
    // The casts to int select the integer overloads and drop any fraction, so the initial 10.0 is
    // offered as 10 and written as 10.
    return {section, key, [field](const Place& p, ModuleSettings& s, QDate) { s.*field = readAs(p, int(s.*field)); },
            [field](const WritePlace& p, const ModuleSettings& s) { writeAs(p, int(s.*field)); }};
}

// A date whose default counts from today; one that does not read as a date gives the default
// instead of stopping the start.
SettingKey dateFromToday(const char* section, const char* key, QDate ModuleSettings::*field, int days)
{
    // With 10 days and a start on 1 March, a missing key gives 11 March, and the default moves on
    // with each new day. Once writeModuleSettings has stored the date, it is fixed and no longer
    // follows today.
    return {
        section, key,
        [field, days](const Place& p, ModuleSettings& s, QDate today) { s.*field = readAs(p, today.addDays(days)); },
        [field](const WritePlace& p, const ModuleSettings& s) { writeAs(p, s.*field); }};
}

// The table is built on the first call and shared by reading and writing from then on. A new
// setting needs a field in ModuleSettings and one row here; without the row the field would keep
// its initial value and not be stored.
const std::vector<SettingKey>& settingKeys()
{
    using S = ModuleSettings;
    // A key is identified by section and name together: "Number From Dogovor" occurs in four
    // sections, each time for a different field.
    static const std::vector<SettingKey> keys = {
        plain("Options", "Minimize to Tray", &S::MinimizeToTray),
        plain("Options", "Allow Zero Sum", &S::AllowZeroSum),
        plain("Options", "Test Codes", &S::TestCodes),
        plain("Options", "Test Codes Strict", &S::TestCodesStrict),
        plain("Options", "Test Accounts", &S::TestAccounts),
        plain("Options", "Test Accounts Strict", &S::TestAccountsStrict),
        plain("Options", "Email Subject", &S::EmailSubject),
        plain("Options", "Full Currency", &S::FullCurrency),
        // "LangID" names a Windows keyboard layout; the desktop chooses layouts here, so it is
        // left to the settings dialog.
        plain("Options", "Lookup Kurs link", &S::LookupKursLink),
        plain("Options", "Add VAT to Usage", &S::AddVatToUsage),
        datePattern("Options", "Archive format", &S::ArchiveFormat, "/mx_/dd/-/mm/-/yy/_/hh"),
        plain("Options", "Mail Out Price", &S::MailOutPrice),
        plain("Options", "Kurs Auto", &S::KursAuto),
        plain("Options", "Kurs Left", &S::KursLeft),
        plain("Options", "Kurs Right", &S::KursRight),

        plain("Payment Draft", "Wrap Usage text", &S::WrapUsageText),
        plain("Payment Draft", "VAT presence prefix", &S::VatPresencePrefix),
        plain("Payment Draft", "No VAT prefix", &S::NoVatPrefix),
        plain("Payment Draft", "Budget Symbols", &S::BudgetSymbols),

        usageLimit("Export", "Usage Max 1", &S::UsageMax, 0),
        usageLimit("Export", "Usage Min 1", &S::UsageMin, 0),
        usageLimit("Export", "Usage Max 2", &S::UsageMax, 1),
        usageLimit("Export", "Usage Min 2", &S::UsageMin, 1),
        usageLimit("Export", "Usage Max 3", &S::UsageMax, 2),
        usageLimit("Export", "Usage Min 3", &S::UsageMin, 2),
        usageLimit("Export", "Usage Max 4", &S::UsageMax, 3),
        usageLimit("Export", "Usage Min 4", &S::UsageMin, 3),
        plain("Export", "Number Min", &S::NumberMin),
        plain("Export", "Number Max", &S::NumberMax),
        plain("Export", "Comp Name Min", &S::CompNameMin),
        plain("Export", "Comp Name Max", &S::CompNameMax),
        // Read as a folder of this computer; written as it is held, which reads back the same.
        {"Export", "Export Dir",
         [](const Place& p, S& s, QDate) { s.ExportDir = folderFromSetting(readAs(p, QStringLiteral("C:\\"))); },
         [](const WritePlace& p, const S& s) { writeAs(p, s.ExportDir); }},
        datePattern("Export", "Export File Mask", &S::ExportFileMask, "/pdraft_/dd/-/mm/-/yy/_/hh/-/nn/.txt/"),
        plain("Export", "Logical True", &S::ExportTrueText),
        plain("Export", "Logical False", &S::ExportFalseText),
        // 0 stands for the point, any other value for the comma.
        {"Export", "Decimal Separator",
         [](const Place& p, S& s, QDate) { s.ExportDecimalSeparator = readAs(p, 0) == 0 ? u'.' : u','; },
         [](const WritePlace& p, const S& s) { writeAs(p, s.ExportDecimalSeparator == u'.' ? 0 : 1); }},
        plain("Export", "Sum Convert", &S::ExportSumConvert),
        plain("Export", "Export File Format", &S::ExportFileFormat),
        plain("Export", "Export Code Page", &S::ExportCodePage),
        {"Export", "Export Date Format",
         [](const Place& p, S& s, QDate) { s.ExportDateFormat = readAs(p, text::Locale::current().shortDateFormat); },
         [](const WritePlace& p, const S& s) { writeAs(p, s.ExportDateFormat); }},
        {"Export", "Export Date Separator",
         [](const Place& p, S& s, QDate) {
             // Fetched once, since it is needed both as the fallback for a missing key and as the
             // replacement for an empty one.
             const QChar system = text::Locale::current().dateSeparator;
             const QString separator = readAs(p, QString(system));
             // The key may be present but empty, and front() needs at least one character. Of a
             // longer text only the first character counts, so ".-" gives the point.
             s.ExportDateSeparator = separator.isEmpty() ? system : separator.front();
         },
         [](const WritePlace& p, const S& s) { writeAs(p, QString(s.ExportDateSeparator)); }},

        plain("Schet", "Schet Prefix", &S::SchetPrefix),
        plain("Schet", "Days before expiry", &S::SchetDaysBeforeExpiry),
        plain("Schet", "Save Schet to File", &S::SaveSchetToFile),
        plain("Schet", "Number From Dogovor", &S::SchetNumberFromDogovor),

        plain("Rashod", "Rashod Prefix", &S::RashodPrefix),
        multiline("Rashod", "Terms of Sale", &S::RashodTermsOfSale),
        plain("Rashod", "Save Rashod to File", &S::SaveRashodToFile),
        plain("Rashod", "Number From Dogovor", &S::RashodNumberFromDogovor),

        plain("Nalog", "Nalog Prefix", &S::NalogPrefix),
        multiline("Nalog", "Form Of Payment", &S::NalogFormOfPayment),
        plain("Nalog", "Save Nalog to File", &S::SaveNalogToFile),
        plain("Nalog", "Number From Dogovor", &S::NalogNumberFromDogovor),

        plain("Vypiska", "Number From Dogovor", &S::VypiskaNumberFromDogovor),

        plain("Dogovor", "Dogovor Prefix", &S::DogovorPrefix),
        wholeDays("Dogovor", "Days before Sum 1", &S::DaysBeforeSum1),
        wholeDays("Dogovor", "Days before Sum 2", &S::DaysBeforeSum2),
        dateFromToday("Dogovor", "Date for Sum 1", &S::DateForSum1, 10),
        dateFromToday("Dogovor", "Date for Sum 2", &S::DateForSum2, 60),
        plain("Dogovor", "Use Days for Sum 1", &S::UseDaysForSum1),
        plain("Dogovor", "Use Days for Sum 2", &S::UseDaysForSum2),
        plain("Dogovor", "Save Dog to File", &S::SaveDogToFile),
        plain("Dogovor", "Use NumberTovar for Price", &S::UseNumberTovarForPrice),

        plain("ZUL Application", "ZUL Prefix", &S::ZulPrefix),
        plain("ZUL Application", "Save ZUL to File", &S::SaveZulToFile),

        plain("Slave Docs", "Slave Docs Fields", &S::SlaveDocsFields),
    };
    return keys;
}

QString name(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

ModuleSettings readModuleSettings(const ini::IniFile& ini, QDate today)
{
    // Must start default-built, because the rows take their fallbacks from the values already in
    // it.
    ModuleSettings s;
    // No row looks at another row's field, so the order of the table has no effect on the result.
    for (const SettingKey& key : settingKeys())
        key.read(Place{ini, name(key.section), name(key.key)}, s, today);
    return s;
}

void writeModuleSettings(ini::IniFile& ini, const ModuleSettings& settings)
{
    // Rows still at their default are written too, which pins the defaults that depend on the day
    // or the locale to their present values.
    for (const SettingKey& key : settingKeys())
        key.write(WritePlace{ini, name(key.section), name(key.key)}, settings);
}

} // namespace data
