/*
 * Builds the DELETE statements for documents, firms and own firms, and runs each list through the
 * module's ExecUpdateForKeys with one key list. A statement is a head and a tail, and the keys
 * belong between them. appendRowsWhere is the shared step: it adds a kind's line tables and then
 * its header table, and the three builders differ in the column they match and the further tables
 * they add. The order within a list matters, since some statements find their rows through tables
 * that later ones empty.
 */
#include "data/documentdeletion.h"

#include "data/dbdatamodule.h"

namespace data {

namespace {

// The rows of the kind whose column holds one of the keys, their lines first.
void appendRowsWhere(std::vector<KeyStatement>& statements, const DocKindInfo& kind, const char* column)
{
    // When the keys are the documents' own, the lines can be matched on them directly. For a link
    // or firm column the document keys must first be looked up in the header table.
    const bool byKey = QLatin1String(column) == QLatin1String(kind.keyColumn);
    for (const DocLinesInfo* lines : {&kind.lines, &kind.applicationLines}) {
        if (!lines->exists())
            continue;
        const QString head = QStringLiteral("DELETE FROM %1 WHERE %2 IN (").arg(QLatin1String(lines->table),
                                                                                QLatin1String(lines->headerColumn));
        // The tail closes what the head opened: one parenthesis here, two when the keys sit inside
        // the nested SELECT.
        if (byKey)
            statements.push_back({head, QStringLiteral(")")});
        else
            statements.push_back({head + QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (")
                                             .arg(QLatin1String(kind.keyColumn), QLatin1String(kind.table),
                                                  QLatin1String(column)),
                                  QStringLiteral("))")});
    }
    // The header rows go last because the subqueries above read them; deleted earlier, their lines
    // would no longer be found and would stay behind.
    statements.push_back({QStringLiteral("DELETE FROM %1 WHERE %2 IN (")
                              .arg(QLatin1String(kind.table), QLatin1String(column)),
                          QStringLiteral(")")});
}

// The documents that name a deleted master in their link column, as the dependent-document lists
// show them.
void appendDependents(std::vector<KeyStatement>& statements, DocKind master)
{
    for (const DocKindInfo* kind : derivedKinds(master))
        appendRowsWhere(statements, *kind, kind->masterLink(master)->linkColumn);
}

} // namespace

std::vector<KeyStatement> documentDeleteStatements(DeletedKind kind)
{
    std::vector<KeyStatement> statements;
    // Only these two kinds take dependent documents with them; for the others the list holds just
    // the lines and the documents.
    if (kind == DocKind::Dog || kind == DocKind::Schet)
        appendDependents(statements, kind);
    const DocKindInfo& info = docKind(kind);
    appendRowsWhere(statements, info, info.keyColumn);
    return statements;
}

std::vector<KeyStatement> firmDeleteStatements()
{
    std::vector<KeyStatement> statements;
    // Payment orders stay with a deleted firm.
    for (const DocKindInfo& kind : docKinds())
        if (kind.kind != DocKind::PDraft)
            appendRowsWhere(statements, kind, kind.firmColumn);
    statements.push_back({QStringLiteral("DELETE FROM FIRM_BNK WHERE FB_COMP_ID IN ("), QStringLiteral(")")});
    statements.push_back({QStringLiteral("DELETE FROM FIRM_HIS WHERE FH_COMP_ID IN ("), QStringLiteral(")")});
    statements.push_back({QStringLiteral("DELETE FROM FIRM WHERE F_KEY_ID IN ("), QStringLiteral(")")});
    return statements;
}

std::vector<KeyStatement> ownFirmDeleteStatements()
{
    std::vector<KeyStatement> statements;
    // No kind is skipped here, unlike for firmDeleteStatements, so payment orders go too.
    for (const DocKindInfo& kind : docKinds())
        appendRowsWhere(statements, kind, kind.ownFirmColumn);
    statements.push_back({QStringLiteral("DELETE FROM ARC_PDT WHERE A_MY_COMP IN ("), QStringLiteral(")")});
    statements.push_back({QStringLiteral("DELETE FROM FILES_PR WHERE FILE_MY_COMP IN ("), QStringLiteral(")")});
    statements.push_back({QStringLiteral("DELETE FROM MY_FIRM WHERE M_KEY_ID IN ("), QStringLiteral(")")});
    return statements;
}

void DeleteDocumentRows(TDBDataModule& module, DeletedKind kind, const KeyList& keys)
{
    module.ExecUpdateForKeys(documentDeleteStatements(kind), keys);
}

void DeleteFirmRows(TDBDataModule& module, const KeyList& keys)
{
    module.ExecUpdateForKeys(firmDeleteStatements(), keys);
}

void DeleteOwnFirmRows(TDBDataModule& module, const KeyList& keys)
{
    module.ExecUpdateForKeys(ownFirmDeleteStatements(), keys);
}

} // namespace data
