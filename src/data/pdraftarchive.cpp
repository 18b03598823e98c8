#include "data/pdraftarchive.h"

#include "data/keylist.h"
#include "platform/db/conflictretry.h"
#include "platform/db/databaseerror.h"
#include "platform/db/statement.h"

#include <QStringList>

namespace data {

namespace {

// The columns an archived order keeps, by their names after the prefix: the order's own key and
// times are not kept, the archive gives its own.
const QStringList CopiedColumns{
    "MY_COMP",  "MF_LNAME",  "MF_CODE",   "MF_ACCOUNT", "MF_ACCOUNT2", "MF_BANK",    "MF_MFO",    "MF_CURRENCY",
    "DDATE",    "NUMBER",    "COMP_ID",   "ACC_ID",     "F_LNAME",     "F_B_CODE",   "F_ACCOUNT", "F_BANK",
    "F_MFO",    "TOTAL",     "DATE_WRD",  "TOTAL_WRD",  "USAGE1",      "USAGE2",     "USAGE3",    "USAGE4",
    "USAGE5VAT", "USAGEALL", "VAT_VAL",   "VAT_IS",     "BUDGET",      "IS_PRINTED", "IS_EXPORTED", "NOTES",
    "USERNAME"};

QString prefixed(const QString& prefix)
{
    QStringList columns;
    for (const QString& column : CopiedColumns)
        columns << prefix + column;
    return columns.join(QStringLiteral(", "));
}

QString copySql(const QString& keys)
{
    return QStringLiteral("INSERT INTO ARC_PDT (%1) SELECT %2 FROM PDRAFT WHERE P_KEY_ID IN (%3)")
        .arg(prefixed(QStringLiteral("A_")), prefixed(QStringLiteral("P_")), keys);
}

int run(db::Attachment& attachment, db::Transaction& transaction, const QString& sql)
{
    db::Statement statement(attachment, transaction);
    statement.prepare(sql);
    statement.execute();
    return statement.rowsAffected();
}

// The keys of the range, read once.
KeyList rangeKeys(db::Attachment& attachment, db::Transaction& transaction, int ownFirm, QDate upTo)
{
    db::Statement select(attachment, transaction);
    select.prepare(QStringLiteral("SELECT P_KEY_ID FROM PDRAFT WHERE P_MY_COMP = :FIRM AND P_DDATE < :AFTER "
                                  "ORDER BY P_KEY_ID"));
    select.setParameter(QStringLiteral("FIRM"), db::Value(ownFirm));
    // Up to the day inclusive, whatever time of day an order may carry.
    select.setParameter(QStringLiteral("AFTER"), db::Value(upTo.addDays(1)));
    select.execute();
    KeyList keys;
    while (select.fetch())
        keys.push_back(select.value(0).toInt());
    return keys;
}

// Takes the orders for this transaction with an update that changes nothing of theirs, so no other
// workstation can change or delete one until the move ends; returns how many it took. (Not
// SELECT ... WITH LOCK: the engine of Firebird 3 can damage older record versions with it.)
int lockOrders(db::Attachment& attachment, db::Transaction& transaction, const QString& keys)
{
    return run(attachment, transaction, QStringLiteral("UPDATE PDRAFT SET P_MY_COMP = P_MY_COMP WHERE P_KEY_ID IN (%1)").arg(keys));
}

} // namespace

QString archiveMoveChangedMessage()
{
    return QStringLiteral(
        "Під час переміщення інший користувач змінив доручення. Нічого не переміщено, спробуйте ще раз.");
}

ArchiveMoveResult moveOrdersToArchive(db::Attachment& attachment, db::Transaction& transaction, int ownFirm,
                                      QDate upTo, const ArchiveMoveProgress& progress)
{
    ArchiveMoveResult result;
    try {
        const KeyList keys = rangeKeys(attachment, transaction, ownFirm, upTo);
        if (keys.empty())
            return result;
        const QStringList chunks = keyListChunks(keys);
        int locked = 0;
        for (const QString& chunk : chunks)
            locked += lockOrders(attachment, transaction, chunk);
        if (locked < int(keys.size())) {
            result.outcome = ArchiveMoveOutcome::ChangedMeanwhile;
            return result;
        }
        if (progress.started)
            progress.started(int(keys.size()));
        int copied = 0;
        for (const QString& chunk : chunks) {
            copied += run(attachment, transaction, copySql(chunk));
            if (progress.copied)
                progress.copied(copied);
        }
        int deleted = 0;
        for (const QString& chunk : chunks)
            deleted += run(attachment, transaction, QStringLiteral("DELETE FROM PDRAFT WHERE P_KEY_ID IN (%1)").arg(chunk));
        if (deleted < copied || copied < int(keys.size())) {
            result.outcome = ArchiveMoveOutcome::ChangedMeanwhile;
            return result;
        }
        result.outcome = ArchiveMoveOutcome::Moved;
        result.moved = copied;
        return result;
    } catch (const db::DatabaseError& error) {
        if (!db::isConcurrencyConflict(error))
            throw;
        result.outcome = ArchiveMoveOutcome::ChangedMeanwhile;
        return result;
    }
}

} // namespace data
