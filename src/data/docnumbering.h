#pragma once

#include "data/dockinds.h"

#include <QDate>
#include <QString>
#include <stdexcept>

namespace db {
class Attachment;
}

// Document numbers drawn from counters that several workstations share. Each draw is one statement
// that advances the counter and returns it, committed at once in a write transaction of its own:
// two workstations never get the same number, and a number drawn for a document that is never saved
// stays used.
namespace data {

// A kind with an own-firm counter (data::docKind(kind).isNumbered()). Waybills and acts share the
// Rashod counter.
using NumberedKind = DocKind;

// A contract or an invoice, the documents a derived one may be numbered after.
using MasterKind = DocKind;

struct DrawnNumber {
    int counter = 0;  // the counter after the advance
    QString number;   // formatted by the own firm's template as it stands in the database now
};

// The row whose counter was to advance does not exist (any more). The message is for the user.
class NumberingError : public std::runtime_error {
public:
    explicit NumberingError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Advances the own firm's counter of the kind (an empty counter counts as 0) and formats the new
// value with the firm's template and the date. Database errors pass on; the counter is unchanged then.
DrawnNumber drawOwnFirmNumber(db::Attachment& attachment, int ownFirmKey, NumberedKind kind, QDate date);

struct DrawnSubNumber {
    int subNumber = 0;     // the master's sub-counter after the advance
    QString masterNumber;  // the master's number as it stands in the database now
};

// Advances the master's sub-counter for documents of the derived kind: a contract keeps one for
// invoices, waybills, tax invoices and statements, an invoice for the last three.
DrawnSubNumber drawMasterSubNumber(db::Attachment& attachment, MasterKind master, int masterKey,
                                   NumberedKind derived);

// The number of a document made from a master: numbered after the master ("12-3") when the derived
// kind's "Number From Dogovor" setting is on, else from the own firm's counter as a new document.
// A master that is not there (any more) is a NumberingError either way, and no number is drawn.
QString drawDerivedDocNumber(db::Attachment& attachment, int ownFirmKey, MasterKind master, int masterKey,
                             NumberedKind derived, bool numberFromMaster, QDate date);

} // namespace data
