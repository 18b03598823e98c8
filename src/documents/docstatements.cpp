/*
 * Builds the SQL text a document's save runs on its lines, on the procedure that follows an update
 * and on the documents made from it. Table and column names come from the kind tables and go into
 * the text as they stand, while values stay as named parameters for the caller to bind. The
 * EditorKind overloads only pick the kind's line table and columns and pass them to the
 * DocLinesInfo ones.
 */
#include "documents/docstatements.h"

#include <QStringList>
#include <algorithm>

namespace documents {

namespace {

QString parameterList(const std::vector<QString>& columns)
{
    QStringList names;
    for (const QString& column : columns)
        names << u':' + column;
    return names.join(QStringLiteral(", "));
}

QString assignments(const std::vector<QString>& columns)
{
    QStringList parts;
    for (const QString& column : columns)
        parts << column + QStringLiteral(" = :") + column;
    return parts.join(QStringLiteral(", "));
}

QString joined(const std::vector<QString>& columns)
{
    QStringList parts(columns.begin(), columns.end());
    return parts.join(QStringLiteral(", "));
}

std::vector<QString> names(const std::vector<const char*>& columns)
{
    std::vector<QString> result;
    for (const char* column : columns)
        result.push_back(QString::fromLatin1(column));
    return result;
}

} // namespace

QStringList headerUpdateColumns(const EditorKind& kind)
{
    QStringList result;
    for (const char* column : kind.writtenColumns) {
        // Compared as text, not as pointers: equal literals in the two lists need not share one
        // address.
        const bool insertOnly = std::any_of(kind.insertOnlyColumns.begin(), kind.insertOnlyColumns.end(),
                                            [&](const char* c) { return QLatin1String(c) == QLatin1String(column); });
        if (!insertOnly)
            result << QString::fromLatin1(column);
    }
    return result;
}

QStringList headerInsertOnlyColumns(const EditorKind& kind)
{
    QStringList result;
    for (const char* column : kind.insertOnlyColumns)
        result << QString::fromLatin1(column);
    return result;
}

QString linesDeleteSql(const data::DocLinesInfo& lines)
{
    const QString column = QString::fromLatin1(lines.headerColumn);
    // Both %2 marks take the same column, so the parameter's name follows the column by itself.
    return QStringLiteral("DELETE FROM %1 WHERE %2 = :%2").arg(QLatin1String(lines.table), column);
}

QString linesDeleteSql(const EditorKind& kind) { return linesDeleteSql(kind.doc().lines); }

QString lineInsertSql(const data::DocLinesInfo& lines, const std::vector<const char*>& columns)
{
    const std::vector<QString> columnNames = names(columns);
    // Both lists come from columnNames, so each value keeps its column's place. The list must not
    // be empty, or the text becomes "() VALUES ()".
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QLatin1String(lines.table), joined(columnNames), parameterList(columnNames));
}

QString lineInsertSql(const EditorKind& kind) { return lineInsertSql(kind.doc().lines, kind.lineColumns); }

QString procedureAfterUpdateSql(const EditorKind& kind)
{
    // The procedure's name is not tested here, so call this only for a kind that has one.
    return QStringLiteral("EXECUTE PROCEDURE %1 (:%2, 0)")
        .arg(QLatin1String(kind.procedureAfterUpdate), QLatin1String(kind.doc().keyColumn));
}

QString accountTargetSql(const EditorKind& kind, data::DocKind target)
{
    const data::DocKindInfo& info = data::docKind(target);
    // The target must list the edited kind among its masters, as the link found is dereferenced at
    // once.
    const QString link = QLatin1String(info.masterLink(kind.docKind)->linkColumn);
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :%3")
        .arg(QLatin1String(info.table), assignments({info.column("MF_ACC"), info.column("MF_CURR")}), link);
}

} // namespace documents
