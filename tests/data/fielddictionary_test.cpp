// The field dictionary, FIELDS and its copy, and the template functions.
#include "datamodule_fixture.h"

#include "data/fieldaliases.h"
#include "data/reportvariables.h"
#include "data/templatefunctions.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/text/locale.h"

#include <gtest/gtest.h>

namespace {

// Positions count from 1, so 168 is the last entry. The table samples the boundaries: 150 is the
// last goods field and 151 the first function. An entry inserted in the middle would shift those
// after it and fail here.
TEST(FieldDictionary, EveryGroupStartsWhereTemplatesCountAndSaysItsGroup) {
    // The loop below reads up to position 168, so a shorter table must stop the test here.
    ASSERT_EQ(data::ReportVariables.size(), 168u);
    ASSERT_EQ(data::ZulReportVariables.size(), 11u);
    struct Start { int position; const char* column; const char* alias; const char* group; };
    const Start starts[] = {
        {1, "D_DATE1", "ДоговорСрок1", "Договір:"},          {22, "F_B_ADDR", "ФирмаАдрес", "Фірма:"},
        {43, "FB_ACCOUNT", "ФирмаРСчет", "Фірма:"},          {48, "M_ADDRESS", "НашаФирмаАдрес", "Наша фірма:"},
        {56, "N_DDATE", "НалоговаяДата", "Податкова:"},      {72, "P_DDATE", "ПлатежкаДата", "Платіжка:"},
        {81, "R_DDATE", "РасходнаяДата", "Видаткова:"},      {94, "S_DATE_EX", "СчетДатаИстекания", "Рахунок:"},
        {103, "S_VAT_RATE", "СчетСтавкаНДС", "Рахунок:"},    {104, "DT_LNAME", "ДоговорТоварПолноеНазвание", "Договір:"},
        {115, "ST_LNAME", "СчетТоварПолноеНазвание", "Рахунок:"}, {126, "RT_LNAME", "РасходнаяТоварПолноеНазвание", "Видаткова:"},
        {137, "NT_LNAME", "НалоговаяТоварПолноеНазвание", "Податкова:"}, {150, "NT_K_REASON", "НалоговаяТоварКоррПричина", "Податкова:"},
        {151, "_DateByWordsRus", "ДатаСловамиРус(*)", "Функція:"}, {164, "mfqBANK", "НашаФирмаБанк(*)", "Наша фірма!:"},
        {168, "mfqCURRENCY", "НашаФирмаВалютаСчета(*)", "Наша фірма!:"},
    };
    for (const Start& s : starts) {
        const data::TReportVariable& v = data::reportVariable(s.position);
        EXPECT_STREQ(v.ObjField, s.column) << s.position;
        EXPECT_STREQ(v.Alias, s.alias) << s.position;
        EXPECT_TRUE(QString::fromUtf8(v.Description).startsWith(QString::fromUtf8(s.group))) << s.position;
    }
    QSet<QString> aliases;
    for (int i = 1; i <= 168; ++i) {
        const data::TReportVariable& v = data::reportVariable(i);
        EXPECT_TRUE(QString::fromUtf8(v.Description).contains(':')) << i;
        EXPECT_FALSE(aliases.contains(v.Alias)) << "aliases are unique: " << v.Alias;
        aliases.insert(v.Alias);
        // Entries from 151 on are functions, and their aliases carry an asterisk in place of the
        // argument.
        EXPECT_EQ(QString::fromUtf8(v.Alias).contains('*'), i >= 151) << i;
        // Positions 104 to 150 are the goods columns of the contract, invoice, waybill and tax
        // invoice, and their notes have to say so.
        if (i >= 104 && i <= 150)
            EXPECT_TRUE(QString::fromUtf8(v.Notes).startsWith("Поле зі списку товарів")) << i;
    }
    // Indexed directly and therefore from zero: this is the ninth entry.
    EXPECT_STREQ(data::ZulReportVariables[8].ObjField, "DZUL1_REG");
}

TEST(FieldDictionary, FieldAliasOfReadsTheBuiltInTablesOnly) {
    struct Case { const char* field; const char* alias; const char* expected; };
    // The filled argument decides the direction: a field name gives its alias, an alias gives its
    // field name. An unknown name of either sort gives an empty string. The call needs no module,
    // so aliases edited in FIELDS play no part.
    const Case cases[] = {
        {"F_SNAME", "", "ФирмаКороткоеНазвание"}, {"DZUL1_REG", "", "ЗаявкаДоговорРег"},
        {"", "СчетНомер", "S_NUMBER"},            {"", "ЗаявкаДоговорВсего", "DZUL1_TOTAL"},
        {"NO_SUCH", "", ""},                      {"", "НемаєТакого", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TDBDataModule::FieldAliasOf(QString::fromUtf8(c.field), QString::fromUtf8(c.alias)),
                  QString::fromUtf8(c.expected))
            << c.field << c.alias;
}

// Adds nothing to the base fixture; the name groups these tests into a suite of their own.
class FieldAliases : public DataModule {};

TEST_F(FieldAliases, TheFirstStartWritesTheDictionaryAndTheCopyFindsItsAliases) {
    // Creating the module is what fills FIELDS: the test itself has inserted nothing.
    auto module = create();
    const auto stored = rows(QStringLiteral("SELECT FLD_OBJ_FLD, FLD_ALIAS, FLD_USERNAME FROM FIELDS"));
    ASSERT_EQ(stored.size(), 168u);
    for (const auto& row : stored)
        EXPECT_EQ(row[2].toString(), mainForm.userName);
    // Maps field names to aliases out of the module's copy, not out of the table.
    const auto aliases = data::aliasesByField(*module->FieldsIBClientDataSet);
    EXPECT_EQ(aliases.value("S_NUMBER"), "СчетНомер");
    EXPECT_EQ(aliases.value("_SumByWordsUkr"), "СуммаСловамиУкр(*)");
    // DZUL1_REG is in the second built-in table, whose entries are not among the 168 stored in
    // FIELDS.
    EXPECT_FALSE(aliases.contains("DZUL1_REG")) << "the application's aliases are fixed";

    // The user's edit is written back from the copy, every row with the current user.
    module->FieldsIBClientDataSet->locate("FLD_OBJ_FLD", db::Value("S_NUMBER"));
    // The edit is made in the copy, and RewriteFieldsTable() then carries it to the table.
    module->FieldsIBClientDataSet->edit();
    module->FieldsIBClientDataSet->fieldByName("FLD_ALIAS").setAsString("НомерРахунку");
    module->FieldsIBClientDataSet->post();
    // Changed after the rows were stored under the first name, so a count of 168 proves that rows
    // nobody edited are written again too.
    mainForm.userName = "other";
    ASSERT_TRUE(module->RewriteFieldsTable(false));
    EXPECT_EQ(scalar("SELECT FLD_ALIAS FROM FIELDS WHERE FLD_OBJ_FLD = 'S_NUMBER'").toString(), "НомерРахунку");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FIELDS WHERE FLD_USERNAME = 'other'").toInt(), 168);
}

TEST_F(FieldAliases, ADuplicateAliasKeepsTheFirstRowAndIsNamed) {
    // The rows go in before the module exists, because the aliases are read while it is created.
    // S_NUMBER is inserted first, yet D_NUMBER sorts before it and keeps the alias.
    exec("INSERT INTO FIELDS (FLD_OBJ_FLD, FLD_ALIAS) VALUES ('S_NUMBER', 'Номер')");
    exec("INSERT INTO FIELDS (FLD_OBJ_FLD, FLD_ALIAS) VALUES ('D_NUMBER', 'Номер')");
    exec("INSERT INTO FIELDS (FLD_OBJ_FLD, FLD_ALIAS) VALUES ('R_NUMBER', 'НомерВидаткової')");
    // The duplicate is reported from within create(), so unanswered messages must be allowed
    // beforehand.
    messages.allowUnanswered();
    auto module = create();
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.last().text.contains("Номер (S_NUMBER)")) << messages.last().text.toStdString();
    const auto aliases = data::aliasesByField(*module->FieldsIBClientDataSet);
    EXPECT_EQ(aliases.value("D_NUMBER"), "Номер") << "FIELDS is read in its order: FLD_OBJ_FLD";
    EXPECT_FALSE(aliases.contains("S_NUMBER"));
    EXPECT_EQ(aliases.value("R_NUMBER"), "НомерВидаткової");
    // A table that already holds rows is not filled up with the 168 built-in entries.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FIELDS").toInt(), 3) << "nothing is rewritten";
}

TEST_F(FieldAliases, AFailedRewriteKeepsTheRowsAndShowsOneMessage) {
    auto module = create();
    module->FieldsIBClientDataSet->first();
    module->FieldsIBClientDataSet->edit();
    // Sixty characters break the limit that the constraint adds afterwards, so it is the database
    // that refuses the rewrite, not the copy.
    module->FieldsIBClientDataSet->fieldByName("FLD_ALIAS").setAsString(QString(60, 'x'));
    module->FieldsIBClientDataSet->post();
    exec("ALTER TABLE FIELDS ADD CONSTRAINT FIELDS_SHORT_ALIAS CHECK (CHAR_LENGTH(FLD_ALIAS) < 50)");
    messages.answer(ui::mrOk);
    EXPECT_FALSE(module->RewriteFieldsTable(false));
    EXPECT_EQ(messages.last().text, "Виникла помилка при спробі перезаписати таблицю полів");
    // Both counts matter: the first shows that no row was lost or doubled, the second that an old
    // alias is still in place.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FIELDS").toInt(), 168);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FIELDS WHERE FLD_ALIAS = 'ДоговорСрок1'").toInt(), 1);
}

TEST(TemplateFunctions, EveryFunctionWithItsEdgeCases) {
    text::ScopedLocale locale(text::Locale{});
    data::TemplateFunctionContext c;
    c.currencyCode = "UAH";
    c.accountNo = "26002";
    // The rates are 20 for _VAT and 0 for _NR. The tax is contained in the sum: 120 * 20 / 120
    // gives 20 and leaves 100 for _NET, and -120 gives -20.
    c.rates = {types::Money::fromUnits(20), types::Money::fromUnits(0)};
    c.vatRate = "+";
    // Ten digits here and twelve in the own number: position 12 is past the end of the first and
    // gives an empty text, but picks the final 9 of the second. Positions count from 1, so 0 is
    // empty as well.
    c.firmTaxNumber = "1234567890";
    c.ownTaxNumber = "098765432109";
    // accountNo 26002 selects the second account, so the mfq functions return its bank, 1002,
    // 300002 and USD, although currencyCode says UAH. The third slot stays empty.
    c.ownAccounts = {{{"26001", "1001", "Банк А", "300001", "UAH"}, {"26002", "1002", "Банк Б", "300002", "USD"}, {}}};
    const QString error = "ПОМИЛКА В АРГУМЕНТІ ФУНКЦІЇ !!!";
    // logged says whether the call adds an entry to the log. An unreadable argument does, while a
    // digit position out of range or an unknown function yields an empty text without one.
    struct Case { const char* function; const char* argument; QString expected; bool logged; };
    const Case cases[] = {
        {"_DateByWordsUkr", "05.01.2007", "05 січня 2007 р.", false},
        {"_DateByWordsRus", "05.01.2007", "05 января 2007 г.", false},
        {"_DateByWordsUkr", "не дата", error, true},
        {"_FirmNALOGDigit", "3", "3", false},
        {"_FirmNALOGDigit", "12", "", false},
        {"_FirmNALOGDigit", "0", "", false},
        {"_FirmNALOGDigit", "abc", error, true},
        {"_MyFirmNALOGDigit", "12", "9", false},
        {"_FormatMoney", "12,33", "12 грн. 33 коп.", false},
        {"_GiveNRConstant", "*", "0", false},
        {"_GiveVATConstant", "*", "20", false},
        {"_GiveVATRateConstant", "*", "+", false},
        {"_NET", "120", "100", false},
        {"_VAT", "120", "20", false},
        {"_NR", "120", "0", false},
        {"_VAT", "-120", "-20", false},
        {"_VAT", "12x", error, true},
        {"_SumByWordsUkr", "1234,56", "Одна тисяча двісті тридцять чотири гривні 56 копійок", false},
        {"_SumByWordsUkr", "-5", "Мінус п’ять гривень 00 копійок", false},
        {"_SumByWordsRus", "2", "Две гривны 00 копеек", false},
        {"mfqBANK", "*", "Банк Б", false},
        {"mfqACCOUNT", "*", "26002", false},
        {"mfqACCOUNT2", "*", "1002", false},
        {"mfqMFO", "*", "300002", false},
        {"mfqCURRENCY", "*", "USD", false},
        {"_NoSuchFunction", "1", "", false},
    };
    for (const Case& k : cases) {
        // A fresh log for each call, so its size counts the entries of this call alone.
        QStringList log;
        EXPECT_EQ(data::callTemplateFunction(&log, QString::fromUtf8(k.argument), k.function, c), k.expected)
            << k.function << " " << k.argument;
        EXPECT_EQ(log.size(), k.logged ? 1 : 0) << k.function;
        if (k.logged)
            EXPECT_TRUE(log[0].startsWith("2: ПОМИЛКА В АРГУМЕНТІ ФУНКЦІЇ (")) << log[0].toStdString();
    }
    // Takes the names from the dictionary instead of a list here, so the functions between the two
    // bounds are covered without being repeated.
    for (int entry = data::FirstFunctionEntry; entry <= data::LastFunctionEntry; ++entry)
        EXPECT_EQ(data::callTemplateFunction(nullptr, "", data::reportVariable(entry).ObjField, c), "")
            << "an empty argument gives an empty text";
    // No own account has this number, so the lookup gives an error text instead of falling back to
    // another account.
    c.accountNo = "999";
    for (const char* f : {"mfqBANK", "mfqACCOUNT", "mfqACCOUNT2", "mfqMFO", "mfqCURRENCY"})
        EXPECT_EQ(data::callTemplateFunction(nullptr, "*", f, c), "ПОМИЛКА!, РАХУНОК НЕ ЗНАЙДЕНО") << f;
    EXPECT_EQ(data::callTemplateFunction(nullptr, "x", "_DateByWordsUkr", c), error) << "no log, no crash";
}

} // namespace

namespace {

TEST_F(FieldAliases, TheFirstOwnFirmComesWithTheDefaultTemplates) {
    // The templates go first because they carry the key of their firm in FILE_MY_COMP. With
    // MY_FIRM empty, creating the module adds the firm COMPANY and its templates.
    exec("DELETE FROM FILES_PR");
    exec("DELETE FROM MY_FIRM");
    auto module = create();
    const auto firm = scalar("SELECT M_KEY_ID FROM MY_FIRM WHERE M_SNAME = 'COMPANY'");
    // The key is bound in the next query, where a null would match no rows.
    ASSERT_FALSE(firm.isNull());
    // The checks by index rely on the order by key: 0 is the template with the lowest key and 11
    // the one with the highest.
    const auto stored = rows("SELECT FILE_KIND, FILE_NAME, FILE_FILENAME, FILE_USERNAME FROM FILES_PR "
                             "WHERE FILE_MY_COMP = :F ORDER BY FILE_KEY_ID", {{"F", firm}});
    ASSERT_EQ(stored.size(), 12u);
    EXPECT_EQ(stored[0][2].toString(), "schet.xls");
    EXPECT_EQ(stored[4][0].toString(), "Податкова-Корегуюча");
    EXPECT_EQ(stored[11][1].toString(), "Договір 2 суми");
    EXPECT_EQ(stored[11][3].toString(), mainForm.userName);
}

} // namespace
