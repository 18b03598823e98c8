#pragma once

#include <QString>

namespace db {
class Attachment;
class Transaction;
} // namespace db

namespace bench {

// The bank registry (every bank the generated accounts name among a few hundred others) and a
// history of contacts for two firms in three, in the caller's transaction. The same firm count
// gives the same rows.
void generateBanks(db::Attachment& attachment, db::Transaction& transaction);
void generateFirmEvents(db::Attachment& attachment, db::Transaction& transaction, int firms);
// What a counterparty's accounting tabs hold: the legal address, phone, director, accountant, tax
// numbers, and a second account in dollars for one firm in four.
void generateFirmRequisites(db::Attachment& attachment, db::Transaction& transaction, int firms);

// A Ukrainian IBAN with right check digits: the bank's six-digit code and the account number
// padded to nineteen digits.
QString ukrainianIban(const QString& mfo, qint64 number);

} // namespace bench
