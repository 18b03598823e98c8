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

struct OwnFirmColumns {
    const char* counter;
    const char* numberTemplate;
};

OwnFirmColumns ownFirmColumns(NumberedKind kind)
{
    switch (kind) {
    case NumberedKind::PDraft: return {"M_ST_PDRAFT", "M_NF_PDRAFT"};
    case NumberedKind::Dog: return {"M_ST_DOG", "M_NF_DOG"};
    case NumberedKind::Schet: return {"M_ST_SCHET", "M_NF_SCHET"};
    case NumberedKind::Rashod: return {"M_ST_RASHOD", "M_NF_RASHOD"};
    case NumberedKind::Nalog: return {"M_ST_NALOG", "M_NF_NALOG"};
    case NumberedKind::Vypiska: return {"M_ST_VYPISKA", "M_NF_VYPISKA"};
    }
    throw std::invalid_argument("ownFirmColumns: unknown kind");
}

const char* masterCounterColumn(MasterKind master, NumberedKind derived)
{
    if (master == MasterKind::Dog) {
        switch (derived) {
        case NumberedKind::Schet: return "D_LAST_SCH";
        case NumberedKind::Rashod: return "D_LAST_RSH";
        case NumberedKind::Nalog: return "D_LAST_NLG";
        case NumberedKind::Vypiska: return "D_LAST_VPS";
        default: break;
        }
    } else {
        switch (derived) {
        case NumberedKind::Rashod: return "S_LAST_RSH";
        case NumberedKind::Nalog: return "S_LAST_NLG";
        case NumberedKind::Vypiska: return "S_LAST_VPS";
        default: break;
        }
    }
    throw std::invalid_argument("masterCounterColumn: the master keeps no counter for that kind");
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

} // namespace

DrawnNumber drawOwnFirmNumber(db::Attachment& attachment, int ownFirmKey, NumberedKind kind, QDate date)
{
    const OwnFirmColumns columns = ownFirmColumns(kind);
    const auto row = advanceCounter(
        attachment,
        QStringLiteral("UPDATE MY_FIRM SET %1 = COALESCE(%1, 0) + 1 WHERE M_KEY_ID = :K RETURNING %1, %2")
            .arg(QLatin1String(columns.counter), QLatin1String(columns.numberTemplate)),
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
    const char* column = masterCounterColumn(master, derived);
    const QString sql =
        master == MasterKind::Dog
            ? QStringLiteral("UPDATE DOG SET %1 = COALESCE(%1, 0) + 1 WHERE D_KEY_ID = :K RETURNING %1, D_NUMBER")
            : QStringLiteral("UPDATE SCHET SET %1 = COALESCE(%1, 0) + 1 WHERE S_KEY_ID = :K RETURNING %1, S_NUMBER");
    const auto row = advanceCounter(attachment, sql.arg(QLatin1String(column)), masterKey);
    if (row.empty())
        throw NumberingError(master == MasterKind::Dog
                                 ? QStringLiteral("Договір не знайдено в базі даних: номер документа не видано.")
                                 : QStringLiteral("Рахунок не знайдено в базі даних: номер документа не видано."));
    return {row[0].toInt(), row[1].toString()};
}

QString drawDerivedDocNumber(db::Attachment& attachment, int ownFirmKey, MasterKind master, int masterKey,
                             NumberedKind derived, bool numberFromMaster, QDate date)
{
    if (!numberFromMaster)
        return drawOwnFirmNumber(attachment, ownFirmKey, derived, date).number;
    const DrawnSubNumber drawn = drawMasterSubNumber(attachment, master, masterKey, derived);
    return numberAfterMaster(drawn.masterNumber, drawn.subNumber);
}

} // namespace data
