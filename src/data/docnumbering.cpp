#include "data/docnumbering.h"

#include "data/docnumberformat.h"
#include "platform/db/attachment.h"
#include "platform/db/conflictretry.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <stdexcept>
#include <vector>

namespace data {

namespace {

const DocKindInfo& numberedKind(NumberedKind kind)
{
    const DocKindInfo& info = docKind(kind);
    if (!info.isNumbered())
        throw std::invalid_argument("numberedKind: the kind has no own-firm counter");
    return info;
}

const char* masterCounterColumn(MasterKind master, NumberedKind derived)
{
    const DocMasterLink* link = docKind(derived).masterLink(master);
    if (!link || !*link->subCounterColumn)
        throw std::invalid_argument("masterCounterColumn: the master keeps no counter for that kind");
    return link->subCounterColumn;
}

// Runs one "UPDATE ... RETURNING" on the row with key :K in a write transaction of its own and
// commits it; an empty result when no row has that key. A second workstation advancing the same
// row waits for the first to commit and then fails with an update conflict (read committed, waiting
// on locks); it draws again in a fresh transaction, which advances the value the first committed,
// so no two draws return the same counter.
std::vector<db::Value> advanceCounter(db::Attachment& attachment, const QString& sql, int key)
{
    return db::retryOnConflict([&] {
        db::Transaction writing(attachment, db::TransactionOptions::writing());
        db::TransactionGuard guard(writing);
        db::Statement update(attachment, writing);
        update.prepare(sql);
        update.setParameter(QStringLiteral("K"), key);
        update.execute();
        if (update.rowsAffected() == 0)
            return std::vector<db::Value>{};
        std::vector<db::Value> row = update.row();
        guard.commit();
        return row;
    });
}

NumberingError masterMissing(MasterKind master)
{
    return NumberingError(master == MasterKind::Dog
                              ? QStringLiteral("Договір не знайдено в базі даних: номер документа не видано.")
                              : QStringLiteral("Рахунок не знайдено в базі даних: номер документа не видано."));
}

bool masterExists(db::Attachment& attachment, MasterKind master, int masterKey)
{
    const DocKindInfo& info = docKind(master);
    db::Transaction reading(attachment, db::TransactionOptions::reading());
    reading.start();
    db::Statement select(attachment, reading);
    select.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :K")
                       .arg(QLatin1String(info.table), QLatin1String(info.keyColumn)));
    select.setParameter(QStringLiteral("K"), masterKey);
    select.execute();
    const bool found = select.fetch();
    select.close();
    return found;
}

} // namespace

DrawnNumber drawOwnFirmNumber(db::Attachment& attachment, int ownFirmKey, NumberedKind kind, QDate date)
{
    const DocKindInfo& numbered = numberedKind(kind);
    const auto row = advanceCounter(
        attachment,
        QStringLiteral("UPDATE MY_FIRM SET %1 = COALESCE(%1, 0) + 1 WHERE M_KEY_ID = :K RETURNING %1, %2")
            .arg(QLatin1String(numbered.counterColumn), QLatin1String(numbered.templateColumn)),
        ownFirmKey);
    if (row.empty())
        throw NumberingError(QStringLiteral("Власну фірму не знайдено в базі даних: номер документа не видано."));
    DrawnNumber drawn;
    drawn.counter = row[0].toInt();
    drawn.number = formatDocNumber(QString::number(drawn.counter), row[1].toString(), date);
    return drawn;
}

DrawnSubNumber drawMasterSubNumber(db::Attachment& attachment, MasterKind master, int masterKey,
                                   NumberedKind derived)
{
    const DocKindInfo& masterInfo = docKind(master);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + 1 WHERE %3 = :K RETURNING %2, %4")
                            .arg(QLatin1String(masterInfo.table), QLatin1String(masterCounterColumn(master, derived)),
                                 QLatin1String(masterInfo.keyColumn), QLatin1String(masterInfo.numberColumn));
    const auto row = advanceCounter(attachment, sql, masterKey);
    if (row.empty())
        throw masterMissing(master);
    return {row[0].toInt(), row[1].toString()};
}

QString drawDerivedDocNumber(db::Attachment& attachment, int ownFirmKey, MasterKind master, int masterKey,
                             NumberedKind derived, bool numberFromMaster, QDate date)
{
    if (!numberFromMaster) {
        // The own counter does not touch the master: a master gone meanwhile is told as the
        // sub-counter's draw tells it, before a number is used up.
        if (!masterExists(attachment, master, masterKey))
            throw masterMissing(master);
        return drawOwnFirmNumber(attachment, ownFirmKey, derived, date).number;
    }
    const DrawnSubNumber drawn = drawMasterSubNumber(attachment, master, masterKey, derived);
    return numberAfterMaster(drawn.masterNumber, drawn.subNumber);
}

} // namespace data
