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

const EditorKind& nalogEditorKind()
{
    static const EditorKind kind{
        .docKind = data::DocKind::Nalog,
        .caption = "Податкова накладна",
        .journalQuery = &TDBDataModule::NalogQuery,
        .lineQuery = &TDBDataModule::NalogTQuery,
        .lineLoadingText = "Загрузка таблиці: ТОВАРИ ПОДАТКОВИХ",
        .writtenColumns = {"N_MY_COMP", "N_MF_ACC", "N_MF_CURR", "N_DDATE", "N_DDATE_SELL", "N_NUMBER", "N_COMP_ID",
                           "N_ORDER_TEXT", "N_DOG_KEY", "N_SCHET_KEY", "N_TERMS", "N_TOTAL", "N_NOTES", "N_VAT_PAYER",
                           "N_VAT_VAL", "N_NR_VAL", "N_TOTAL_NET", "N_VAT", "N_NR", "N_VAT_RATE", "N_K_NALOG_KEY",
                           "N_K_ORDER_TEXT", "N_K_DATE", "N_K_TOTAL", "N_K_VAT", "N_SHABLON"},
        .insertOnlyColumns = {},
        .lineColumns = {"NT_NALOG", "NT_SNAME", "NT_LNAME", "NT_UNIT", "NT_PRICE", "NT_GRP", "NT_USER1", "NT_USER2",
                        "NT_NUMBER", "NT_TOTAL_NET", "NT_VAT", "NT_TOTAL", "NT_K_NUMBER", "NT_K_PRICE", "NT_K_REASON",
                        "NT_USERNAME"},
        .required = {{"N_NUMBER", Check::Empty, "Не вказаний номер документу!", "NumberDBE"},
                     {"N_DDATE", Check::Empty, "Не вказана дата документу!", "DateDBE"},
                     {"N_COMP_ID", Check::ZeroKey, "Не вибрана фірма!", "FirmsLookupCB"},
                     {"N_TOTAL", Check::ZeroAmount, "Не вказана сума!", "TotalDBE"},
                     {"N_TERMS", Check::Empty, "Не вказана умова платежу!", "FormOfPaymentDBComboBox"},
                     {"N_ORDER_TEXT", Check::Empty, "Не вказане замовлення!", "OrderDBEdit"}},
        .templateKind = "Податкова",
        .templateColumn = "N_SHABLON",
        .modified = ModifiedRule::TrimmedTextsAtCents,
        .ownAccount = true,
        .accountTargets = {},
        .totals = TotalsMode::CorrectionLines,
        .correctedKeyColumn = "N_K_NALOG_KEY",
        .masters = {{"N_DOG_KEY", "DOG", "D", "дог. "}, {"N_SCHET_KEY", "SCHET", "S", "рах. "}},
        .procedureAfterUpdate = "",
        .helpTopic = "NalogForm",
    };
    return kind;
}

} // namespace documents
