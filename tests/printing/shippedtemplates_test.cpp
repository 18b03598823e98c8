// The program's own template sets: what each set keeps of a source, and every file of every set
// filled by a real print run on a document with all its columns.
#include "data/datamodule_fixture.h"

#include "data/defaulttemplates.h"
#include "platform/office/libreoffice.h"
#include "printing/printrun.h"
#include "printing/shippedtemplates.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the text filter that turns one template source into the variant for a set: a marked row
// or paragraph stays only when its tax condition holds, and its mark is removed either way.
TEST(ShippedTemplateSets, EachSetKeepsItsTaxRowsAndParagraphsWithoutTheirMarks)
{
    // Covers a marked row, an unmarked row, marked paragraphs and a row with two marks inside a
    // cell. The empty paragraph comes right after a marked one, so a removal that reaches too far
    // would take it along.
    const QString source = QStringLiteral(
        "<t><table:table-row><text:p>[?ПДВ]ПДВ 20 %</text:p></table:table-row>"
        "<table:table-row><text:p>Разом</text:p></table:table-row>"
        "<text:p text:style-name=\"P\">[?безПДВ]Без ПДВ</text:p>"
        "<text:p>[?Реклама]Збір на рекламу</text:p><text:p/>"
        "<table:table-row><table:table-cell><text:p>[?ПДВ][?Реклама]обидва</text:p></table:table-cell></table:table-row></t>");
    // Two marks on one row must both hold: "обидва" is kept only with VAT and advertising tax
    // together, and in the last case it goes although the advertising tax applies.
    const struct {
        bool vat, adTax;
        QStringList kept, gone;
    } cases[] = {
        {true, false, {"ПДВ 20 %", "Разом"}, {"Без ПДВ", "Збір на рекламу", "обидва"}},
        {true, true, {"ПДВ 20 %", "Збір на рекламу", "обидва"}, {"Без ПДВ"}},
        {false, false, {"Без ПДВ", "Разом"}, {"ПДВ 20 %", "Збір на рекламу", "обидва"}},
        {false, true, {"Без ПДВ", "Збір на рекламу"}, {"ПДВ 20 %", "обидва"}},
    };
    for (const auto& c : cases) {
        const QString set = printing::templateSourceForSet(source, c.vat, c.adTax);
        EXPECT_FALSE(set.contains(QStringLiteral("[?"))) << set.toStdString();
        // The outer element must survive at both ends, whatever was cut from between.
        EXPECT_TRUE(set.startsWith(QStringLiteral("<t>")) && set.endsWith(QStringLiteral("</t>")));
        EXPECT_TRUE(set.contains(QStringLiteral("<text:p/>")));
        for (const QString& text : c.kept)
            EXPECT_TRUE(set.contains(text)) << c.vat << c.adTax << " " << text.toStdString();
        for (const QString& text : c.gone)
            EXPECT_FALSE(set.contains(text)) << c.vat << c.adTax << " " << text.toStdString();
    }
}

// Ties three lists together: the file names the program ships, the sources they are made from, and
// the files lying in each set's folder.
TEST(ShippedTemplateSets, EveryDefaultTemplateOfTheOfficeHasItsSource)
{
    const QStringList files = printing::shippedTemplateFiles();
    EXPECT_EQ(files.size(), 10);
    for (const QString& file : files) {
        // Only the base name has to match, as "schet.xls" is made from "schet.fods" or
        // "schet.fodt".
        const QString base = QFileInfo(file).completeBaseName();
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral(KVX_TEMPLATE_SOURCES_DIR "/") + base + ".fods") ||
                    QFileInfo::exists(QStringLiteral(KVX_TEMPLATE_SOURCES_DIR "/") + base + ".fodt"))
            << file.toStdString();
        // The size is 0 for a missing file as well as for an empty one, so one check covers both.
        // The set's name already ends with its slash.
        for (const QString& set : data::templateSetFolders())
            EXPECT_TRUE(QFileInfo(QStringLiteral(KVX_SHIPPED_TEMPLATES_DIR "/") + set + file).size() > 0)
                << (set + file).toStdString();
    }
}

// Stores one document of each kind, with the columns the templates print filled in, and opens the
// saved copies in a real office to read their text.
class ShippedTemplatesFilled : public DataModule {
protected:
    void SetUp() override
    {
        // This updates the own firm rather than adding it, so it relies on a row with key 1 being
        // there already; without that row the statement would change nothing.
        exec("UPDATE MY_FIRM SET M_SNAME = 'Світанок', M_LNAME = 'ТОВ «Світанок»', M_CODE = '32855961', "
             "M_1BANK = 'АТ «Приватбанк»', M_1ACCOUNT = 'UA213052990000026007233566001', M_1MFO = '305299', "
             "M_1CURRENCY = 'UAH', M_ADDRESS = 'м. Київ, вул. Хрещатик, 22', M_TEL = '044 555 12 12', "
             "M_DIR = 'Коваленко О. П.', M_BUCH = 'Мельник І. В.', M_NALOG = '328559626555', "
             "M_SVID_NO = '100234567', M_VAT_VAL = 20, M_NR_VAL = 0 WHERE M_KEY_ID = 1");
        exec("INSERT INTO FIRM (F_KEY_ID, F_SNAME, F_LNAME, F_B_CODE, F_B_ADDR, F_B_TEL, F_B_DIR, F_B_NALOG, "
             "F_B_SVID_NO, F_B_USTAV) VALUES (10, 'Ґрунт', 'ПП «Ґрунт-Агро»', '24567890', 'м. Полтава, вул. Соборна, 5', "
             "'0532 60 70 80', 'Шевчук Т. М.', '245678916001', '200345678', 'Статуту')");
        exec("INSERT INTO FIRM_BNK (FB_KEY_ID, FB_COMP_ID, FB_ACCOUNT, FB_BANK, FB_MFO, FB_CURRENCY) VALUES "
             "(1, 10, 'UA573282090000026002000012345', 'АТ «Ощадбанк»', '328209', 'UAH')");
        // Eleven values shared by the four document headers. Each INSERT below must list its
        // matching columns in this same order right after the key: own firm, account, currency,
        // date, number, buyer, total, net, VAT, NR and VAT rate. The sums agree: 1000 + 200 + 0 =
        // 1200.
        const char* common = "1, 1, 'UAH', '21.12.2026', 'Н-17', 10, 1200, 1000, 200, 0, '+'";
        exec(QStringLiteral("INSERT INTO SCHET (S_KEY_ID, S_MY_COMP, S_MF_ACC, S_MF_CURR, S_DDATE, S_NUMBER, S_COMP_ID, "
                            "S_TOTAL, S_TOTAL_NET, S_VAT, S_NR, S_VAT_RATE, S_DATE_EX, S_DOGOVOR, S_NOTES) VALUES (%1, %2, "
                            "'31.12.2026', 'Договір № 5 від 01.12.2026', 'Оплата протягом 5 днів')")
                 .arg(50).arg(QString::fromUtf8(common)));
        exec(QStringLiteral("INSERT INTO RASHOD (R_KEY_ID, R_MY_COMP, R_MF_ACC, R_MF_CURR, R_DDATE, R_NUMBER, R_COMP_ID, "
                            "R_TOTAL, R_TOTAL_NET, R_VAT, R_NR, R_VAT_RATE, R_ORDER_TEXT, R_TERMS, R_DOV_NAME, R_DOV_NUM, "
                            "R_DOV_DATE, R_NOTES) VALUES (%1, %2, 'Рахунок № Н-17', 'Оплата по факту', 'Шевчук Т. М.', "
                            "'112', '20.12.2026', 'Без претензій')")
                 .arg(60).arg(QString::fromUtf8(common)));
        // This row serves both the tax invoice and its correction. The N_K_ columns hold the
        // correction's change, -100 with -20 VAT, while the total of 1200 stays for the plain
        // invoice.
        exec(QStringLiteral("INSERT INTO NALOG (N_KEY_ID, N_MY_COMP, N_MF_ACC, N_MF_CURR, N_DDATE, N_NUMBER, N_COMP_ID, "
                            "N_TOTAL, N_TOTAL_NET, N_VAT, N_NR, N_VAT_RATE, N_DDATE_SELL, N_ORDER_TEXT, N_TERMS, N_NOTES, "
                            "N_K_NALOG_KEY, N_K_ORDER_TEXT, N_K_DATE, N_K_TOTAL, N_K_VAT) VALUES (%1, %2, '21.12.2026', "
                            "'Договір поставки № 5', 'Оплата з поточного рахунку', 'Без приміток', 70, '№ 12 від 01.12.2026', "
                            "'01.12.2026', -100, -20)")
                 .arg(70).arg(QString::fromUtf8(common)));
        // The two payments of 600 add up to the total of 1200, and both contract templates print
        // from this one row.
        exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_MF_ACC, D_MF_CURR, D_DDATE, D_NUMBER, D_COMP_ID, "
                            "D_TOTAL, D_TOTAL_NET, D_VAT, D_NR, D_VAT_RATE, D_SUM1, D_DATE1, D_SUM2, D_DATE2, D_NOTES) "
                            "VALUES (%1, %2, 600, '25.12.2026', 600, '25.01.2027', 'Додаток 1 є частиною договору')")
                 .arg(80).arg(QString::fromUtf8(common)));
        // Ten units at 33.3333 round to 333.33 net, and with 66.67 VAT each line comes to 400, so
        // three lines give the header's 1200.
        for (int n = 1; n <= 3; ++n) {
            const QString name = QStringLiteral("Насіння соняшнику, сорт %1").arg(n);
            exec("INSERT INTO SCHET_T (ST_SCHET, ST_LNAME, ST_UNIT, ST_NUMBER, ST_PRICE, ST_TOTAL_NET, ST_VAT, ST_TOTAL) "
                 "VALUES (50, :N, 'кг', 10, 33.3333, 333.33, 66.67, 400)", {{"N", name}});
            exec("INSERT INTO RASHOD_T (RT_RASHOD, RT_LNAME, RT_UNIT, RT_NUMBER, RT_PRICE, RT_TOTAL_NET, RT_VAT, RT_TOTAL) "
                 "VALUES (60, :N, 'кг', 10, 33.3333, 333.33, 66.67, 400)", {{"N", name}});
            exec("INSERT INTO NALOG_T (NT_NALOG, NT_LNAME, NT_UNIT, NT_NUMBER, NT_PRICE, NT_TOTAL_NET, NT_VAT, NT_TOTAL, "
                 "NT_K_NUMBER, NT_K_PRICE, NT_K_REASON) VALUES (70, :N, 'кг', 10, 33.3333, 333.33, 66.67, 400, -1, 0, "
                 "'Повернення товару')", {{"N", name}});
            exec("INSERT INTO DOG_T (DT_DOG, DT_LNAME, DT_UNIT, DT_NUMBER, DT_PRICE, DT_TOTAL_NET, DT_VAT, DT_TOTAL) "
                 "VALUES (80, :N, 'кг', 10, 33.3333, 333.33, 66.67, 400)", {{"N", name}});
        }
        module = create();
    }

    // The saved copy's text: the main text of a document, the cells of a workbook's first sheet.
    QString savedText(const QString& path)
    {
        if (path.endsWith(QStringLiteral(".doc")))
            return office.openWriter(path)->text();
        auto book = office.openCalc(path);
        QStringList cells;
        // Number cells are written by QString::number, with a point and at most six significant
        // digits, not as the sheet displays them. Checks on this text should therefore look for
        // words rather than formatted sums.
        for (const auto& row : book->read(book->usedRange()))
            for (const office::Cell& cell : row)
                cells << (cell.kind == office::Cell::Number ? QString::number(cell.number) : cell.text);
        return cells.join(QLatin1Char(' '));
    }

    std::unique_ptr<TDBDataModule> module;
    office::LibreOffice office;
    QTemporaryDir out;
};

// Fills every listed file of every set from the stored documents and reads the saved copy back,
// looking for markers left over, the total in words and the buyer's name.
TEST_F(ShippedTemplatesFilled, EveryFileOfEverySetPrintsCleanlyWithTheTotalInWords)
{
    const struct {
        const char* file;
        data::DocKind kind;
        int key;
        // Rows that leave this out get the default, the words for 1200; only the correction
        // overrides it, with the words for its change of -100.
        const char* words = "одна тисяча двісті"; // the total in words: the correction's is its change
    } files[] = {
        {"schet.xls", data::DocKind::Schet, 50},     {"schet_sm.xls", data::DocKind::Schet, 50},
        {"rashod.xls", data::DocKind::Rashod, 60},   {"rashod_sm.xls", data::DocKind::Rashod, 60},
        {"act.xls", data::DocKind::Rashod, 60},      {"nalog.xls", data::DocKind::Nalog, 70},
        {"nalog_sm.xls", data::DocKind::Nalog, 70},  {"nalog-kor.xls", data::DocKind::Nalog, 70, "мінус сто"},
        {"dog_1sum.doc", data::DocKind::Dog, 80},    {"dog_2sum.doc", data::DocKind::Dog, 80},
    };
    // Matches a pair of underscores with at least one letter and no space between them, such as
    // "_СчетНомер_". A blank line for a signature, made of underscores alone, does not match. The
    // Ukrainian letters are listed one by one because they lie outside the range А-я.
    const QRegularExpression leftMarker(QStringLiteral("_[^_\\s]*[А-Яа-яІіЇїЄєҐґA-Za-z][^_\\s]*_"));
    for (const QString& set : data::templateSetFolders()) {
        for (const auto& f : files) {
            QStringList log;
            QString shown;
            printing::PrintRunHooks hooks;
            hooks.log = [&](const QString& line) { log << line; };
            // Errors go into the same log as the progress lines, so a failed expectation prints
            // them in the order they came.
            hooks.error = [&](const QString& text) { log << QStringLiteral("ПОМИЛКА: ") + text; };
            hooks.show = [&](const QString& path) { shown = path; };
            printing::PrintRequest request;
            request.kind = f.kind;
            request.key = f.key;
            request.templatePath = QStringLiteral(KVX_SHIPPED_TEMPLATES_DIR "/") + set + QString::fromUtf8(f.file);
            // The set's two digits go into the output name, so copies of the same template from
            // different sets do not overwrite each other.
            request.outputBase = out.filePath(set.left(2) + QFileInfo(QString::fromUtf8(f.file)).completeBaseName());
            // Without printing, the run hands the saved copy to the show hook, and that is how the
            // test learns the file's path.
            request.print = false;
            // The folder's digits choose the rates: the first is VAT, the second advertising tax.
            // "10/" gives 20 and 0, while a set starting with "11" gives 20 and 5. The stored
            // document stays the same for all sets.
            request.rates = {types::Money::fromUnits(set.startsWith(QLatin1Char('1')) ? 20 : 0),
                             types::Money::fromUnits(set.at(1) == QLatin1Char('1') ? 5 : 0)};
            request.vatRate = QStringLiteral("+");
            const std::string where = (set + QString::fromUtf8(f.file)).toStdString();
            // Done is required, so a run that ends with warnings fails here too; the whole log is
            // printed with it.
            EXPECT_EQ(printing::runPrint(*module, office, request, hooks), printing::PrintOutcome::Done)
                << where << "\n" << log.join('\n').toStdString();
            // With no path there is nothing to read back, so this ends the whole test, not just
            // the current file.
            ASSERT_FALSE(shown.isEmpty()) << where;
            const QString text = savedText(shown);
            const auto left = leftMarker.match(text);
            EXPECT_FALSE(left.hasMatch()) << where << ": " << left.captured(0).toStdString();
            // Case is ignored because the words may start with a capital letter.
            EXPECT_TRUE(text.contains(QString::fromUtf8(f.words), Qt::CaseInsensitive)) << where << "\n" << text.toStdString();
            // The buyer's name has a Ґ and angle quotes, so it also shows that such characters
            // survive the saved .doc and .xls formats.
            EXPECT_TRUE(text.contains(QStringLiteral("ПП «Ґрунт-Агро»"))) << where;
        }
    }
}

} // namespace
