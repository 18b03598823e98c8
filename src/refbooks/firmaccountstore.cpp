/*
 * Answers through rowExists, inside the caller's transaction, whether a firm already has an
 * account number.
 */
#include "refbooks/firmaccountstore.h"

#include "refbooks/storequeries.h"

namespace refbooks::firmaccountstore {

bool accountTaken(db::Attachment& attachment, db::Transaction& transaction, int firmKey, const QString& account,
                  int ownKey)
{
    // The own key is excluded so that an account saved again with its number unchanged does not
    // collide with itself.
    return rowExists(attachment, transaction,
                     QStringLiteral("SELECT 1 FROM firm_bnk WHERE FB_COMP_ID=:FB_COMP_ID AND FB_ACCOUNT=:FB_ACCOUNT "
                                    "AND FB_KEY_ID<>:FB_KEY_ID"),
                     {{QStringLiteral("FB_COMP_ID"), firmKey},
                      {QStringLiteral("FB_ACCOUNT"), account},
                      {QStringLiteral("FB_KEY_ID"), ownKey}});
}

} // namespace refbooks::firmaccountstore
