/*
 * Runs the module's writes, each in a transaction that ends in a commit or a rollback. A write
 * passes through three layers: reportWriteFailures outermost, then the retry on conflicts, then
 * RunUpdate around the statements. A failure that survives the retries is rolled back, shown to
 * the user once and thrown on marked as reported, so that outer handlers can stay silent.
 */
#include "data/dbdatamodule.h"

#include "platform/db/conflictretry.h"
#include "platform/db/databaseerror.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportederror.h"

void TDBDataModule::StartUpdate()
{
    // A transaction still open at this point is committed, not undone, so its statements are kept
    // before the new one starts.
    if (UpdateTransaction.inTransaction())
        UpdateTransaction.commit();
    UpdateTransaction.start();
}

void TDBDataModule::CommitUpdate() { UpdateTransaction.commit(); }

void TDBDataModule::rollbackUpdate() noexcept
{
    try {
        UpdateTransaction.rollback();
    } catch (const std::exception&) {
        // A connection that is gone has nothing left to undo; the error that led here is told.
    }
}

void TDBDataModule::requireNoOpenUpdate() const
{
    // A second write would commit or roll back the first one's statements under it.
    if (m_updateOpen)
        throw db::UsageError(QStringLiteral("Запис до бази даних уже триває: вкладений запис не виконано."));
}

void TDBDataModule::reportWriteFailures(const std::function<void()>& write)
{
    // This check stays outside the try block: caught below, its error would lead to a rollback of
    // the very write that is already open.
    requireNoOpenUpdate();
    try {
        write();
    } catch (const db::DatabaseError& e) {
        ShowWriteDbError(e);
        ui::throwReported(e);
    } catch (const db::UsageError& e) {
        ShowUnknownWriteError(e);
        ui::throwReported(e);
    } catch (const std::exception& e) {
        ShowUnknownWriteError(e);
        throw ui::ReportedError(e.what());
    }
}

void TDBDataModule::ExecUpdateQuery(data::UpdateQuery& query)
{
    // The order of nesting matters: each retry enters RunUpdate anew, and the user sees a message
    // only once the retries have given up.
    reportWriteFailures([&] { db::retryOnConflict([&] { RunUpdate([&] { query.execute(); }); }); });
}

void TDBDataModule::ExecUpdateForKeys(const QString& head, const data::KeyList& keys, const QString& tail,
                                      const std::vector<std::pair<QString, db::Value>>& params)
{
    ExecUpdateForKeys(std::vector<data::KeyStatement>{{head, tail}}, keys, params);
}

void TDBDataModule::ExecUpdateForKeys(const std::vector<data::KeyStatement>& statements, const data::KeyList& keys,
                                      const std::vector<std::pair<QString, db::Value>>& params)
{
    // Without keys there is nothing to change, and leaving here avoids both an empty key list in
    // the SQL and a needless transaction.
    if (keys.empty() || statements.empty())
        return;
    const QStringList chunks = data::keyListChunks(keys);
    // The statements are the module's own, with nothing of the caller's between them: a conflict
    // runs them all again in a fresh transaction.
    reportWriteFailures([&] {
        db::retryOnConflict([&] {
            RunUpdate([&] {
                // Two statements over three chunks make six executions in one transaction, so a
                // failure in the last undoes the other five. A statement covers all its chunks
                // before the next one begins.
                for (const data::KeyStatement& statement : statements) {
                    for (const QString& chunk : chunks) {
                        MainUpdateQuery.setSql(statement.head + chunk + statement.tail);
                        for (const auto& [name, value] : params)
                            MainUpdateQuery.setParam(name, value);
                        MainUpdateQuery.execute();
                    }
                }
            });
        });
    });
}

void TDBDataModule::ShowWriteDbError(const std::exception& error)
{
    // The rollback comes before the message box, so the transaction is not held open while the
    // user reads.
    rollbackUpdate();
    ui::MessageDlg(QStringLiteral("Помилка запису до бази даних. \r\n") + db::errorMessage(error), ui::mtError,
                   ui::mbOK);
}

void TDBDataModule::ShowUnknownWriteError(const std::exception& error)
{
    rollbackUpdate();
    ui::MessageDlg(QStringLiteral("Невідома помилка. \r\n") + db::errorMessage(error), ui::mtError, ui::mbOK);
}

void TDBDataModule::ShowWriteError(const std::exception& error)
{
    // An error marked as reported has already had its message, so it gets neither a second dialog
    // nor a rollback here.
    if (ui::isReported(error))
        return;
    if (dynamic_cast<const db::DatabaseError*>(&error))
        ShowWriteDbError(error);
    else
        ShowUnknownWriteError(error);
}
