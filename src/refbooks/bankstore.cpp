/*
 * Builds the registry's SQL with named parameters in place of values. The builders touch no
 * database; codeExists alone runs a query, on the attachment and transaction its caller passes.
 */
#include "refbooks/bankstore.h"

namespace refbooks::bankstore {

QString insertSql() { return QStringLiteral("INSERT INTO banks (B_MFO, B_NAME) VALUES (:B_MFO, :B_NAME)"); }

QString updateSql() { return QStringLiteral("UPDATE banks SET B_MFO=:newB_MFO, B_NAME=:B_NAME WHERE B_MFO=:oldB_MFO"); }

QString clearSql() { return QStringLiteral("DELETE FROM BANKS"); }

bool codeExists(db::Attachment& attachment, db::Transaction& transaction, const QString& code)
{
    return rowExists(attachment, transaction, QStringLiteral("SELECT 1 FROM banks WHERE B_MFO=:B_MFO"),
                     {{QStringLiteral("B_MFO"), code}});
}

// Steps through the codes by perChunk, which must be above 0 or the loop would not advance. Five
// codes with perChunk 2 give statements of 2, 2 and 1 codes; an empty list gives none.
std::vector<Statement> deleteStatements(const QStringList& codes, int perChunk)
{
    std::vector<Statement> statements;
    for (qsizetype first = 0; first < codes.size(); first += perChunk) {
        Statement statement;
        QStringList markers;
        for (qsizetype i = first; i < std::min(codes.size(), first + perChunk); ++i) {
            // Numbering restarts with each statement: its first code is always MFO0.
            const QString name = QStringLiteral("MFO%1").arg(i - first);
            markers << u':' + name;
            statement.params.emplace_back(name, codes[i]);
        }
        statement.sql = QStringLiteral("DELETE FROM banks WHERE B_MFO IN (%1)").arg(markers.join(QStringLiteral(", ")));
        statements.push_back(std::move(statement));
    }
    return statements;
}

} // namespace refbooks::bankstore
