#pragma once

#include "documents/editorkind.h"

#include <QString>
#include <vector>

// The statements of a document's save, made from its kind's columns, so the INSERT and the UPDATE
// never disagree on what is written. Every value travels as a parameter named as its column.
namespace documents {

// "INSERT INTO <table> (<written>) VALUES (:<written>) RETURNING <key>".
QString headerInsertSql(const EditorKind& kind);
// "UPDATE <table> SET <written but insert-only> WHERE <key> = :<key> AND <change time> = :LOADED_CHNG_DDATE":
// a row changed or deleted by another workstation since it was loaded is not updated.
QString headerUpdateSql(const EditorKind& kind);
// The parameter that carries the change time read with the document.
inline const QString LoadedChangeTimeParam = QStringLiteral("LOADED_CHNG_DDATE");
// The columns the statement writes, as parameters.
std::vector<QString> headerInsertColumns(const EditorKind& kind);
std::vector<QString> headerUpdateColumns(const EditorKind& kind);

// "DELETE FROM <lines> WHERE <document column> = :<document column>".
QString linesDeleteSql(const EditorKind& kind);
// "INSERT INTO <lines> (<line columns>) VALUES (:<line columns>)".
QString lineInsertSql(const EditorKind& kind);

// "UPDATE <target> SET <p>_MF_ACC = :<p>_MF_ACC, <p>_MF_CURR = :<p>_MF_CURR WHERE <link> = :<link>".
QString accountTargetSql(const AccountTarget& target);

} // namespace documents
