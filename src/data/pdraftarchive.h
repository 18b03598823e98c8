#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace db {
class Attachment;
class Transaction;
} // namespace db

// The payment-order archive's move: the orders of one own firm dated up to a day, copied into
// ARC_PDT and deleted from PDRAFT in one write transaction.
namespace data {

enum class ArchiveMoveOutcome {
    Moved,
    NothingToMove,
    // Another workstation changed or deleted an order of the range during the move: nothing may
    // be committed.
    ChangedMeanwhile,
};

struct ArchiveMoveResult {
    ArchiveMoveOutcome outcome = ArchiveMoveOutcome::NothingToMove;
    int moved = 0;
};

struct ArchiveMoveProgress {
    // The number of orders to move, once their keys are read.
    std::function<void(int total)> started;
    // The orders copied so far.
    std::function<void(int copied)> copied;
};

// The text the user is shown when the move was rolled back because of another workstation.
QString archiveMoveChangedMessage();

// Moves every order of the own firm dated on or before the day into the archive, in the given
// write transaction, which must be a snapshot (db::TransactionOptions::writingSnapshot()); the
// caller commits it when the result is Moved and rolls it back otherwise (the rows written are
// then undone, so nothing is moved). The keys are read once; the copies and the delete go by
// blocks of those keys, so an order another workstation adds to the range meanwhile, which the
// snapshot does not see, stays live, and one it changes or deletes meanwhile makes the delete
// conflict: ChangedMeanwhile. A database error passes on.
ArchiveMoveResult moveOrdersToArchive(db::Attachment& attachment, db::Transaction& transaction, int ownFirm,
                                      QDate upTo, const ArchiveMoveProgress& progress = {});

} // namespace data
