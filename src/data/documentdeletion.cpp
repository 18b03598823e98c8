#include "data/documentdeletion.h"

#include "data/dbdatamodule.h"

namespace data {

namespace {

struct LineTable {
    const char* table;
    const char* documentColumn;
};

struct DeletedTable {
    const char* table;
    const char* prefix;
    std::vector<LineTable> lines;
    QString column(const char* suffix) const { return QLatin1String(prefix) + u'_' + QLatin1String(suffix); }
};

const DeletedTable& tableOf(DeletedKind kind)
{
    static const DeletedTable PDraft{"PDRAFT", "P", {}};
    static const DeletedTable Dog{"DOG", "D", {{"DOG_T", "DT_DOG"}, {"DOG_ZUL2", "DZUL2_DOG"}}};
    static const DeletedTable Schet{"SCHET", "S", {{"SCHET_T", "ST_SCHET"}}};
    static const DeletedTable Rashod{"RASHOD", "R", {{"RASHOD_T", "RT_RASHOD"}}};
    static const DeletedTable Nalog{"NALOG", "N", {{"NALOG_T", "NT_NALOG"}}};
    static const DeletedTable Vypiska{"VYPISKA", "V", {}};
    static const DeletedTable NalogIn{"NALOGIN", "NIN", {}};
    static const DeletedTable MailOut{"MAIL_OUT", "ML", {}};
    switch (kind) {
    case DeletedKind::PDraft: return PDraft;
    case DeletedKind::Dog: return Dog;
    case DeletedKind::Schet: return Schet;
    case DeletedKind::Rashod: return Rashod;
    case DeletedKind::Nalog: return Nalog;
    case DeletedKind::Vypiska: return Vypiska;
    case DeletedKind::NalogIn: return NalogIn;
    case DeletedKind::MailOut: return MailOut;
    }
    return PDraft;
}

// The documents that name a deleted master in their link column, as the dependent-document lists
// show them.
const std::vector<DeletedKind> ContractDependents = {DeletedKind::Schet, DeletedKind::Rashod, DeletedKind::Nalog,
                                                     DeletedKind::Vypiska, DeletedKind::NalogIn};
const std::vector<DeletedKind> InvoiceDependents = {DeletedKind::Rashod, DeletedKind::Nalog, DeletedKind::Vypiska,
                                                    DeletedKind::NalogIn};
// Payment orders stay with a deleted firm.
const std::vector<DeletedKind> FirmDocuments = {DeletedKind::Dog,     DeletedKind::Schet,   DeletedKind::Rashod,
                                                DeletedKind::Nalog,   DeletedKind::Vypiska, DeletedKind::NalogIn,
                                                DeletedKind::MailOut};

// The rows of the kind whose column holds one of the keys, their lines first.
void appendRowsWhere(std::vector<KeyStatement>& statements, const DeletedTable& table, const char* suffix)
{
    const QString column = table.column(suffix);
    const bool byKey = QLatin1String(suffix) == QLatin1String("KEY_ID");
    for (const LineTable& lines : table.lines) {
        const QString head = QStringLiteral("DELETE FROM %1 WHERE %2 IN (").arg(QLatin1String(lines.table),
                                                                                QLatin1String(lines.documentColumn));
        if (byKey)
            statements.push_back({head, QStringLiteral(")")});
        else
            statements.push_back({head + QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (")
                                             .arg(table.column("KEY_ID"), QLatin1String(table.table), column),
                                  QStringLiteral("))")});
    }
    statements.push_back({QStringLiteral("DELETE FROM %1 WHERE %2 IN (").arg(QLatin1String(table.table), column),
                          QStringLiteral(")")});
}

void appendDependents(std::vector<KeyStatement>& statements, const std::vector<DeletedKind>& kinds,
                      const char* linkSuffix)
{
    for (DeletedKind kind : kinds)
        appendRowsWhere(statements, tableOf(kind), linkSuffix);
}

} // namespace

std::vector<KeyStatement> documentDeleteStatements(DeletedKind kind)
{
    std::vector<KeyStatement> statements;
    if (kind == DeletedKind::Dog)
        appendDependents(statements, ContractDependents, "DOG_KEY");
    else if (kind == DeletedKind::Schet)
        appendDependents(statements, InvoiceDependents, "SCHET_KEY");
    appendRowsWhere(statements, tableOf(kind), "KEY_ID");
    return statements;
}

std::vector<KeyStatement> firmDeleteStatements()
{
    std::vector<KeyStatement> statements;
    appendDependents(statements, FirmDocuments, "COMP_ID");
    statements.push_back({QStringLiteral("DELETE FROM FIRM_BNK WHERE FB_COMP_ID IN ("), QStringLiteral(")")});
    statements.push_back({QStringLiteral("DELETE FROM FIRM_HIS WHERE FH_COMP_ID IN ("), QStringLiteral(")")});
    statements.push_back({QStringLiteral("DELETE FROM FIRM WHERE F_KEY_ID IN ("), QStringLiteral(")")});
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

} // namespace data
