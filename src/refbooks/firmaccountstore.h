#pragma once

#include <QString>

namespace db {
class Attachment;
class Transaction;
} // namespace db

// The counterparty account dialog's reads of table FIRM_BNK.
namespace refbooks::firmaccountstore {

// Whether another account of the firm (any other key; 0 for a new account) has this number; read
// in the save's transaction.
bool accountTaken(db::Attachment& attachment, db::Transaction& transaction, int firmKey, const QString& account,
                  int ownKey);

} // namespace refbooks::firmaccountstore
