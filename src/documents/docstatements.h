#pragma once

#include "documents/editorkind.h"

#include <QString>
#include <QStringList>
#include <vector>

// The statements of a document's save, made from its kind's columns. Every value travels as a
// parameter named as its column.
namespace documents {

// The header columns both the INSERT and the UPDATE write (the save itself adds the author).
QStringList headerUpdateColumns(const EditorKind& kind);
// Those only the INSERT writes.
QStringList headerInsertOnlyColumns(const EditorKind& kind);

// "DELETE FROM <lines> WHERE <document column> = :<document column>".
QString linesDeleteSql(const data::DocLinesInfo& lines);
QString linesDeleteSql(const EditorKind& kind);
// "INSERT INTO <lines> (<line columns>) VALUES (:<line columns>)".
QString lineInsertSql(const data::DocLinesInfo& lines, const std::vector<const char*>& columns);
QString lineInsertSql(const EditorKind& kind);

// "EXECUTE PROCEDURE <procedure after update> (:<key>, 0)".
QString procedureAfterUpdateSql(const EditorKind& kind);

// "UPDATE <target> SET <p>_MF_ACC = :<p>_MF_ACC, <p>_MF_CURR = :<p>_MF_CURR WHERE <link> = :<link>",
// the link being the target's to the edited kind.
QString accountTargetSql(const EditorKind& kind, data::DocKind target);

} // namespace documents
