/*
 * Keeps the SQL of the data module's lists in one table and builds complete statements from it.
 * startSql and any later change of sorting go through listQuerySql, so a list's text begins with
 * its fixed part and ends with the sort columns. The code that opens a list on a given record
 * depends on that shape to take the statement apart again. Look-ups by name or by document kind
 * lead to the same table entries.
 */
#include "data/listqueries.h"

#include "data/dbdatamodule.h"
#include "data/dockinds.h"

namespace data {

const std::vector<ListQueryDef>& listQueryDefs()
{
    using M = TDBDataModule;
    // Built on the first call and kept for the whole run, so pointers to its entries stay valid.
    // For entries with a key column, listPlaceStatements cuts the fixed text at its last ORDER BY
    // and searches it for WHERE and FROM with a space on both sides, so those words need plain
    // spaces around them, not line breaks. The date parameter bears the name of the date column:
    // openListAtKey compares it with the sort column to decide whether the record's own date can
    // replace the start date.
    static const std::vector<ListQueryDef> defs = {
        {"MyFirmQuery", &M::MyFirmQuery, "SELECT * FROM my_firm ORDER BY ", "", "M_SNAME", ""},
        {"FirmQuery", &M::FirmQuery, "SELECT * FROM firm ORDER BY ", "F_KEY_ID", "F_SNAME", ""},
        {"FirmBankQuery", &M::FirmBankQuery, "SELECT * FROM firm_bnk WHERE FB_COMP_ID=:F_KEY_ID ORDER BY ", "",
         "FB_SNAME", ""},
        {"PDraftQuery", &M::PDraftQuery,
         "SELECT P.* FROM pdraft P  WHERE (P.P_MY_COMP=:M_KEY_ID) AND (P.P_DDATE>=:P_DDATE)  ORDER BY ", "P_KEY_ID",
         "P_DDATE", "P_DDATE"},
        {"BanksQuery", &M::BanksQuery, "SELECT * FROM banks ORDER BY ", "", "B_MFO", ""},
        {"ArcPDraftQuery", &M::ArcPDraftQuery, "SELECT * FROM arc_pdt ORDER BY ", "", "A_DDATE", ""},
        {"PDraftTemplateQuery", &M::PDraftTemplateQuery, "SELECT * FROM pdraft_t ORDER BY ", "", "PT_SNAME", ""},
        {"DogQuery", &M::DogQuery,
         "SELECT D.*, F.F_SNAME FROM dog D, firm F  WHERE (D.D_MY_COMP=:M_KEY_ID)  AND (D.D_DDATE>=:D_DDATE)  AND "
         "(F.F_KEY_ID=D.D_COMP_ID)  ORDER BY ",
         "D_KEY_ID", "D_DDATE", "D_DDATE"},
        {"SchetQuery", &M::SchetQuery,
         "SELECT S.*, F.F_SNAME FROM schet S, firm F  WHERE (S.S_MY_COMP=:M_KEY_ID)  AND (S.S_DDATE>=:S_DDATE)  AND "
         "(F.F_KEY_ID=S.S_COMP_ID)  ORDER BY ",
         "S_KEY_ID", "S_DDATE", "S_DDATE"},
        {"RashodQuery", &M::RashodQuery,
         "SELECT R.*, F.F_SNAME FROM rashod R, firm F  WHERE (R.R_MY_COMP=:M_KEY_ID)  AND (R.R_DDATE>=:R_DDATE)  AND "
         "(F.F_KEY_ID=R.R_COMP_ID)  ORDER BY ",
         "R_KEY_ID", "R_DDATE", "R_DDATE"},
        {"NalogQuery", &M::NalogQuery,
         "SELECT N.*, F.F_SNAME FROM nalog N, firm F  WHERE (N.N_MY_COMP=:M_KEY_ID)  AND (N.N_DDATE>=:N_DDATE)  AND "
         "(F.F_KEY_ID=N.N_COMP_ID)  ORDER BY ",
         "N_KEY_ID", "N_DDATE", "N_DDATE"},
        {"VypiskaQuery", &M::VypiskaQuery,
         "SELECT V.*, F.F_SNAME FROM vypiska V, firm F  WHERE (V.V_MY_COMP=:M_KEY_ID)  AND (V.V_DDATE>=:V_DDATE)  AND "
         "(F.F_KEY_ID=V.V_COMP_ID)  ORDER BY ",
         "V_KEY_ID", "V_DDATE", "V_DDATE"},
        {"FirmHisQuery", &M::FirmHisQuery, "SELECT * FROM firm_his WHERE FH_COMP_ID=:F_KEY_ID ORDER BY ", "",
         "FH_DDATE", ""},
        {"FilesPrQuery", &M::FilesPrQuery, "SELECT FLS.* FROM files_pr FLS  WHERE FLS.FILE_MY_COMP=:M_KEY_ID ORDER BY ",
         "", "FILE_NAME", ""},
        {"FieldsQuery", &M::FieldsQuery, "SELECT FLD.* FROM fields FLD ORDER BY ", "", "FLD_OBJ_FLD", ""},
        {"TovarQuery", &M::TovarQuery, "SELECT T.* FROM tovar T ORDER BY ", "", "TV_SNAME", ""},
        {"DogTQuery", &M::DogTQuery, "SELECT DT.* FROM dog_t DT  WHERE DT.DT_DOG=:D_KEY_ID ORDER BY ", "", "DT_SNAME",
         ""},
        {"SchetTQuery", &M::SchetTQuery, "SELECT ST.* FROM schet_t ST  WHERE ST.ST_SCHET=:S_KEY_ID ORDER BY ", "",
         "ST_SNAME", ""},
        {"NalogTQuery", &M::NalogTQuery, "SELECT NT.* FROM nalog_t NT  WHERE NT.NT_NALOG=:N_KEY_ID ORDER BY ", "",
         "NT_SNAME", ""},
        {"RashodTQuery", &M::RashodTQuery, "SELECT RT.* FROM rashod_t RT  WHERE RT.RT_RASHOD=:R_KEY_ID ORDER BY ", "",
         "RT_SNAME", ""},
        {"ZULdef1_Query", &M::ZULdef1_Query, "SELECT ZD1.* FROM ZUL_DEF1 ZD1  ORDER BY ", "", "ZULD1_SNAME", ""},
        {"ZULdef2_Query", &M::ZULdef2_Query,
         "SELECT ZD2.* FROM ZUL_DEF2 ZD2  WHERE ZD2.ZULD2_DOG=:ZULD1_KEY_ID ORDER BY ", "", "ZULD2_SNAME", ""},
        {"DogZUL2_Query", &M::DogZUL2_Query, "SELECT DZ2.* FROM DOG_ZUL2 DZ2  WHERE DZ2.DZUL2_DOG=:D_KEY_ID ORDER BY ",
         "", "DZUL2_SNAME", ""},
        {"NalogInQuery", &M::NalogInQuery,
         "SELECT N.*, F.F_SNAME FROM nalogin N, firm F  WHERE (N.NIN_MY_COMP=:M_KEY_ID)  AND (N.NIN_DDATE>=:NIN_DDATE) "
         " "
         "AND (F.F_KEY_ID=N.NIN_COMP_ID)  ORDER BY ",
         "NIN_KEY_ID", "NIN_DDATE", "NIN_DDATE"},
        {"MailOutQuery", &M::MailOutQuery,
         "SELECT ML.* , F.F_SNAME FROM mail_out ML, firm F  WHERE (ML.ML_MY_COMP=:M_KEY_ID)  AND "
         "(ML.ML_DDATE>=:ML_DDATE)  "
         "AND (F.F_KEY_ID=ML.ML_COMP_ID)  ORDER BY ",
         "ML_KEY_ID", "ML_DDATE", "ML_DDATE"},
    };
    return defs;
}

// The name is compared with case, and an unknown one gives nullptr.
const ListQueryDef* findListQueryDef(const QString& name)
{
    for (const ListQueryDef& def : listQueryDefs())
        if (name == QLatin1String(def.name))
            return &def;
    return nullptr;
}

dataset::QueryDataSet* journalQuery(const TDBDataModule& module, DocKind kind)
{
    // The result of the look-up is used without a check, so the journalQuery text of every
    // document kind passed here must be a name in the table.
    return module.*findListQueryDef(QLatin1String(docKind(kind).journalQuery))->member;
}

QString startSql(const ListQueryDef& def)
{
    return listQuerySql(def, QString::fromLatin1(def.startSort));
}

bool preparedAtOpening(const ListQueryDef& def)
{
    // Comparing member pointers instead of names means that a renamed member fails to compile
    // here, where a text would quietly stop matching.
    return def.member != &TDBDataModule::ArcPDraftQuery && def.member != &TDBDataModule::FilesPrQuery;
}

// The sort text goes in as given and must name a column, since an empty one would leave ORDER BY
// with nothing valid after it. SchetQuery with S_DDATE ends in "ORDER BY S_DDATE, S_KEY_ID";
// BanksQuery, which has no key column, ends in "ORDER BY B_MFO" for B_MFO.
QString listQuerySql(const ListQueryDef& def, const QString& orderBy)
{
    QString sql = QString::fromLatin1(def.fixedSql) + orderBy;
    // The key settles the order of rows with equal sort values, such as documents of one date.
    // openListAtKey splits the list at exactly this pair, sort value then key. A sort text of two
    // columns, or one with DESC, does not fit its pattern, and the list is then searched from the
    // start.
    if (*def.keyColumn)
        sql += QStringLiteral(", ") + QLatin1String(def.keyColumn);
    return sql;
}

} // namespace data
