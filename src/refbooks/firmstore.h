#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Attachment;
class Transaction;
} // namespace db

// The counterparty card's statements on table FIRM.
namespace refbooks::firmstore {

// The columns every save writes, each bound from the parameter of its own name.
extern const QStringList SavedColumns;

// Whether a firm with this short name or this company code exists; read in the save's transaction.
bool nameTaken(db::Attachment& attachment, db::Transaction& transaction, const QString& shortName);
bool codeTaken(db::Attachment& attachment, db::Transaction& transaction, const QString& code);

} // namespace refbooks::firmstore
