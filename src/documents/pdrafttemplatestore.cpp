/*
 * Writes payment-order templates to the table pdraft_t, where a row is addressed by its name.
 * Saving and deleting share the module's MainUpdateQuery: each sets its SQL, binds the parameters
 * and executes it inside a callback handed to RunUpdate() or forms::runDelete(). A save turns
 * exceptions into a TemplateSave value after showing a message, so its caller only has to look at
 * the result.
 */
#include "documents/pdrafttemplatestore.h"

#include "data/dbdatamodule.h"
#include "data/keylist.h"
#include "forms/rowdelete.h"
#include "platform/db/databaseerror.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportederror.h"

namespace documents {

namespace {

// The server's refusals of a second row under the same key.
constexpr long UniqueKeyViolation = 335544665;
constexpr long DuplicateInUniqueIndex = 335544349;

const QString NameTakenWarning = QStringLiteral("Вже існує шаблон з такою назвою.\n\rЗбереження неможливе.");
const QString DeletedMeanwhile = QStringLiteral("Шаблон не знайдено: його стер інший користувач.");

bool isNameTaken(const db::DatabaseError& error)
{
    return error.hasCode(UniqueKeyViolation) || error.hasCode(DuplicateInUniqueIndex);
}

// Carries the "no row" outcome out of the RunUpdate() callback. It is not a std::exception, so the
// general handler cannot take it for a failure.
struct NotFoundMeanwhile {};

// INSERT and UPDATE use the same eight parameter names, so one function binds both. The SQL must
// already be set. A missing firm or account is written as 0.
void bindTemplate(data::UpdateQuery& query, const PDraftTemplate& record)
{
    query.setParam(QStringLiteral("PT_SNAME"), db::Value(record.name));
    query.setParam(QStringLiteral("PT_COMP_ID"), db::Value(record.firmKey));
    query.setParam(QStringLiteral("PT_ACC_ID"), db::Value(record.accountKey));
    for (int i = 0; i < 4; ++i)
        query.setParam(QStringLiteral("PT_USAGE%1").arg(i + 1), db::Value(record.usage[size_t(i)]));
    query.setParam(QStringLiteral("PT_BUDGET"), db::Value(record.budget ? 1 : 0));
}

} // namespace

TemplateSave savePDraftTemplate(TDBDataModule& module, const PDraftTemplate& record, const QString& storedName)
{
    data::UpdateQuery& query = module.MainUpdateQuery;
    try {
        module.RunUpdate([&] {
            if (storedName.isEmpty()) {
                query.setSql(QStringLiteral(
                    "INSERT INTO pdraft_t (PT_SNAME, PT_COMP_ID, PT_ACC_ID, PT_USAGE1, PT_USAGE2, PT_USAGE3, "
                    "PT_USAGE4, PT_BUDGET) VALUES (:PT_SNAME, :PT_COMP_ID, :PT_ACC_ID, :PT_USAGE1, :PT_USAGE2, "
                    ":PT_USAGE3, :PT_USAGE4, :PT_BUDGET)"));
            } else {
                query.setSql(QStringLiteral(
                    "UPDATE pdraft_t SET PT_SNAME=:PT_SNAME, PT_COMP_ID=:PT_COMP_ID, PT_ACC_ID=:PT_ACC_ID, "
                    "PT_USAGE1=:PT_USAGE1, PT_USAGE2=:PT_USAGE2, PT_USAGE3=:PT_USAGE3, PT_USAGE4=:PT_USAGE4, "
                    "PT_BUDGET=:PT_BUDGET WHERE PT_SNAME =:newKEY"));
                // The old name, while PT_SNAME carries the new one: renaming "Rent" to "Office"
                // sets PT_SNAME to "Office" where it is "Rent".
                query.setParam(QStringLiteral("newKEY"), db::Value(storedName));
            }
            bindTemplate(query, record);
            query.execute();
            // An UPDATE that matches no row is no error to the server, so only the row count
            // reveals it.
            if (!storedName.isEmpty() && query.rowsAffected() == 0)
                throw NotFoundMeanwhile{};
        });
    } catch (const NotFoundMeanwhile&) {
        ui::MessageDlg(DeletedMeanwhile, ui::mtWarning, ui::mbOK);
        return TemplateSave::NotFound;
    } catch (const db::DatabaseError& e) {
        if (isNameTaken(e)) {
            ui::MessageDlg(NameTakenWarning, ui::mtWarning, ui::mbOK);
            return TemplateSave::NameTaken;
        }
        module.ShowWriteDbError(e);
        return TemplateSave::Failed;
    } catch (const std::exception& e) {
        // An exception already reported to the user is not shown a second time.
        if (!ui::isReported(e))
            module.ShowUnknownWriteError(e);
        return TemplateSave::Failed;
    }
    return TemplateSave::Saved;
}

bool deletePDraftTemplates(TDBDataModule& module, const QStringList& names)
{
    if (names.isEmpty())
        return true;
    data::UpdateQuery& query = module.MainUpdateQuery;
    return forms::runDelete(module, [&] {
        // Long lists are split, all within one runDelete() call: if the limit were 100, 250 names
        // would go as 100, 100 and 50.
        for (qsizetype from = 0; from < names.size(); from += data::KeysPerStatement) {
            const QStringList chunk = names.mid(from, data::KeysPerStatement);
            QStringList params;
            // Numbering restarts with each chunk: three names give ":N0, :N1, :N2", bound below
            // under the same numbers.
            for (qsizetype i = 0; i < chunk.size(); ++i)
                params << QStringLiteral(":N%1").arg(i);
            query.setSql(QStringLiteral("DELETE FROM pdraft_t WHERE PT_SNAME IN (%1)").arg(params.join(QStringLiteral(", "))));
            for (qsizetype i = 0; i < chunk.size(); ++i)
                query.setParam(QStringLiteral("N%1").arg(i), db::Value(chunk[i]));
            query.execute();
        }
    });
}

} // namespace documents
