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
    // Another workstation deleted or changed an order of the range during the move: the move was
    // rolled back.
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
// write transaction, started; the caller commits it when the result is Moved and rolls it back
// otherwise (the rows written are then undone, so nothing is moved). The keys are read once and
// the orders taken for the transaction, so none can change or be saved meanwhile elsewhere; the
// copies and the delete go by those keys, so an order another workstation adds to the range
// during the move stays live. A database error passes on; a conflict with another workstation's
// change is ChangedMeanwhile.
ArchiveMoveResult moveOrdersToArchive(db::Attachment& attachment, db::Transaction& transaction, int ownFirm,
                                      QDate upTo, const ArchiveMoveProgress& progress = {});

} // namespace data
