#pragma once

#include "platform/os/clock.h"

#include <QChar>
#include <QDate>
#include <QString>

#include <array>

namespace ini {
class IniFile;
}

namespace data {

// The settings of the workstation that the data module keeps at hand, as read from the
// settings file. The data module is one of these, so the names stay those the rest of the
// program uses (module.AllowZeroSum). The initial values are the defaults of the keys;
// those that depend on the day, the locale or the folders are filled by readModuleSettings.
struct ModuleSettings {
    // "Options"
    bool MinimizeToTray = false;
    bool AllowZeroSum = false;
    QString EmailSubject;
    bool TestCodes = true;
    bool TestCodesStrict = true;
    bool TestAccounts = true;
    bool TestAccountsStrict = true;
    bool FullCurrency = true;
    // The exchange-rate page of the national bank's web site.
    QString LookupKursLink = QStringLiteral("https://bank.gov.ua/ua/markets/exchangerates");
    bool AddVatToUsage = false;
    QString ArchiveFormat; // a formatDateTime pattern, quotes restored
    double MailOutPrice = 1;
    bool KursAuto = false;
    QString KursLeft;
    QString KursRight;

    // "Payment Draft"
    bool WrapUsageText = true;
    QString VatPresencePrefix = QStringLiteral("ПДВ=");
    QString NoVatPrefix = QStringLiteral("Без ПДВ");
    QString BudgetSymbols = QStringLiteral("*-+");

    // "Export": limits of payment-order fields and the bank-client export.
    // Purpose line n (1 to 4) is at [n - 1].
    std::array<int, 4> UsageMax{80, 80, 80, 80};
    std::array<int, 4> UsageMin{10, 0, 0, 0};
    int NumberMin = 0;
    int NumberMax = 9;
    int CompNameMin = 3;
    int CompNameMax = 250;
    QString ExportDir; // a folder, ending with "/"
    QString ExportFileMask; // a formatDateTime pattern, quotes restored
    QString ExportTrueText = QStringLiteral("Y");
    QString ExportFalseText = QStringLiteral("N");
    QChar ExportDecimalSeparator = u'.';
    double ExportSumConvert = 1;
    int ExportFileFormat = 1; // 0 text template, 1 dBase table
    int ExportCodePage = 0;   // 1 converts texts to the DOS code page
    QString ExportDateFormat;
    QChar ExportDateSeparator;

    // Document kinds
    QString SchetPrefix;
    int SchetDaysBeforeExpiry = 3;
    bool SaveSchetToFile = true;
    bool SchetNumberFromDogovor = false;
    QString RashodPrefix;
    QString RashodTermsOfSale = QStringLiteral("Попередня оплата"); // choices, one a line (CR LF)
    bool SaveRashodToFile = true;
    bool RashodNumberFromDogovor = false;
    QString NalogPrefix;
    QString NalogFormOfPayment = QStringLiteral("Оплата з р/р"); // choices, one a line (CR LF)
    bool SaveNalogToFile = true;
    bool NalogNumberFromDogovor = false;
    bool VypiskaNumberFromDogovor = false;
    QString DogovorPrefix;
    double DaysBeforeSum1 = 10;
    double DaysBeforeSum2 = 60;
    QDate DateForSum1;
    QDate DateForSum2;
    bool UseDaysForSum1 = true;
    bool UseDaysForSum2 = true;
    bool SaveDogToFile = true;
    bool UseNumberTovarForPrice = true;
    QString ZulPrefix;
    bool SaveZulToFile = true;
    QString SlaveDocsFields; // as stored; split by its users

    bool operator==(const ModuleSettings&) const = default;
};

// Every value from the settings file; a missing key, or a value of the wrong form, gives the
// key's default. Nothing is written back. Date defaults count from today.
ModuleSettings readModuleSettings(const ini::IniFile& ini, QDate today = os::today());

// Every key from the settings, in the forms readModuleSettings reads back as the same values.
// Reading and writing go through one table of the keys, so no key is read and never written.
void writeModuleSettings(ini::IniFile& ini, const ModuleSettings& settings);

} // namespace data
