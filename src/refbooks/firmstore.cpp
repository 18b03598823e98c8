/*
 * Supplies the column list for writing a firm and the two lookups that keep its short name and
 * company code unique. The lookups only report whether a matching row exists; whether to ask, and
 * what to tell the user, is decided by the card's save.
 */
#include "refbooks/firmstore.h"

#include "refbooks/storequeries.h"

namespace refbooks::firmstore {

// A column added here needs a matching parameter from the save's bind step, which takes them from
// the form's column map and sets F_COMP_DOCS separately.
const QStringList SavedColumns = {
    QStringLiteral("F_SNAME"),      QStringLiteral("F_B_CODE"),     QStringLiteral("F_LNAME"),
    QStringLiteral("F_GRP"),        QStringLiteral("F_CONTACT1"),   QStringLiteral("F_TEL1"),
    QStringLiteral("F_MOBILE1"),    QStringLiteral("F_EMAIL1"),     QStringLiteral("F_ADDR1"),
    QStringLiteral("F_B_ADDR"),     QStringLiteral("F_B_TEL"),      QStringLiteral("F_B_DIR"),
    QStringLiteral("F_B_BUCH"),     QStringLiteral("F_B_NALOG"),    QStringLiteral("F_B_SVID_NO"),
    QStringLiteral("F_B_NALOGSYS"), QStringLiteral("F_B_USTAV"),    QStringLiteral("F_B_F1"),
    QStringLiteral("F_B_F2"),       QStringLiteral("F_B_F3"),       QStringLiteral("F_B_BUCHDATA"),
    QStringLiteral("F_CALL_DATE"),  QStringLiteral("F_CALL_TXT"),   QStringLiteral("F_NOTES"),
    QStringLiteral("F_COMP_DOCS"),
};

// The query does not exclude any firm, so for an unchanged name it would find the firm's own row.
bool nameTaken(db::Attachment& attachment, db::Transaction& transaction, const QString& shortName)
{
    return rowExists(attachment, transaction, QStringLiteral("SELECT 1 FROM firm WHERE F_SNAME=:FPARAM"),
                     {{QStringLiteral("FPARAM"), shortName}});
}

bool codeTaken(db::Attachment& attachment, db::Transaction& transaction, const QString& code)
{
    // Many firms have no code; an empty one is never a conflict.
    if (code.isEmpty())
        return false;
    return rowExists(attachment, transaction, QStringLiteral("SELECT 1 FROM firm WHERE F_B_CODE=:FPARAM"),
                     {{QStringLiteral("FPARAM"), code}});
}

} // namespace refbooks::firmstore
