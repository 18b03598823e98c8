#include "documents/editorkind.h"

#include "data/dbdatamodule.h"

namespace documents {

using Check = RequiredField::Check;

const EditorKind& schetEditorKind()
{
    static const EditorKind kind{
        .docKind = data::DocKind::Schet,
        .caption = "Рахунок",
        .journalQuery = &TDBDataModule::SchetQuery,
        .lineQuery = &TDBDataModule::SchetTQuery,
        .lineLoadingText = "Загрузка таблиці: ТОВАРИ РАХУНКІВ",
        .writtenColumns = {"S_MY_COMP", "S_MF_ACC", "S_MF_CURR", "S_DDATE", "S_NUMBER", "S_DATE_EX", "S_COMP_ID",
                           "S_DOG_KEY", "S_DOGOVOR", "S_TOTAL", "S_LAST_NLG", "S_LAST_RSH", "S_LAST_VPS",
                           "S_VAT_VAL", "S_NR_VAL", "S_NOTES", "S_TOTAL_NET", "S_VAT", "S_NR", "S_SHABLON",
                           "S_VAT_RATE"},
        .insertOnlyColumns = {"S_LAST_NLG", "S_LAST_RSH", "S_LAST_VPS"},
        .lineColumns = {"ST_SCHET", "ST_SNAME", "ST_LNAME", "ST_UNIT", "ST_PRICE", "ST_GRP", "ST_USER1", "ST_USER2",
                        "ST_NUMBER", "ST_TOTAL_NET", "ST_VAT", "ST_TOTAL", "ST_USERNAME"},
        .required = {{"S_NUMBER", Check::Empty, "Не вказаний номер документу!", "NumberDBE"},
                     {"S_DDATE", Check::Empty, "Не вказана дата документу!", "DateDBE"},
                     {"S_COMP_ID", Check::ZeroKey, "Не вибрана фірма!", "FirmsLookupCB"},
                     {"S_TOTAL", Check::ZeroAmount, "Не вказана сума!", "TotalDBE"},
                     {"S_DATE_EX", Check::Empty, "Не вказана дата платежу!", "ValidDateDBE"}},
        .templateKind = "Рахунок",
        .templateColumn = "S_SHABLON",
        .modified = ModifiedRule::TrimmedTextsAtCents,
        .ownAccount = true,
        .accountTargets = {data::DocKind::Rashod, data::DocKind::Nalog, data::DocKind::Vypiska},
        .totals = TotalsMode::Lines,
        .masters = {{"S_DOG_KEY", "DOG", "D", "дог. "}},
        .procedureAfterUpdate = "",
        .helpTopic = "SchetForm",
    };
    return kind;
}

} // namespace documents
