/*
 * Fills a new database with invented but repeatable data for the benchmarks, and runs isql-fb as a
 * child process to measure it on such data. Own firms, firms and goods are written before the
 * documents, which point at firm keys from the range just filled; updates derived from the keys
 * then add the remaining details, and one commit at the end makes it all visible. A single random
 * generator with a fixed seed is shared by the whole fill, so adding, dropping or moving one draw
 * changes the values drawn after it. The measuring side reports wall time, peak memory and, on
 * request, the printed output, and can turn a journal's parameterised statement into plain text
 * for a script.
 */
#include "benchdata.h"

#include "benchrefbooks.h"

#include "data/databasecreation.h"
#include "data/defaulttemplates.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/cp1251.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <optional>
#include <stdexcept>

namespace bench {

namespace {

// Words are picked by index with the list's length as the bound, so adding, removing or reordering
// entries changes the generated data. They include Ґ, Є, І and Ї, letters that Windows-1251 can
// hold.
const QStringList Words = {
    QStringLiteral("Альфа"), QStringLiteral("Будівельник"), QStringLiteral("Вектор"), QStringLiteral("Грань"),
    QStringLiteral("Ґрунт"), QStringLiteral("Дніпро"), QStringLiteral("Єдність"), QStringLiteral("Житло"),
    QStringLiteral("Зоря"), QStringLiteral("Ірпінь"), QStringLiteral("Їжачок"), QStringLiteral("Київ"),
    QStringLiteral("Лан"), QStringLiteral("Мрія"), QStringLiteral("Нива"), QStringLiteral("Оріон"),
    QStringLiteral("Поділля"), QStringLiteral("Рось"), QStringLiteral("Світанок"), QStringLiteral("Техно"),
};

// Describes one document table to the generator. The prefix starts the table's column names, and
// the two line members are either both set or both null; null means documents without lines.
struct Kind {
    const char* table;
    const char* prefix;
    int share; // of 200
    // Adds the NUMBER column and its :NUM parameter together; the parameter may be set only when
    // this is true.
    bool hasNumber;
    const char* lineTable;
    const char* linePrefix;
};

// The shares add up to 200, so together the kinds make up size.documents, less what rounding down
// loses: 1,000 documents give 250 rows in SCHET and 75 in VYPISKA. The order of the rows is also
// the order of the random draws.
const Kind Kinds[] = {
    {"SCHET", "S_", 50, true, "SCHET_T", "ST_"},   {"PDRAFT", "P_", 30, true, nullptr, nullptr},
    {"DOG", "D_", 25, true, "DOG_T", "DT_"},       {"RASHOD", "R_", 30, true, "RASHOD_T", "RT_"},
    {"NALOG", "N_", 30, true, "NALOG_T", "NT_"},   {"VYPISKA", "V_", 15, true, nullptr, nullptr},
    {"NALOGIN", "NIN_", 10, true, nullptr, nullptr}, {"MAIL_OUT", "ML_", 10, false, nullptr, nullptr},
};

// Takes one draw per word and may repeat a word, so the result is not unique. Callers that want
// distinct names append the row's number.
QString name(QRandomGenerator& random, int words)
{
    QStringList parts;
    for (int i = 0; i < words; ++i)
        parts << Words[int(random.bounded(Words.size()))];
    return parts.join(u' ');
}

// Gives the column by which a line points at its document. Any name not tested for falls through
// to NT_NALOG, so a new line table in Kinds needs its own branch here.
const char* lineLink(const char* lineTable)
{
    if (!qstrcmp(lineTable, "SCHET_T"))
        return "ST_SCHET";
    if (!qstrcmp(lineTable, "DOG_T"))
        return "DT_DOG";
    if (!qstrcmp(lineTable, "RASHOD_T"))
        return "RT_RASHOD";
    return "NT_NALOG";
}

} // namespace

// Replaces whatever file is at the path. size.ownFirms must be at least 1 when documents are asked
// for, since their numbering divides by it. A failing schema script throws before any data is
// written.
void generateDatabase(const QString& path, const QString& schemaScript, const DataSize& size)
{
    db::ConnectionParams params;
    params.database = path;
    params.user = QStringLiteral("SYSDBA");
    QFile::remove(path);
    const auto failures = data::createDatabaseFromScript(params, schemaScript);
    if (!failures.empty())
        throw std::runtime_error("the schema script failed");

    db::Attachment attachment;
    attachment.attach(params);
    db::Transaction transaction(attachment, db::TransactionOptions::writing());
    db::TransactionGuard guard(transaction);
    // The fixed seed makes two runs with the same sizes draw the same values, so timings from
    // different runs are taken on like data.
    QRandomGenerator random(20261221);

    db::Statement ownFirm(attachment, transaction);
    // Matching on the key updates a row that already has it instead of failing on a duplicate.
    ownFirm.prepare(QStringLiteral("UPDATE OR INSERT INTO MY_FIRM (M_KEY_ID, M_SNAME, M_LNAME, M_CODE, M_1BANK, "
                                   "M_1ACCOUNT, M_1MFO, M_1CURRENCY, M_VAT_VAL) VALUES (:K, :S, :L, :C, :B, :A, :M, "
                                   "'UAH', 20) MATCHING (M_KEY_ID)"));
    for (int k = 1; k <= size.ownFirms; ++k) {
        ownFirm.setParameter(QStringLiteral("K"), k);
        ownFirm.setParameter(QStringLiteral("S"), QStringLiteral("ТОВ %1 %2").arg(name(random, 1)).arg(k));
        ownFirm.setParameter(QStringLiteral("L"), QStringLiteral("Товариство з обмеженою відповідальністю «%1»")
                                                       .arg(name(random, 2)));
        ownFirm.setParameter(QStringLiteral("C"), QString::number(30000000 + k));
        ownFirm.setParameter(QStringLiteral("B"), QStringLiteral("АТ КБ «ПриватБанк»"));
        // The last three digits are k modulo 10 with leading zeros, completing the 29 characters
        // of a Ukrainian IBAN: own firm 7 ends in 007 and own firm 12 in 002.
        ownFirm.setParameter(QStringLiteral("A"), QStringLiteral("UA213052990000026007233566%1").arg(k % 10, 3, 10, QChar(u'0')));
        ownFirm.setParameter(QStringLiteral("M"), QStringLiteral("305299"));
        ownFirm.execute();
    }
    // Each own firm has the default template list a new firm gets, over the shipped sets.
    db::Statement templateRow(attachment, transaction);
    templateRow.prepare(QStringLiteral("INSERT INTO FILES_PR (FILE_MY_COMP, FILE_KIND, FILE_NAME, FILE_FILENAME, "
                                       "FILE_USERNAME) VALUES (:K, :KIND, :N, :F, 'bench')"));
    for (int k = 1; k <= size.ownFirms; ++k) {
        for (const data::DefaultTemplate& row : data::defaultTemplates()) {
            templateRow.setParameter(QStringLiteral("K"), k);
            templateRow.setParameter(QStringLiteral("KIND"), QString::fromUtf8(row.kind));
            templateRow.setParameter(QStringLiteral("N"), QString::fromUtf8(row.name));
            templateRow.setParameter(QStringLiteral("F"), QString::fromUtf8(row.fileName));
            templateRow.execute();
        }
    }
    db::Statement setGenerator(attachment, transaction);
    // The keys above were given explicitly, which leaves the generator where it was. Setting it to
    // the last key used makes the next value drawn from it a free one: after 3 own firms it gives
    // 4. The number goes into the text because this statement takes no parameters.
    setGenerator.prepare(QStringLiteral("SET GENERATOR MFIRM_KEY_GEN TO %1").arg(size.ownFirms),
                         db::ParameterMode::Raw);
    setGenerator.execute();

    // The firms are one common pool: 2 own firms with 500 each give keys 1 to 1,000, and a
    // document of either own firm may name any of them.
    const int firms = size.ownFirms * size.firmsPerOwnFirm;
    db::Statement firm(attachment, transaction);
    firm.prepare(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME, F_LNAME, F_B_CODE, F_GRP, F_TEL1, F_ADDR1, "
                                "F_EMAIL1) VALUES (:K, :S, :L, :C, :G, :T, :A, :E)"));
    db::Statement account(attachment, transaction);
    account.prepare(QStringLiteral("INSERT INTO FIRM_BNK (FB_COMP_ID, FB_ACCOUNT, FB_BANK, FB_MFO, FB_CURRENCY) "
                                   "VALUES (:K, :A, :B, :M, 'UAH')"));
    for (int k = 1; k <= firms; ++k) {
        firm.setParameter(QStringLiteral("K"), k);
        firm.setParameter(QStringLiteral("S"), QStringLiteral("%1 %2").arg(name(random, 2)).arg(k));
        firm.setParameter(QStringLiteral("L"), QStringLiteral("ПП «%1»").arg(name(random, 3)));
        firm.setParameter(QStringLiteral("C"), QString::number(20000000 + k));
        firm.setParameter(QStringLiteral("G"), name(random, 1));
        // The number is padded to seven digits, so firm 42 gets +380440000042.
        firm.setParameter(QStringLiteral("T"), QStringLiteral("+38044%1").arg(k, 7, 10, QChar(u'0')));
        firm.setParameter(QStringLiteral("A"), QStringLiteral("м. Київ, вул. %1, %2").arg(name(random, 1)).arg(k % 200));
        firm.setParameter(QStringLiteral("E"), QStringLiteral("office%1@example.com").arg(k));
        firm.execute();
        account.setParameter(QStringLiteral("K"), k);
        // Adding k gives each firm an account number of its own. The bank code passed here is the
        // one stored in FB_MFO below, and the two should stay equal.
        account.setParameter(QStringLiteral("A"), ukrainianIban(QStringLiteral("300465"), 26000000000000 + k));
        account.setParameter(QStringLiteral("B"), QStringLiteral("АТ «Ощадбанк»"));
        account.setParameter(QStringLiteral("M"), QStringLiteral("300465"));
        account.execute();
    }
    // Same reason as for the own firms: the firm keys were written explicitly, so the generator
    // has to catch up with them.
    setGenerator.prepare(QStringLiteral("SET GENERATOR FIRM_KEY_GEN TO %1").arg(firms), db::ParameterMode::Raw);
    setGenerator.execute();

    db::Statement goods(attachment, transaction);
    // Every factor 1, as the goods book writes an empty one.
    goods.prepare(QStringLiteral("INSERT INTO TOVAR (TV_SNAME, TV_LNAME, TV_GRP, TV_UNIT, TV_PRICE1, TV_FACTOR1, "
                                 "TV_FACTOR2, TV_FACTOR3, TV_FACTOR4, TV_FACTOR5) "
                                 "VALUES (:S, :L, :G, 'шт.', :P, 1, 1, 1, 1, 1)"));
    for (int k = 1; k <= size.goods; ++k) {
        goods.setParameter(QStringLiteral("S"), QStringLiteral("%1 %2").arg(name(random, 1)).arg(k));
        goods.setParameter(QStringLiteral("L"), name(random, 4));
        goods.setParameter(QStringLiteral("G"), name(random, 1));
        goods.setParameter(QStringLiteral("P"), types::Money::fromRaw(random.bounded(100, 10000000)));
        goods.execute();
    }

    const QDate first(2017, 1, 1);
    const int days = int(first.daysTo(QDate(2026, 12, 31)));
    for (const Kind& kind : Kinds) {
        const QString p = QString::fromLatin1(kind.prefix);
        const QString columns = QStringLiteral("%1MY_COMP, %1DDATE, %1COMP_ID, %1TOTAL, %1NOTES%2")
                                    .arg(p, kind.hasNumber ? QStringLiteral(", %1NUMBER").arg(p) : QString());
        db::Statement document(attachment, transaction);
        // The values stand in the order of the column list, with the optional number last in both.
        // RETURNING hands back the key the database gave the document, which its lines need.
        document.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (:M, :D, :F, :T, :N%3) RETURNING %4KEY_ID")
                             .arg(QLatin1String(kind.table), columns,
                                  kind.hasNumber ? QStringLiteral(", :NUM") : QString(), p));
        db::Statement line(attachment, transaction);
        // For a kind without lines the statement stays unprepared, and the loop below moves on
        // before it would be used.
        if (kind.lineTable) {
            const QString lp = QString::fromLatin1(kind.linePrefix);
            // In a line table NUMBER is the quantity, hence :Q, unlike the NUMBER of a document.
            line.prepare(QStringLiteral("INSERT INTO %1 (%2, %3SNAME, %3LNAME, %3UNIT, %3PRICE, %3NUMBER, "
                                        "%3TOTAL_NET, %3VAT, %3TOTAL) VALUES (:K, :S, :L, 'шт.', :P, :Q, :NET, "
                                        ":VAT, :TOT)")
                             .arg(QLatin1String(kind.lineTable), QLatin1String(lineLink(kind.lineTable)), lp));
        }
        // Multiplying before dividing keeps the integer result from dropping to zero, as a share
        // divided by 200 would. The rest is cut off: 100 documents with a share of 15 give 7.
        const int count = size.documents * kind.share / 200;
        for (int i = 0; i < count; ++i) {
            // Own firms take turns, so their document counts within a kind differ by at most one.
            const int own = 1 + i % size.ownFirms;
            document.setParameter(QStringLiteral("M"), own);
            // The bound of the draw is exclusive, so one is added to let 31 December 2026 come up
            // as well.
            document.setParameter(QStringLiteral("D"), first.addDays(random.bounded(days + 1)));
            document.setParameter(QStringLiteral("F"), 1 + int(random.bounded(firms)));
            const types::Money price = types::Money::fromRaw(random.bounded(1000, 50000000));
            const types::Money quantity = types::Money::fromUnits(1 + random.bounded(20));
            const types::Money net = price * quantity;
            // A raw 2000 is the factor 0.2: a price of 100 and a quantity of 3 give 300 net, 60
            // VAT and a total of 360.
            const types::Money vat = net * types::Money::fromRaw(2000);
            document.setParameter(QStringLiteral("T"), net + vat);
            document.setParameter(QStringLiteral("N"), name(random, 3));
            // Numbers run from 1 within each own firm and end in its key. With 3 own firms, i = 4
            // belongs to own firm 2 and is its second document, so it becomes "2-2".
            if (kind.hasNumber)
                document.setParameter(QStringLiteral("NUM"), QStringLiteral("%1-%2").arg(i / size.ownFirms + 1).arg(own));
            document.execute();
            const int key = document.value(0).toInt();
            if (!kind.lineTable)
                continue;
            // One to three lines. They take the price, quantity and sums already drawn for the
            // document; only their count and names are drawn here.
            const int lines = 1 + int(random.bounded(3));
            for (int l = 0; l < lines; ++l) {
                line.setParameter(QStringLiteral("K"), key);
                line.setParameter(QStringLiteral("S"), name(random, 2));
                line.setParameter(QStringLiteral("L"), name(random, 4));
                line.setParameter(QStringLiteral("P"), price);
                line.setParameter(QStringLiteral("Q"), quantity);
                line.setParameter(QStringLiteral("NET"), net);
                line.setParameter(QStringLiteral("VAT"), vat);
                line.setParameter(QStringLiteral("TOT"), net + vat);
                line.execute();
            }
        }
    }
    // What the journals show beyond the columns above: names and purposes, marks, statuses,
    // a few inactive documents and corrections. Derived from the keys, so the data stays the same.
    const char* const details[] = {
        "UPDATE PDRAFT SET P_F_LNAME = (SELECT F_LNAME FROM FIRM WHERE F_KEY_ID = P_COMP_ID), "
        "P_USAGEALL = 'Оплата за товари згідно рахунку № ' || P_NUMBER || ASCII_CHAR(13) || ASCII_CHAR(10) "
        "|| 'У т.ч. ПДВ 20%', P_IS_PRINTED = MOD(P_KEY_ID, 3), P_IS_EXPORTED = MOD(P_KEY_ID, 4) / 3",
        "UPDATE FIRM SET F_CONTACT1 = CASE MOD(F_KEY_ID, 4) WHEN 0 THEN 'Іваненко Петро' WHEN 1 THEN 'Шевчук Ольга' "
        "WHEN 2 THEN 'Коваленко Андрій' ELSE 'Бондар Ірина' END",
        "UPDATE DOG SET D_SUM1 = D_TOTAL / 2, D_SUM2 = D_TOTAL - D_TOTAL / 2, D_PAID1 = MOD(D_KEY_ID, 2), "
        "D_PAID2 = MOD(D_KEY_ID, 3) / 2, D_DATE1 = D_DDATE + 10, D_DATE2 = D_DDATE + 60, "
        "D_STATUS = CASE MOD(D_KEY_ID, 3) WHEN 0 THEN '+' WHEN 1 THEN '?' ELSE '' END, "
        "D_TOV_NUM = 1 + MOD(D_KEY_ID, 20), D_TOV_NAME = 'Послуги з постачання'",
        "UPDATE SCHET SET S_PAID = MOD(S_KEY_ID, 2), S_DATE_EX = S_DDATE + 5",
        "UPDATE RASHOD SET R_ORDER_TEXT = 'Замовлення № ' || R_KEY_ID, "
        "R_STATUS = CASE MOD(R_KEY_ID, 3) WHEN 0 THEN '+' WHEN 1 THEN '~' ELSE '' END",
        "UPDATE NALOG SET N_ORDER_TEXT = 'Замовлення № ' || N_KEY_ID, N_VAT_PAYER = MOD(N_KEY_ID, 2), "
        "N_K_NALOG_KEY = CASE WHEN MOD(N_KEY_ID, 13) = 0 THEN N_KEY_ID - 1 ELSE 0 END",
        "UPDATE VYPISKA SET V_ORDER_TEXT = 'Оплата за рахунком № ' || V_KEY_ID",
        "UPDATE NALOGIN SET NIN_ORDER_TEXT = 'Замовлення № ' || NIN_KEY_ID, NIN_VAT_PAYER = 1 - MOD(NIN_KEY_ID, 2)",
        "UPDATE MAIL_OUT SET ML_COMP_NAME = (SELECT F_LNAME FROM FIRM WHERE F_KEY_ID = ML_COMP_ID)",
    };
    // These run after the inserts because some copy names from FIRM and the rest compute from keys
    // the documents already have. N_K_NALOG_KEY, for one, links document 26 to 25 and stays 0
    // where the key is not a multiple of 13.
    for (const char* sql : details) {
        db::Statement update(attachment, transaction);
        update.prepare(QString::fromUtf8(sql));
        update.execute();
    }
    for (const Kind& kind : Kinds) {
        // Bank statements have no active flag.
        if (!qstrcmp(kind.table, "VYPISKA"))
            continue;
        db::Statement inactive(attachment, transaction);
        // Switches off one key in 17: 17, 34, 51 and so on.
        inactive.prepare(QStringLiteral("UPDATE %1 SET %2ACTIVE = 0 WHERE MOD(%2KEY_ID, 17) = 0")
                             .arg(QLatin1String(kind.table), QLatin1String(kind.prefix)));
        inactive.execute();
    }
    // The helpers get the same transaction, so their rows become visible with everything else at
    // the commit below, and an exception in any of them comes before that commit.
    generateBanks(attachment, transaction);
    generateFirmEvents(attachment, transaction, firms);
    generateFirmRequisites(attachment, transaction, firms);
    guard.commit();
    attachment.detach();
}

// Blocks until the child ends. Throws when a temporary file cannot be opened, or when isql-fb
// cannot be started, is killed by a signal or exits with a code other than 0.
ChildRun runIsql(const QString& database, const QString& script, IsqlOutput output)
{
    // The program's own connection character set where the script fits it, so both fetch the same
    // bytes; UTF-8 for a script that holds what Windows-1251 lacks.
    const std::optional<QByteArray> cp1251 = text::encodeCp1251(script);
    const char* const charset = cp1251 ? "WIN1251" : "UTF8";
    QTemporaryFile file;
    QTemporaryFile printed;
    // A QTemporaryFile has no file name until it is opened, so both are opened before their paths
    // are taken.
    if (!file.open() || !printed.open())
        throw std::runtime_error("no temporary file");
    file.write(cp1251 ? *cp1251 : script.toUtf8());
    // The child reads the script by its path, so bytes still in this process's buffer would be
    // missing from what it runs.
    file.flush();
    const QByteArray scriptPath = QFile::encodeName(file.fileName());
    // Output that is not wanted goes to the null device, so no file has to be written during the
    // measurement.
    const QByteArray outputPath = output == IsqlOutput::Kept ? QFile::encodeName(printed.fileName()) : "/dev/null";
    const QByteArray databasePath = QFile::encodeName(database);
    // The clock starts before the fork, so the time includes starting isql-fb and attaching, not
    // just the statements.
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execlp("isql-fb", "isql-fb", "-q", "-user", "SYSDBA", "-ch", charset, "-sqldialect", "1", "-i",
               scriptPath.constData(), "-o", outputPath.constData(), databasePath.constData(), static_cast<char*>(nullptr));
        // Reached only when execlp fails, for instance because isql-fb is not installed. _exit
        // ends the child without running exit handlers or flushing buffers copied from the parent,
        // and 127 makes the parent throw.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 returns the resource usage of this one child; RUSAGE_CHILDREN would give the largest
    // peak among the children waited for so far.
    wait4(child, &status, 0, &usage);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The exit code has a meaning only after a normal exit, so that is tested first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("isql-fb failed");
    ChildRun run{seconds(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()), usage.ru_maxrss, {}};
    if (output == IsqlOutput::Kept) {
        // Read after the clock has stopped, so fetching and decoding the output is not counted.
        // This handle has written nothing and still stands at the start of the file.
        const QByteArray bytes = printed.readAll();
        // The bytes are in the character set isql-fb was told to use, so the same choice decides
        // how they are decoded.
        run.output = cp1251 ? text::decodeCp1251(bytes) : QString::fromUtf8(bytes);
    }
    return run;
}

// Puts values in place of the parameters, so that isql-fb can run the journal's statement from a
// script.
QString literalJournalSql(const QString& sql, int ownFirm, QDate startDate)
{
    QString literal = sql;
    literal.replace(QStringLiteral(":M_KEY_ID"), QString::number(ownFirm));
    // Every other parameter of a journal is its start date.
    literal.replace(QRegularExpression(QStringLiteral(":[A-Z]+_DDATE\\b")),
                    u'\'' + startDate.toString(QStringLiteral("dd.MM.yyyy")) + u'\'');
    return literal;
}

// The peak covers the whole life of the process and never goes down, so a reading also contains
// whatever earlier work needed. Linux reports it in KiB, the same unit as the peak runIsql
// returns.
long ownPeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double seconds(qint64 nanoseconds) { return double(nanoseconds) / 1e9; }

} // namespace bench
