#include "data/dbdatamodule.h"

#include "platform/db/databaseerror.h"
#include "platform/db/statement.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportederror.h"

namespace {

// Reads of the write routines run on the read transaction with a statement of their own, so
// they never disturb a write being prepared on the write query.
template <class Handle>
void eachRow(TDBDataModule& module, const QString& sql, Handle handle)
{
    module.MainTransaction.ensureStarted();
    db::Statement select(module.MainDatabase, module.MainTransaction);
    select.prepare(sql, db::ParameterMode::Raw);
    select.execute();
    while (select.fetch())
        handle(select);
}

} // namespace

void TDBDataModule::StartUpdate()
{
    if (UpdateTransaction.inTransaction())
        UpdateTransaction.commit();
    UpdateTransaction.start();
}

void TDBDataModule::CommitUpdate() { UpdateTransaction.commit(); }

void TDBDataModule::ExecUpdateQuery(data::UpdateQuery& query)
{
    try {
        StartUpdate();
        query.execute();
        CommitUpdate();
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

void TDBDataModule::ShowWriteDbError(const std::exception& error)
{
    try {
        UpdateTransaction.rollback();
    } catch (const std::exception&) {
        // The message below tells what went wrong; a failed rollback adds nothing to it.
    }
    const auto* dbError = dynamic_cast<const db::DatabaseError*>(&error);
    ui::MessageDlg(QStringLiteral("Помилка запису до бази даних. \r\n") +
                       (dbError ? dbError->message() : QString::fromUtf8(error.what())),
                   ui::mtError, ui::mbOK);
}

void TDBDataModule::ShowUnknownWriteError(const std::exception& error)
{
    try {
        UpdateTransaction.rollback();
    } catch (const std::exception&) {
    }
    ui::MessageDlg(QStringLiteral("Невідома помилка. \r\n") + QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
}

QString TDBDataModule::DistinctValues(const QString& table, const QString& column)
{
    QString text;
    eachRow(*this, QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(column, table), [&text](db::Statement& row) {
        const QString value = row.value(0).toString();
        if (text.isEmpty() && value.isEmpty())
            return;
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += value;
    });
    return text;
}

int TDBDataModule::CountRows(const QString& table, const QString& column)
{
    int count = 0;
    eachRow(*this, QStringLiteral("SELECT COUNT(%1) AS CNT_TOT FROM %2").arg(column, table),
            [&count](db::Statement& row) { count = row.value(0).toInt(); });
    return count;
}
