#pragma once

#include <QString>

namespace db {
class Attachment;
class Transaction;
} // namespace db

// The counterparty account dialog's statements on table FIRM_BNK. An account is written by its
// key FB_KEY_ID: a firm may hold the same number twice from older data, and an update by number
// would rewrite both.
namespace refbooks::firmaccountstore {

// Parameters FB_COMP_ID, FB_ACCOUNT, FB_SNAME, FB_BANK, FB_MFO, FB_CURRENCY, FB_USERNAME; the new
// key comes back from the insert itself.
QString insertSql();
// The same parameters but the firm, and :FB_KEY_ID.
QString updateSql();

// Whether another account of the firm (any other key; 0 for a new account) has this number; read
// in the save's transaction.
bool accountTaken(db::Attachment& attachment, db::Transaction& transaction, int firmKey, const QString& account,
                  int ownKey);

} // namespace refbooks::firmaccountstore
