#pragma once

#include "data/dockinds.h"
#include "data/keylist.h"
#include "platform/types/money.h"

#include <QDate>
#include <QString>
#include <optional>

class TDBDataModule;

// The paid marks and statuses set on a journal's selected documents without opening them. Every
// write runs in one transaction of the data module's write path: a failure is rolled back, shown
// once and passed on marked as reported, so the caller does not reopen its list.
namespace data {

// The mark column (D_PAID1, D_PAID2, S_PAID) of the documents set to the value (1 paid, 0 not).
void SetPaidMarks(TDBDataModule& module, DocKind kind, const QString& column, const KeyList& keys, int value);

// The status column of a kind: D_STATUS of contracts, R_STATUS of waybills; empty for the others.
QString statusColumn(DocKind kind);

// The letter recorded for each document whose status says it was posted today.
struct PostingLetters {
    int ownFirm = 0;
    QDate date;
    types::Money price;
    QString userName;
};

// The status text stored on the documents and, with letters, one MAIL_OUT row for each of them in
// the order of the keys, all in one transaction. The documents and their firms are read by key
// inside it after the status is set, so a document deleted meanwhile gets neither status nor
// letter while the others go on, and a letter names the firm the document refers to then.
void SetStatusRows(TDBDataModule& module, DocKind kind, const KeyList& keys, const QString& status,
                   const std::optional<PostingLetters>& letters);

// The letter's note: "Відправлення дог.№12 від 01.05.2024 на фірму ТОВ Альфа" (waybills "док.№").
QString postingNote(DocKind kind, const QString& number, QDate date, const QString& firmName);

} // namespace data
