#include "refbooks/firmaccountstore.h"

#include "refbooks/storequeries.h"

namespace refbooks::firmaccountstore {

QString insertSql()
{
    return QStringLiteral("INSERT INTO firm_bnk (FB_COMP_ID, FB_ACCOUNT, FB_SNAME, FB_BANK, FB_MFO, FB_CURRENCY, "
                          "FB_USERNAME) VALUES (:FB_COMP_ID, :FB_ACCOUNT, :FB_SNAME, :FB_BANK, :FB_MFO, :FB_CURRENCY, "
                          ":FB_USERNAME) RETURNING FB_KEY_ID");
}

QString updateSql()
{
    return QStringLiteral("UPDATE firm_bnk SET FB_ACCOUNT=:FB_ACCOUNT, FB_SNAME=:FB_SNAME, FB_BANK=:FB_BANK, "
                          "FB_MFO=:FB_MFO, FB_CURRENCY=:FB_CURRENCY, FB_USERNAME=:FB_USERNAME WHERE FB_KEY_ID=:FB_KEY_ID");
}

bool accountTaken(db::Attachment& attachment, db::Transaction& transaction, int firmKey, const QString& account,
                  int ownKey)
{
    return rowExists(attachment, transaction,
                     QStringLiteral("SELECT 1 FROM firm_bnk WHERE FB_COMP_ID=:FB_COMP_ID AND FB_ACCOUNT=:FB_ACCOUNT "
                                    "AND FB_KEY_ID<>:FB_KEY_ID"),
                     {{QStringLiteral("FB_COMP_ID"), firmKey},
                      {QStringLiteral("FB_ACCOUNT"), account},
                      {QStringLiteral("FB_KEY_ID"), ownKey}});
}

} // namespace refbooks::firmaccountstore
