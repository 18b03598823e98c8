/*
 * Holds the fixed facts about each document kind in two constant tables, one for storage and
 * numbering and one for printing, and looks entries up by kind, by word or by master. The lookups
 * scan a table from the start and hand out pointers or references into it, which stay valid
 * because the tables are never changed after they are built. docKind throws when nothing matches,
 * while the single-entry searches that return a pointer give null.
 */
#include "data/dockinds.h"

#include <stdexcept>

namespace data {

// Built on the first call. A new DocKind value needs a row here, or docKind throws for it; the
// place of the row also sets the order of derivedKinds.
const std::vector<DocKindInfo>& docKinds()
{
    using K = DocKind;
    // The values are positional and follow the fields of DocKindInfo. The two entries after the
    // journal query are lines and applicationLines; an empty pair of braces there leaves the table
    // name empty, so exists() is false.
    static const std::vector<DocKindInfo> kinds = {
        {K::PDraft, "PDraft", "Платіжка", "PDRAFT", "P_", "P_KEY_ID", "P_NUMBER", "P_COMP_ID", "P_MY_COMP",
         "PDraftQuery", {}, {}, "M_ST_PDRAFT", "M_NF_PDRAFT", {}},
        {K::Dog, "Dog", "Договір", "DOG", "D_", "D_KEY_ID", "D_NUMBER", "D_COMP_ID", "D_MY_COMP", "DogQuery",
         {"DOG_T", "DT_", "DT_DOG", "DogTQuery"}, {"DOG_ZUL2", "DZUL2_", "DZUL2_DOG", "DogZUL2_Query"},
         "M_ST_DOG", "M_NF_DOG", {}},
        {K::Schet, "Schet", "Рахунок", "SCHET", "S_", "S_KEY_ID", "S_NUMBER", "S_COMP_ID", "S_MY_COMP",
         "SchetQuery", {"SCHET_T", "ST_", "ST_SCHET", "SchetTQuery"}, {}, "M_ST_SCHET", "M_NF_SCHET",
         {{K::Dog, "S_DOG_KEY", "D_LAST_SCH"}}},
        // Waybills and acts share one table and one counter.
        {K::Rashod, "Rashod", "Видаткова", "RASHOD", "R_", "R_KEY_ID", "R_NUMBER", "R_COMP_ID", "R_MY_COMP",
         "RashodQuery", {"RASHOD_T", "RT_", "RT_RASHOD", "RashodTQuery"}, {}, "M_ST_RASHOD", "M_NF_RASHOD",
         {{K::Dog, "R_DOG_KEY", "D_LAST_RSH"}, {K::Schet, "R_SCHET_KEY", "S_LAST_RSH"}}},
        {K::Nalog, "Nalog", "Податкова", "NALOG", "N_", "N_KEY_ID", "N_NUMBER", "N_COMP_ID", "N_MY_COMP",
         "NalogQuery", {"NALOG_T", "NT_", "NT_NALOG", "NalogTQuery"}, {}, "M_ST_NALOG", "M_NF_NALOG",
         {{K::Dog, "N_DOG_KEY", "D_LAST_NLG"}, {K::Schet, "N_SCHET_KEY", "S_LAST_NLG"}}},
        {K::Vypiska, "Vypiska", "Виписка", "VYPISKA", "V_", "V_KEY_ID", "V_NUMBER", "V_COMP_ID", "V_MY_COMP",
         "VypiskaQuery", {}, {}, "M_ST_VYPISKA", "M_NF_VYPISKA",
         {{K::Dog, "V_DOG_KEY", "D_LAST_VPS"}, {K::Schet, "V_SCHET_KEY", "S_LAST_VPS"}}},
        // Incoming tax invoices and letters have typed numbers; letters are registered by their key.
        {K::NalogIn, "NalogIn", "Накладна", "NALOGIN", "NIN_", "NIN_KEY_ID", "NIN_NUMBER", "NIN_COMP_ID",
         "NIN_MY_COMP", "NalogInQuery", {}, {}, "", "",
         {{K::Dog, "NIN_DOG_KEY", ""}, {K::Schet, "NIN_SCHET_KEY", ""}}},
        {K::MailOut, "MailOut", "Запис", "MAIL_OUT", "ML_", "ML_KEY_ID", "ML_KEY_ID", "ML_COMP_ID", "ML_MY_COMP",
         "MailOutQuery", {}, {}, "", "", {}},
    };
    return kinds;
}

// The name is only joined, not checked against the table: a wrong suffix shows up when the SQL
// runs.
QString DocKindInfo::column(const char* suffix) const
{
    return QLatin1String(prefix) + QLatin1String(suffix);
}

// The pointer leads into this object's own masters, so it must not outlive the object if that is a
// copy of a table entry. Nalog asked for Schet gives N_SCHET_KEY with S_LAST_NLG.
const DocMasterLink* DocKindInfo::masterLink(DocKind master) const
{
    for (const DocMasterLink& link : masters)
        if (link.master == master)
            return &link;
    return nullptr;
}

const DocPrintInfo* docPrintInfo(DocKind kind)
{
    using K = DocKind;
    // Both ends of an entry range are included and each range starts right after the one before
    // (114, then 115), so widening one means moving those that follow.
    static const std::vector<DocPrintInfo> kinds = {
        {K::Dog, 104, 114, {"Договір"}, ""},
        {K::Schet, 115, 125, {"Рахунок"}, ""},
        {K::Rashod, 126, 136, {"Видаткова", "Акт"}, ""},
        {K::Nalog, 137, 150, {"Податкова"}, "Податкова-Корегуюча"},
    };
    for (const DocPrintInfo& info : kinds)
        if (info.kind == kind)
            return &info;
    return nullptr;
}

const DocKindInfo& docKind(DocKind kind)
{
    for (const DocKindInfo& info : docKinds())
        if (info.kind == kind)
            return info;
    // Reached by a value that has no row in docKinds().
    throw std::invalid_argument("docKind: unknown kind");
}

// The match is exact and case-sensitive: "Schet" is found, "schet" is not.
const DocKindInfo* findDocKind(QStringView word)
{
    for (const DocKindInfo& info : docKinds())
        if (word == QLatin1String(info.word))
            return &info;
    return nullptr;
}

// A link counts even when its sub-counter is empty, so Schet gives Rashod, Nalog, Vypiska and
// NalogIn. A kind that is nobody's master gives an empty list.
std::vector<const DocKindInfo*> derivedKinds(DocKind master)
{
    std::vector<const DocKindInfo*> derived;
    for (const DocKindInfo& info : docKinds())
        if (info.masterLink(master))
            derived.push_back(&info);
    return derived;
}

} // namespace data
