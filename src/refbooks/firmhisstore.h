#pragma once

#include <QString>

// The contact-event dialog's statements on table FIRM_HIS.
namespace refbooks::firmhisstore {

// Parameters FH_DDATE, FH_SHORT, FH_LONG, FH_COMP_ID, FH_USERNAME; the new key comes back from
// the insert itself.
QString insertSql();
// The same parameters and :FH_KEY_ID.
QString updateSql();

} // namespace refbooks::firmhisstore
