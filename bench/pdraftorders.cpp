/*
 * Builds the data that the payment order export is measured on. The constructor creates a database
 * from the schema script inside the object's temporary folder, then fills it with a single
 * server-side block in one transaction. QTemporaryDir removes the folder when the object is
 * destroyed, so the object has to outlive every attachment made with its params.
 */
#include "pdraftorders.h"

#include "data/databasecreation.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace bench {

PaymentOrdersDatabase::PaymentOrdersDatabase(int orders)
{
    params.database = folder.filePath(QStringLiteral("KVX.gdb"));
    params.user = QStringLiteral("SYSDBA");
    data::createDatabaseFromScript(params, QStringLiteral(KVX_SOURCE_DIR "/data/sql.txt"));
    db::Attachment attachment;
    attachment.attach(params);
    db::Transaction writing(attachment, db::TransactionOptions::writing());
    db::Statement fill(attachment, writing);
    // EXECUTE BLOCK has variables of its own: the statement goes as written.
    fill.prepare(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
        "INSERT INTO PDRAFT (P_MY_COMP, P_DDATE, P_NUMBER, P_COMP_ID, P_ACC_ID, P_TOTAL, P_DATE_WRD, P_TOTAL_WRD, "
        "P_USAGE1, P_USAGE2, P_USAGEALL, P_USAGE5VAT, P_VAT_VAL, P_VAT_IS, P_BUDGET, P_NOTES, P_USERNAME, P_MF_LNAME, "
        "P_MF_CODE, P_MF_ACCOUNT, P_MF_BANK, P_MF_MFO, P_MF_CURRENCY, P_F_LNAME, P_F_B_CODE, P_F_ACCOUNT, P_F_BANK, "
        "P_F_MFO, P_IS_PRINTED, P_IS_EXPORTED) VALUES (1, DATEADD(MOD(:I, 365) DAY TO CAST('2026-01-01' AS DATE)), "
        "'PD-' || :I, 1, 1, 1200 + :I, '21 грудня 2026 р.', 'Одна тисяча двісті гривень 00 копійок', "
        "'Оплата за товари згідно рахунку № ' || :I, 'від 15.12.2026 р.', 'Оплата за товари згідно рахунку № ' || :I "
        "|| ' від 15.12.2026 р.', ' ПДВ=200,00', 200, 1, 0, '', 'Оператор', 'ТОВ «Світанок»', '32855961', "
        "'UA213052990000026007233566001', 'АТ «Приватбанк»', '305299', 'UAH', 'ТОВ «Канцтовари Поділля»', '34567812', "
        "'UA213223130000026007233566001', 'АТ «Перший банк»', '322313', 0, 0); I = I + 1; END END")
                     .arg(orders),
                 db::ParameterMode::Raw);
    fill.execute();
    // The reader uses an attachment of its own and sees the rows only once they are committed.
    writing.commit();
}

} // namespace bench
