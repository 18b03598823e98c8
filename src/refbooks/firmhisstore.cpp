/*
 * Holds the texts only; running them and binding their named parameters is the caller's part.
 */
#include "refbooks/firmhisstore.h"

namespace refbooks::firmhisstore {

QString insertSql()
{
    return QStringLiteral("INSERT INTO firm_his (FH_DDATE, FH_SHORT, FH_LONG, FH_COMP_ID, FH_USERNAME) "
                          "VALUES (:FH_DDATE, :FH_SHORT, :FH_LONG, :FH_COMP_ID, :FH_USERNAME) RETURNING FH_KEY_ID");
}

QString updateSql()
{
    // The row is found by key alone and its firm is rewritten too, so a wrong FH_COMP_ID would
    // move the event to another firm.
    return QStringLiteral("UPDATE firm_his SET FH_DDATE=:FH_DDATE, FH_SHORT=:FH_SHORT, FH_LONG=:FH_LONG, "
                          "FH_COMP_ID=:FH_COMP_ID, FH_USERNAME=:FH_USERNAME WHERE FH_KEY_ID=:FH_KEY_ID");
}

} // namespace refbooks::firmhisstore
