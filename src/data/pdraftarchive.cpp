#include "data/pdraftarchive.h"

#include "data/keylist.h"
#include "platform/db/conflictretry.h"
#include "platform/db/databaseerror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QStringList>
#include <algorithm>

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

// The orders of the range whose keys lie between two keys read: in the move's snapshot these are
// exactly the keys read there, never an order another workstation added since.
const QString OfTheBlock = QStringLiteral(
    "P_MY_COMP = :FIRM AND P_DDATE < :AFTER AND P_KEY_ID BETWEEN :FIRST_KEY AND :LAST_KEY");

QString copySql()
{
    return QStringLiteral("INSERT INTO ARC_PDT (%1) SELECT %2 FROM PDRAFT WHERE %3")
        .arg(prefixed(QStringLiteral("A_")), prefixed(QStringLiteral("P_")), OfTheBlock);
}

// Up to the day inclusive, whatever time of day an order may carry.
db::Value dayAfter(QDate upTo) { return db::Value(upTo.addDays(1)); }

// The keys of the range, read once.
KeyList rangeKeys(db::Attachment& attachment, db::Transaction& transaction, int ownFirm, QDate upTo)
{
    db::Statement select(attachment, transaction);
    select.prepare(QStringLiteral("SELECT P_KEY_ID FROM PDRAFT WHERE P_MY_COMP = :FIRM AND P_DDATE < :AFTER "
                                  "ORDER BY P_KEY_ID"));
    select.setParameter(QStringLiteral("FIRM"), db::Value(ownFirm));
    select.setParameter(QStringLiteral("AFTER"), dayAfter(upTo));
    select.execute();
    KeyList keys;
    while (select.fetch())
        keys.push_back(select.value(0).toInt());
    return keys;
}

// Runs the statement over the block of keys from..to-1; returns the rows it touched.
int runOverBlock(db::Statement& statement, int ownFirm, QDate upTo, const KeyList& keys, size_t from, size_t to)
{
    statement.setParameter(QStringLiteral("FIRM"), db::Value(ownFirm));
    statement.setParameter(QStringLiteral("AFTER"), dayAfter(upTo));
    statement.setParameter(QStringLiteral("FIRST_KEY"), db::Value(keys[from]));
    statement.setParameter(QStringLiteral("LAST_KEY"), db::Value(keys[to - 1]));
    statement.execute();
    return statement.rowsAffected();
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
    if (!transaction.options().snapshot)
        throw db::UsageError(QStringLiteral("Переміщення в архів потребує транзакції-знімка."));
    ArchiveMoveResult result;
    try {
        const KeyList keys = rangeKeys(attachment, transaction, ownFirm, upTo);
        if (keys.empty())
            return result;
        if (progress.started)
            progress.started(int(keys.size()));
        db::Statement copy(attachment, transaction);
        copy.prepare(copySql());
        db::Statement remove(attachment, transaction);
        remove.prepare(QStringLiteral("DELETE FROM PDRAFT WHERE ") + OfTheBlock);
        const size_t block = size_t(KeysPerStatement);
        int copied = 0;
        for (size_t from = 0; from < keys.size(); from += block) {
            const size_t to = std::min(keys.size(), from + block);
            copied += runOverBlock(copy, ownFirm, upTo, keys, from, to);
            if (progress.copied)
                progress.copied(copied);
        }
        int deleted = 0;
        for (size_t from = 0; from < keys.size(); from += block)
            deleted += runOverBlock(remove, ownFirm, upTo, keys, from, std::min(keys.size(), from + block));
        if (copied != int(keys.size()) || deleted != copied) {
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
