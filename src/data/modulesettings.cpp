#include "data/modulesettings.h"

#include "data/settingsfolder.h"
#include "platform/ini/iniconventions.h"
#include "platform/ini/inifile.h"
#include "platform/text/locale.h"

namespace data {

namespace {

// Reads keys of one section, each with the default the settings already hold.
class SectionReader {
public:
    SectionReader(const ini::IniFile& ini, QString section) : m_ini(ini), m_section(std::move(section)) {}

    void read(const char* key, bool& value) const { value = m_ini.readBool(m_section, name(key), value); }
    void read(const char* key, int& value) const { value = m_ini.readInteger(m_section, name(key), value); }
    void read(const char* key, double& value) const { value = m_ini.readFloat(m_section, name(key), value); }
    void read(const char* key, QString& value) const { value = m_ini.readString(m_section, name(key), value); }
    void read(const char* key, QDate& value) const { value = m_ini.readDate(m_section, name(key), value); }

    QString text(const char* key, const QString& defaultValue) const
    {
        return m_ini.readString(m_section, name(key), defaultValue);
    }
    void readMultiline(const char* key, QString& value) const
    {
        value = ini::decodeMultiline(text(key, ini::encodeMultiline(value)));
    }
    void readDatePattern(const char* key, QString& value, const QString& storedDefault) const
    {
        value = ini::decodeDatePattern(text(key, storedDefault));
    }

private:
    static QString name(const char* key) { return QString::fromUtf8(key); }

    const ini::IniFile& m_ini;
    QString m_section;
};

void readOptions(const SectionReader& options, ModuleSettings& s)
{
    options.read("Minimize to Tray", s.MinimizeToTray);
    options.read("Allow Zero Sum", s.AllowZeroSum);
    options.read("Test Codes", s.TestCodes);
    options.read("Test Codes Strict", s.TestCodesStrict);
    options.read("Test Accounts", s.TestAccounts);
    options.read("Test Accounts Strict", s.TestAccountsStrict);
    options.read("Email Subject", s.EmailSubject);
    options.read("Full Currency", s.FullCurrency);
    // "LangID" names a Windows keyboard layout; the desktop chooses layouts here, so it is
    // left to the settings dialog.
    options.read("Lookup Kurs link", s.LookupKursLink);
    options.read("Add VAT to Usage", s.AddVatToUsage);
    options.readDatePattern("Archive format", s.ArchiveFormat, QStringLiteral("/mx_/dd/-/mm/-/yy/_/hh"));
    options.read("Mail Out Price", s.MailOutPrice);
    options.read("Kurs Auto", s.KursAuto);
    options.read("Kurs Left", s.KursLeft);
    options.read("Kurs Right", s.KursRight);
}

void readPaymentDraft(const SectionReader& draft, ModuleSettings& s)
{
    draft.read("Wrap Usage text", s.WrapUsageText);
    draft.read("VAT presence prefix", s.VatPresencePrefix);
    draft.read("No VAT prefix", s.NoVatPrefix);
    draft.read("Budget Symbols", s.BudgetSymbols);
}

void readExport(const SectionReader& exp, ModuleSettings& s)
{
    static const char* const usageMax[] = {"Usage Max 1", "Usage Max 2", "Usage Max 3", "Usage Max 4"};
    static const char* const usageMin[] = {"Usage Min 1", "Usage Min 2", "Usage Min 3", "Usage Min 4"};
    for (int line = 0; line < 4; ++line) {
        exp.read(usageMax[line], s.UsageMax[line]);
        exp.read(usageMin[line], s.UsageMin[line]);
    }
    exp.read("Number Min", s.NumberMin);
    exp.read("Number Max", s.NumberMax);
    exp.read("Comp Name Min", s.CompNameMin);
    exp.read("Comp Name Max", s.CompNameMax);
    s.ExportDir = folderFromSetting(exp.text("Export Dir", QStringLiteral("C:\\")));
    exp.readDatePattern("Export File Mask", s.ExportFileMask,
                        QStringLiteral("/pdraft_/dd/-/mm/-/yy/_/hh/-/nn/.txt/"));
    exp.read("Logical True", s.ExportTrueText);
    exp.read("Logical False", s.ExportFalseText);
    int decimalSeparator = 0;
    exp.read("Decimal Separator", decimalSeparator);
    s.ExportDecimalSeparator = decimalSeparator == 0 ? u'.' : u',';
    exp.read("Sum Convert", s.ExportSumConvert);
    exp.read("Export File Format", s.ExportFileFormat);
    exp.read("Export Code Page", s.ExportCodePage);
    const text::Locale& locale = text::Locale::current();
    s.ExportDateFormat = exp.text("Export Date Format", locale.shortDateFormat);
    const QString separator = exp.text("Export Date Separator", QString(locale.dateSeparator));
    s.ExportDateSeparator = separator.isEmpty() ? locale.dateSeparator : separator.front();
}

void readDocumentKinds(const ini::IniFile& ini, ModuleSettings& s, QDate today)
{
    const SectionReader schet(ini, QStringLiteral("Schet"));
    schet.read("Schet Prefix", s.SchetPrefix);
    schet.read("Days before expiry", s.SchetDaysBeforeExpiry);
    schet.read("Save Schet to File", s.SaveSchetToFile);
    schet.read("Number From Dogovor", s.SchetNumberFromDogovor);

    const SectionReader rashod(ini, QStringLiteral("Rashod"));
    rashod.read("Rashod Prefix", s.RashodPrefix);
    rashod.readMultiline("Terms of Sale", s.RashodTermsOfSale);
    rashod.read("Save Rashod to File", s.SaveRashodToFile);
    rashod.read("Number From Dogovor", s.RashodNumberFromDogovor);

    const SectionReader nalog(ini, QStringLiteral("Nalog"));
    nalog.read("Nalog Prefix", s.NalogPrefix);
    nalog.readMultiline("Form Of Payment", s.NalogFormOfPayment);
    nalog.read("Save Nalog to File", s.SaveNalogToFile);
    nalog.read("Number From Dogovor", s.NalogNumberFromDogovor);

    SectionReader(ini, QStringLiteral("Vypiska")).read("Number From Dogovor", s.VypiskaNumberFromDogovor);

    const SectionReader dogovor(ini, QStringLiteral("Dogovor"));
    dogovor.read("Dogovor Prefix", s.DogovorPrefix);
    // Whole days, kept as the date arithmetic of the contract editor wants them.
    int days1 = int(s.DaysBeforeSum1);
    int days2 = int(s.DaysBeforeSum2);
    dogovor.read("Days before Sum 1", days1);
    dogovor.read("Days before Sum 2", days2);
    s.DaysBeforeSum1 = days1;
    s.DaysBeforeSum2 = days2;
    // A date that does not read as one gives the default instead of stopping the start.
    s.DateForSum1 = today.addDays(10);
    s.DateForSum2 = today.addDays(60);
    dogovor.read("Date for Sum 1", s.DateForSum1);
    dogovor.read("Date for Sum 2", s.DateForSum2);
    dogovor.read("Use Days for Sum 1", s.UseDaysForSum1);
    dogovor.read("Use Days for Sum 2", s.UseDaysForSum2);
    dogovor.read("Save Dog to File", s.SaveDogToFile);
    dogovor.read("Use NumberTovar for Price", s.UseNumberTovarForPrice);

    const SectionReader zul(ini, QStringLiteral("ZUL Application"));
    zul.read("ZUL Prefix", s.ZulPrefix);
    zul.read("Save ZUL to File", s.SaveZulToFile);

    SectionReader(ini, QStringLiteral("Slave Docs")).read("Slave Docs Fields", s.SlaveDocsFields);
}

} // namespace

ModuleSettings readModuleSettings(const ini::IniFile& ini, QDate today)
{
    ModuleSettings s;
    readOptions(SectionReader(ini, QStringLiteral("Options")), s);
    readPaymentDraft(SectionReader(ini, QStringLiteral("Payment Draft")), s);
    readExport(SectionReader(ini, QStringLiteral("Export")), s);
    readDocumentKinds(ini, s, today);
    return s;
}

} // namespace data
