/*
 * Saves one record in a write transaction and settles conflicts with other users' changes.
 * saveRecord loops over writeOnce, which builds and runs the insert or update and returns a
 * written row, a refusal or a conflict. Messages are shown only after writeOnce has returned, when
 * its transaction is over. A Yes to a conflict changes what the next try does: it inserts, or it
 * expects the newer change time.
 */
#include "forms/recordsave.h"

#include "data/dbdatamodule.h"
#include "forms/host.h"
#include "platform/db/databaseerror.h"
#include "platform/db/statement.h"
#include "platform/os/clock.h"
#include "platform/text/formatdatetime.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportederror.h"

#include <QDateTime>
#include <optional>

namespace forms {

namespace {

const QString LoadedChangeTimeParam = QStringLiteral("LOADED_CHNG_DDATE");

// The column names built from the prefix: "F_" gives F_KEY_ID, F_CHNG_DDATE and F_USERNAME.
struct Columns {
    QString key, changeTime, author;
    explicit Columns(const RecordSave& r)
        : key(r.prefix + QStringLiteral("KEY_ID")), changeTime(r.prefix + QStringLiteral("CHNG_DDATE")),
          author(r.prefix + QStringLiteral("USERNAME"))
    {
    }
};

// What the insert and the update give back: the key, and the change time where the table keeps one.
QString returning(const RecordSave& r, const Columns& c)
{
    return QStringLiteral(" RETURNING ") + (r.hasChangeTime ? c.key + QStringLiteral(", ") + c.changeTime : c.key);
}

// For table T, prefix "X_" and columns A and B this gives INSERT INTO T (A, B, X_USERNAME) VALUES
// (:A, :B, :X_USERNAME), then the RETURNING part. The colon before %3 serves the first name, the
// separator brings the others.
QString insertSql(const RecordSave& r, const Columns& c)
{
    const QStringList columns = r.columns + r.insertOnlyColumns + QStringList{c.author};
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
               .arg(r.table, columns.join(QStringLiteral(", ")), columns.join(QStringLiteral(", :")))
        + returning(r, c);
}

// Leaves out insertOnlyColumns, so the update has no parameters for them, although the same bind
// callback serves both statements.
QString updateSql(const RecordSave& r, const Columns& c)
{
    QStringList assignments;
    for (const QString& column : r.columns + QStringList{c.author})
        assignments << column + QStringLiteral(" = :") + column;
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :%3")
                      .arg(r.table, assignments.join(QStringLiteral(", ")), c.key);
    // A plain = is never true for NULL, so a row whose change time is NULL would always look
    // changed; IS NOT DISTINCT FROM lets NULL match NULL.
    if (r.checkChangeTime && r.hasChangeTime)
        sql += QStringLiteral(" AND %1 IS NOT DISTINCT FROM :%2").arg(c.changeTime, LoadedChangeTimeParam);
    return sql + returning(r, c);
}

// Who changed or deleted the row the update missed, as the question names them.
struct Conflict {
    bool deleted = false;
    QString author;
    QString timeText;
    // The time just read, which the next try expects if the user overwrites.
    db::Value changeTime;
};

Conflict deletedMeanwhile()
{
    Conflict conflict;
    conflict.deleted = true;
    conflict.author = QStringLiteral("Невідомий користувач стер запис");
    conflict.timeText = text::dateTimeToStr(os::now());
    return conflict;
}

Conflict readConflict(TDBDataModule& module, const RecordSave& r, const Columns& c)
{
    // Without a change time the update's WHERE tests the key alone, so a miss already means the
    // row is gone and there is nothing to read.
    if (!r.hasChangeTime)
        return deletedMeanwhile();
    db::Statement read(module.MainDatabase, module.UpdateTransaction);
    read.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = :%4").arg(c.changeTime, c.author, r.table, c.key));
    read.setParameter(c.key, r.key);
    read.execute();
    Conflict conflict;
    if (read.fetch()) {
        conflict.changeTime = read.value(0);
        conflict.author = read.value(1).toString();
        if (!conflict.changeTime.isNull())
            conflict.timeText = text::dateTimeToStr(conflict.changeTime.toTimestamp().toDateTime());
        read.close();
        return conflict;
    }
    return deletedMeanwhile();
}

// At most one outcome holds: a non-empty refusal, a conflict, or else the written row. saveRecord
// tests them in that order.
struct Attempt {
    SaveResult written;
    std::optional<Conflict> conflict;
    QString refusal;
};

// One try in one write transaction: committed, or rolled back when the row was changed or deleted.
Attempt writeOnce(TDBDataModule& module, const RecordSave& r, const QString& userName, bool insert,
                  const db::Value& expectedChangeTime)
{
    const Columns c(r);
    // Spans the whole try. A return or exception before commit() below leaves the scope
    // uncommitted, including the refusal and conflict returns.
    data::UpdateScope write(module);
    if (r.refusal) {
        Attempt refused;
        refused.refusal = r.refusal(insert);
        if (!refused.refusal.isEmpty())
            return refused;
    }
    db::Statement statement(module.MainDatabase, module.UpdateTransaction);
    statement.prepare(insert ? insertSql(r, c) : updateSql(r, c));
    if (r.bind)
        r.bind(statement);
    statement.setParameter(c.author, userName);
    if (!insert) {
        statement.setParameter(c.key, r.key);
        if (r.checkChangeTime && r.hasChangeTime)
            statement.setParameter(LoadedChangeTimeParam, expectedChangeTime);
    }
    statement.execute();
    // No row matched the key and the expected change time. The reason is read while the same
    // transaction is still open.
    if (!insert && statement.rowsAffected() == 0) {
        statement.close();
        return {{}, readConflict(module, r, c)};
    }
    Attempt attempt;
    attempt.written.outcome = SaveResult::Saved;
    // A new row's key is known only from RETURNING. It and the change time are taken before the
    // statement is closed.
    attempt.written.key = insert ? statement.value(c.key).toInt() : r.key;
    if (r.hasChangeTime)
        attempt.written.changeTime = statement.value(c.changeTime);
    statement.close();
    // Runs before the commit, so if the further statements throw, the record itself is not saved
    // either.
    if (r.writeRest)
        r.writeRest(attempt.written.key);
    write.commit();
    return attempt;
}

bool userOverwrites(const RecordSave& r, const Conflict& conflict)
{
    if (conflict.deleted && !r.deletedQuestion.isEmpty())
        return ui::MessageDlg(r.deletedQuestion, ui::mtConfirmation, ui::mbYesNo) == ui::mrYes;
    return ui::MessageDlg(QStringLiteral("Інформація була змінена під час редагування іншим користувачем:\n\rАвтор: ")
                              + conflict.author + QStringLiteral(", ") + conflict.timeText + QStringLiteral("\r\n")
                              + QStringLiteral("Зберегти все одно?"),
                          ui::mtWarning, ui::mbYesNo)
        == ui::mrYes;
}

} // namespace

SaveResult saveRecord(TDBDataModule& module, const Host& host, const RecordSave& record)
{
    // Working copies that the retries change; the caller's record stays as it was.
    bool insert = record.isNew;
    db::Value expectedChangeTime = record.loadedChangeTime;
    for (;;) {
        Attempt attempt;
        // Covers the record's callbacks too: a std::exception from bind, refusal or writeRest is
        // reported like a failed write and ends the save.
        try {
            attempt = writeOnce(module, record, host.UserName(), insert, expectedChangeTime);
        } catch (const std::exception& e) {
            module.ShowWriteError(e);
            return {SaveResult::NotSaved, 0, {}};
        }
        // Told and asked with the transaction rolled back: nothing waits on the user's answer.
        if (!attempt.refusal.isEmpty()) {
            ui::MessageDlg(attempt.refusal, ui::mtWarning, ui::mbOK);
            return {SaveResult::Refused, 0, {}};
        }
        if (!attempt.conflict)
            return attempt.written;
        if (!userOverwrites(record, *attempt.conflict))
            return {SaveResult::Cancelled, 0, {}};
        // Loaded at 10:00 and changed by someone at 10:05, the row is missed; Yes makes 10:05 the
        // expected time and the next update passes, unless yet another save came in between, which
        // asks again. A deleted row is inserted instead, so the result's key differs from
        // record.key and callers must take it from the result.
        if (attempt.conflict->deleted)
            insert = true;
        else
            expectedChangeTime = attempt.conflict->changeTime;
    }
}

} // namespace forms
