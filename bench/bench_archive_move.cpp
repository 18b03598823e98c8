// Moving N payment orders into the archive as the archive window does (keys read once, copies
// and the delete by blocks of those keys, one snapshot transaction), against isql-fb running one
// INSERT ... SELECT and one DELETE over the same orders in one transaction, on the same data in
// the same run:
//   bench_archive_move [--orders N] [--runs R]   (defaults 10,000 and 3; times are medians)
// Prints "move", "isql" (seconds, the attachment included in both) and "ratio".
#include "benchdata.h"
#include "benchprogram.h"
#include "benchrun.h"

#include "data/databasecreation.h"
#include "data/pdraftarchive.h"
#include "platform/db/attachment.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// The last day the move takes in. fillOrders dates its orders from 1 January 2024 to 30 December
// 2024 at the latest, so the whole table falls within the limit and both sides move the same rows.
// isqlScript spells the same limit by hand as a date literal, so the two have to change together.
const QDate UpTo(2025, 1, 1);

// N orders of own firm 1 dated in 2024, filled as the editor fills them; the archive emptied.
void fillOrders(const db::ConnectionParams& params, int orders)
{
    // Uses an attachment of its own, closed before either side is timed, so that filling the
    // tables costs neither of them anything.
    db::Attachment attachment;
    attachment.attach(params);
    bench::exec(attachment, QStringLiteral("DELETE FROM ARC_PDT"));
    bench::exec(attachment, QStringLiteral("DELETE FROM PDRAFT"));
    // The day is the order's number modulo 365, so order 0 falls on 1 January, order 364 on 30
    // December (2024 is a leap year) and order 365 on 1 January again. The own firm is 1 in each
    // row, as both ourMove and isqlScript select on it.
    bench::exec(attachment, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
        "INSERT INTO PDRAFT (P_MY_COMP, P_DDATE, P_NUMBER, P_COMP_ID, P_ACC_ID, P_TOTAL, P_DATE_WRD, P_TOTAL_WRD, "
        "P_USAGE1, P_USAGE2, P_USAGEALL, P_VAT_VAL, P_VAT_IS, P_BUDGET, P_NOTES, P_USERNAME, P_MF_LNAME, P_MF_CODE, "
        "P_MF_ACCOUNT, P_MF_BANK, P_MF_MFO, P_MF_CURRENCY, P_F_LNAME, P_F_B_CODE, P_F_ACCOUNT, P_F_BANK, P_F_MFO) "
        "VALUES (1, DATEADD(MOD(:I, 365) DAY TO CAST('2024-01-01' AS DATE)), 'PD-' || :I, 1, 1, 1200 + :I, "
        "'01 січня 2024 р.', 'Одна тисяча двісті гривень 00 копійок', 'Оплата за товар згідно рахунку № ' || :I, "
        "'у тому числі ПДВ 200,00 грн.', 'Оплата за товар згідно рахунку № ' || :I || ' у тому числі ПДВ', 200, 1, "
        "0, '', 'бухгалтер', 'ТОВ Наша фірма', '12345678', 'UA213223130000026007233566001', 'АТ Банк', '300001', "
        "'UAH', 'ТОВ Одержувач ' || MOD(:I, 300), '87654321', 'UA903052992990004149123456789', 'АТ Інший банк', "
        "'305299'); I = I + 1; END END").arg(orders));
    attachment.detach();
}

// Returns the seconds from before the attachment to after the detachment, with the commit in
// between. The isql-fb time covers the same span, so moving the timer inwards would favour this
// side.
double ourMove(const db::ConnectionParams& params, int orders)
{
    QElapsedTimer timer;
    timer.start();
    db::Attachment attachment;
    attachment.attach(params);
    db::Transaction transaction(attachment, db::TransactionOptions::writingSnapshot());
    db::TransactionGuard write(transaction);
    const data::ArchiveMoveResult result = data::moveOrdersToArchive(attachment, transaction, 1, UpTo);
    // A move that left orders behind would be timed for less work than the script does, so a wrong
    // count stops the benchmark instead of giving a figure.
    if (result.outcome != data::ArchiveMoveOutcome::Moved || result.moved != orders)
        throw std::runtime_error("the move did not move every order");
    write.commit();
    attachment.detach();
    return bench::seconds(timer.nsecsElapsed());
}

QString isqlScript()
{
    const QString columns = QStringLiteral(
        "MY_COMP, MF_LNAME, MF_CODE, MF_ACCOUNT, MF_ACCOUNT2, MF_BANK, MF_MFO, MF_CURRENCY, DDATE, NUMBER, COMP_ID, "
        "ACC_ID, F_LNAME, F_B_CODE, F_ACCOUNT, F_BANK, F_MFO, TOTAL, DATE_WRD, TOTAL_WRD, USAGE1, USAGE2, USAGE3, "
        "USAGE4, USAGE5VAT, USAGEALL, VAT_VAL, VAT_IS, BUDGET, IS_PRINTED, IS_EXPORTED, NOTES, USERNAME");
    // Both lists come from one text, which keeps the columns of the INSERT and the SELECT in the
    // same order. The replacement prefixes the names after a comma and prepend the first one:
    // "MY_COMP, MF_LNAME" becomes "A_MY_COMP, A_MF_LNAME".
    QString archived = columns;
    QString live = columns;
    archived.replace(QStringLiteral(", "), QStringLiteral(", A_")).prepend(QStringLiteral("A_"));
    live.replace(QStringLiteral(", "), QStringLiteral(", P_")).prepend(QStringLiteral("P_"));
    // "Before 2 January" is the same as "up to and including 1 January", the day UpTo holds.
    const QString range = QStringLiteral("P_MY_COMP = 1 AND P_DDATE < '2025-01-02'");
    return QStringLiteral("SET AUTODDL OFF;\nINSERT INTO ARC_PDT (%1) SELECT %2 FROM PDRAFT WHERE %3;\n"
                          "DELETE FROM PDRAFT WHERE %3;\nCOMMIT;\n")
        .arg(archived, live, range);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int orders = bench::countOption(args, QStringLiteral("--orders"), 10000);
    const int runs = bench::countOption(args, QStringLiteral("--runs"), 3);
    try {
        db::prepareEmbeddedEngine();
        QTemporaryDir folder;
        db::ConnectionParams params;
        params.database = folder.filePath(QStringLiteral("archive.fdb"));
        params.user = QStringLiteral("SYSDBA");
        if (!data::createDatabaseFromScript(params, QStringLiteral(KVX_SOURCE_DIR "/data/sql.txt")).empty())
            throw std::runtime_error("the schema script failed");
        std::vector<double> moves, isqls;
        for (int run = 0; run < runs; ++run) {
            // Each side empties PDRAFT, so the orders are written anew before each of the two
            // measurements.
            fillOrders(params, orders);
            moves.push_back(ourMove(params, orders));
            fillOrders(params, orders);
            isqls.push_back(bench::runIsql(params.database, isqlScript()).seconds);
        }
        const double move = bench::median(moves);
        const double isql = bench::median(isqls);
        // The ratio is ours over isql-fb: 0.600 s against 0.300 s prints 2.00, and a figure below
        // 1 means the move was faster than the script.
        std::printf("orders %d\nmove %.3f\nisql %.3f\nratio %.2f\n", orders, move, isql, move / isql);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
