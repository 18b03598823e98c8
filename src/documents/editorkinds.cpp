/*
 * Holds the settings of the document editors as constant tables: the queries a document kind uses,
 * its column lists, its mandatory fields with their messages, and its rules for totals, templates
 * and linked documents. Each function builds its table on the first call and returns a reference
 * to that same object from then on, so an editor can keep the reference; TMailOutForm hands one to
 * its DocEditorForm base. Queries are stored as pointers to members of TDBDataModule, so a table
 * is tied to no module object and needs one to reach a data set.
 */
#include "documents/editorkind.h"

#include "data/dbdatamodule.h"

namespace documents {

using Check = RequiredField::Check;

// Settings of the invoice editor. The payment date S_DATE_EX is mandatory here beside number,
// date, firm and total, and the one possible master is a contract, through S_DOG_KEY.
const EditorKind& schetEditorKind()
{
    // The initializers are designated, so they must keep the order in which EditorKind declares
    // its members; a member left out, such as correctedKeyColumn here, takes its default. Column
    // names are plain strings that the compiler can't check against the tables. The three
    // insertOnlyColumns also stand in writtenColumns, so a rename touches both lists. S_PAID is in
    // neither: that mark is set from the journal through SetPaidFlag.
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
    // A function-local static is initialized once even if threads race for the first call, and it
    // lives until the program exits, so the reference stays valid for an open editor.
    return kind;
}

// Settings for tax invoices and their corrections alike: the N_K_ columns, the NT_K_ line columns,
// TotalsMode::CorrectionLines and correctedKeyColumn belong together.
const EditorKind& nalogEditorKind()
{
    // N_K_NALOG_KEY appears twice, as a written column and as correctedKeyColumn, so a rename has
    // to touch both. Payment terms and the order text are mandatory here, while the waybill writes
    // R_TERMS and R_ORDER_TEXT without requiring them.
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

// Settings of the waybill editor. It shares TotalsMode::Lines with the invoice, but a waybill can
// hang from a contract or from an invoice.
const EditorKind& rashodEditorKind()
{
    // templateKind holds two names here, so code that reads it must allow for more than one. The
    // contract stands first in masters: a row with R_DOG_KEY 12 and R_SCHET_KEY 40 counts as
    // belonging to contract 12.
    static const EditorKind kind{
        .docKind = data::DocKind::Rashod,
        .caption = "Видаткова накладна (Акт виконаних робіт)",
        .journalQuery = &TDBDataModule::RashodQuery,
        .lineQuery = &TDBDataModule::RashodTQuery,
        .lineLoadingText = "Загрузка таблиці: ТОВАРИ ВИДАТКОВОЇ",
        .writtenColumns = {"R_MY_COMP", "R_MF_ACC", "R_MF_CURR", "R_DDATE", "R_NUMBER", "R_COMP_ID", "R_ORDER_TEXT",
                           "R_DOG_KEY", "R_SCHET_KEY", "R_TOTAL", "R_TERMS", "R_DOV_NAME", "R_DOV_DATE", "R_DOV_NUM",
                           "R_NOTES", "R_VAT_VAL", "R_NR_VAL", "R_TOTAL_NET", "R_VAT", "R_NR", "R_SHABLON",
                           "R_VAT_RATE"},
        .insertOnlyColumns = {},
        .lineColumns = {"RT_RASHOD", "RT_SNAME", "RT_LNAME", "RT_UNIT", "RT_PRICE", "RT_GRP", "RT_USER1", "RT_USER2",
                        "RT_NUMBER", "RT_TOTAL_NET", "RT_VAT", "RT_TOTAL", "RT_USERNAME"},
        .required = {{"R_NUMBER", Check::Empty, "Не вказаний номер документу!", "NumberDBE"},
                     {"R_DDATE", Check::Empty, "Не вказана дата документу!", "DateDBE"},
                     {"R_COMP_ID", Check::ZeroKey, "Не вибрана фірма!", "FirmsLookupCB"},
                     {"R_TOTAL", Check::ZeroAmount, "Не вказана сума!", "TotalDBE"}},
        // Waybills and acts are one kind: the template makes the row one or the other.
        .templateKind = {"Видаткова", "Акт"},
        .templateColumn = "R_SHABLON",
        .modified = ModifiedRule::TrimmedTextsAtCents,
        .ownAccount = true,
        .accountTargets = {},
        .totals = TotalsMode::Lines,
        // The contract wins when both are set.
        .masters = {{"R_DOG_KEY", "DOG", "D", "дог. "}, {"R_SCHET_KEY", "SCHET", "S", "рах. "}},
        .procedureAfterUpdate = "",
        .helpTopic = "RashodForm",
    };
    return kind;
}

// Settings of the incoming-invoice editor. The kind has no lines to add up, so its totals mode is
// FromGross instead of one of the line modes.
const EditorKind& nalogInEditorKind()
{
    // The null lineQuery, the empty lineColumns and the empty loading text go together; giving
    // this kind lines means setting all three. Being in writtenColumns doesn't make a column a
    // link: NIN_DOG_KEY and NIN_SCHET_KEY are written although masters is empty, and NIN_SHABLON
    // although templateColumn is.
    static const EditorKind kind{
        .docKind = data::DocKind::NalogIn,
        .caption = "Вхідна накладна (податкова та інше)",
        .journalQuery = &TDBDataModule::NalogInQuery,
        .lineQuery = nullptr,
        .lineLoadingText = "",
        // The links and the correction columns are kept as loaded: nothing here sets them.
        .writtenColumns = {"NIN_MY_COMP", "NIN_MF_ACC", "NIN_MF_CURR", "NIN_DDATE", "NIN_DDATE_SELL", "NIN_NUMBER",
                           "NIN_COMP_ID", "NIN_ORDER_TEXT", "NIN_DOG_KEY", "NIN_SCHET_KEY", "NIN_TERMS", "NIN_TOTAL",
                           "NIN_NOTES", "NIN_VAT_PAYER", "NIN_VAT_VAL", "NIN_NR_VAL", "NIN_TOTAL_NET", "NIN_VAT",
                           "NIN_NR", "NIN_VAT_RATE", "NIN_K_NALOGIN_KEY", "NIN_K_ORDER_TEXT", "NIN_K_DATE",
                           "NIN_K_TOTAL", "NIN_K_VAT", "NIN_SHABLON"},
        .insertOnlyColumns = {},
        .lineColumns = {},
        .required = {{"NIN_NUMBER", Check::Empty, "Не вказаний номер документу!", "NumberDBE"},
                     {"NIN_DDATE", Check::Empty, "Не вказана дата документу!", "DateDBE"},
                     {"NIN_COMP_ID", Check::ZeroKey, "Не вибрана фірма!", "FirmsLookupCB"},
                     {"NIN_TOTAL", Check::ZeroAmount, "Не вказана сума!", "TotalDBE"},
                     {"NIN_TERMS", Check::Empty, "Не вказана умова платежу!", "FormOfPaymentDBComboBox"},
                     {"NIN_ORDER_TEXT", Check::Empty, "Не вказане замовлення!", "OrderDBEdit"}},
        .templateKind = "",
        .templateColumn = "",
        .modified = ModifiedRule::TrimmedTextsAtCents,
        .ownAccount = true,
        .accountTargets = {},
        .totals = TotalsMode::FromGross,
        .masters = {},
        .procedureAfterUpdate = "",
        .helpTopic = "NalogInForm",
    };
    return kind;
}

// Settings of the letter editor, the kind with the fewest columns: with ownAccount false, no
// account or currency column is written.
const EditorKind& mailOutEditorKind()
{
    // The last entry of each required row is the name that TMailOutForm::buildForm gives the
    // control, so renaming AddressDBMemo or TotalDBE there has to be followed here. firmNameColumn
    // is set for this kind alone and names the column that TMailOutForm::FillFromFirm fills with
    // the firm's full name.
    static const EditorKind kind{
        .docKind = data::DocKind::MailOut,
        .caption = "Поштове відправлення",
        .journalQuery = &TDBDataModule::MailOutQuery,
        .lineQuery = nullptr,
        .lineLoadingText = "",
        .writtenColumns = {"ML_MY_COMP", "ML_DDATE", "ML_COMP_ID", "ML_COMP_NAME", "ML_COMP_ADDR", "ML_TOTAL",
                           "ML_NOTES"},
        .insertOnlyColumns = {},
        .lineColumns = {},
        .required = {{"ML_DDATE", Check::Empty, "Не вказана дата документу!", "DateDBE"},
                     {"ML_TOTAL", Check::NotPositive, "Не вказана сума!", "TotalDBE"},
                     {"ML_COMP_ID", Check::ZeroKey, "Не вибрана фірма!", "FirmsLookupCB"},
                     {"ML_COMP_ADDR", Check::Blank, "Не вказана адреса!", "AddressDBMemo"}},
        .templateKind = "",
        .templateColumn = "",
        .modified = ModifiedRule::PlainTexts,
        .ownAccount = false,
        .accountTargets = {},
        .totals = TotalsMode::None,
        .masters = {},
        .procedureAfterUpdate = "",
        .helpTopic = "MailOutForm",
        .firmNameColumn = "ML_COMP_NAME",
    };
    return kind;
}

// Settings of the contract editor, the one kind with a second set of lines, read through
// DogZUL2_Query, and with a name in procedureAfterUpdate. It has no masters because a contract is
// itself the master that other kinds refer to as DOG.
const EditorKind& dogEditorKind()
{
    // applicationLinesTotal is an SQL aggregate: rows with price 10 and number 3, and price 5 and
    // number 4, give 50, while no rows give NULL and not 0. A negative D_SUM2 is reported as a
    // first payment above the total: 1000 in all with 1200 paid first would leave -200, so Sum1DBE
    // is the field named. The four D_LAST_ columns stand in both writtenColumns and
    // insertOnlyColumns.
    static const EditorKind kind{
        .docKind = data::DocKind::Dog,
        .caption = "Договір",
        .journalQuery = &TDBDataModule::DogQuery,
        .lineQuery = &TDBDataModule::DogTQuery,
        .lineLoadingText = "Загрузка таблиці: ТОВАРИ ДОГОВОРІВ",
        .writtenColumns = {"D_MY_COMP", "D_MF_ACC", "D_MF_CURR", "D_DDATE", "D_NUMBER", "D_TOTAL", "D_SUM1",
                           "D_DATE1", "D_SUM2", "D_DATE2", "D_TOV_NAME", "D_TOV_NUM", "D_INV", "D_KURS",
                           "D_COMP_ID", "DZUL1_SHABLON_KEY", "DZUL1_SNAME", "DZUL1_LNAME", "DZUL1_NUMBER1",
                           "DZUL1_NUMBER2", "DZUL1_PRICE1", "DZUL1_PRICE2", "DZUL1_CURRENCY", "DZUL1_NOTES",
                           "DZUL1_USER1", "DZUL1_USER2", "DZUL1_REG", "DZUL1_TOTAL", "DZUL1_FILENAME",
                           "D_TOTAL_NET", "D_VAT", "D_NR", "D_PARAM1", "D_PARAM2", "D_PARAM3", "D_PARAM4",
                           "D_PARAM5", "D_NOTES", "D_VAT_VAL", "D_NR_VAL", "D_SHABLON", "D_LAST_SCH",
                           "D_LAST_NLG", "D_LAST_RSH", "D_LAST_VPS", "D_STATUS", "D_VAT_RATE"},
        .insertOnlyColumns = {"D_LAST_SCH", "D_LAST_NLG", "D_LAST_RSH", "D_LAST_VPS"},
        .lineColumns = {"DT_DOG", "DT_SNAME", "DT_LNAME", "DT_UNIT", "DT_PRICE", "DT_GRP", "DT_USER1", "DT_USER2",
                        "DT_NUMBER", "DT_TOTAL_NET", "DT_VAT", "DT_TOTAL", "DT_USERNAME"},
        .applicationLineQuery = &TDBDataModule::DogZUL2_Query,
        .applicationLineColumns = {"DZUL2_DOG", "DZUL2_SNAME", "DZUL2_LNAME", "DZUL2_UNIT", "DZUL2_PRICE",
                                   "DZUL2_GRP", "DZUL2_USER1", "DZUL2_USER2", "DZUL2_NUMBER", "DZUL2_TOTAL_NET",
                                   "DZUL2_VAT", "DZUL2_TOTAL", "DZUL2_USERNAME"},
        .applicationLinesTotal = "SUM(DZUL2_PRICE * DZUL2_NUMBER)",
        .required = {{"D_NUMBER", Check::Empty, "Не вказаний номер документу!", "NumberDBE"},
                     {"D_DDATE", Check::Empty, "Не вказана дата документу!", "DateDBE"},
                     {"D_COMP_ID", Check::ZeroKey, "Не вибрана фірма!", "FirmsLookupCB"},
                     {"D_TOTAL", Check::ZeroAmount, "Не вказана сума!", "TotalDBE"},
                     {"D_SUM1", Check::NotPositive, "Не вказана перша сума платежу!", "Sum1DBE"},
                     {"D_SUM2", Check::NegativeAmount, "Перша сума оплати більша за загальну.", "Sum1DBE"},
                     {"D_DATE1", Check::Empty, "Не вказана дата першого платежу!", "Sum1DBE"},
                     {"D_KURS", Check::Empty, "Не вказаний курс!", "KursDBE"}},
        .templateKind = "Договір",
        .templateColumn = "D_SHABLON",
        .modified = ModifiedRule::TrimmedTextsAtCents,
        .ownAccount = true,
        .accountTargets = {data::DocKind::Schet, data::DocKind::Rashod, data::DocKind::Nalog, data::DocKind::Vypiska},
        .totals = TotalsMode::Lines,
        .masters = {},
        .procedureAfterUpdate = "UPD_PAYMENT_SIGN",
        .helpTopic = "DogForm",
    };
    return kind;
}

// Settings of the bank-statement editor. V_COMP_ID is written but not mandatory, unlike the firm
// in the other kinds, since here it comes with the master.
const EditorKind& vypiskaEditorKind()
{
    // Changes are judged by ModifiedRule::PlainTexts and there is no totals mode, as for letters.
    // accountTargets is empty, yet this kind is itself a target in the invoice and contract
    // tables, so removing or renaming it means changing those lists too.
    static const EditorKind kind{
        .docKind = data::DocKind::Vypiska,
        .caption = "Банківська виписка",
        .journalQuery = &TDBDataModule::VypiskaQuery,
        .lineQuery = nullptr,
        .lineLoadingText = "",
        // The firm, the master and the basis come from the master and are written again as held.
        .writtenColumns = {"V_MY_COMP", "V_MF_ACC", "V_MF_CURR", "V_DDATE", "V_NUMBER", "V_COMP_ID", "V_DOG_KEY",
                           "V_SCHET_KEY", "V_ORDER_TEXT", "V_TOTAL", "V_NOTES"},
        .insertOnlyColumns = {},
        .lineColumns = {},
        .required = {{"V_NUMBER", Check::Empty, "Не вказаний номер документу!", "NumberDBE"},
                     {"V_DDATE", Check::Empty, "Не вказана дата документу!", "DateDBE"},
                     {"V_TOTAL", Check::NotPositive, "Не вказана сума!", "TotalDBE"}},
        .templateKind = "",
        .templateColumn = "",
        .modified = ModifiedRule::PlainTexts,
        .ownAccount = true,
        .accountTargets = {},
        .totals = TotalsMode::None,
        // No label: the masters only lock the own account.
        .masters = {{"V_DOG_KEY", "DOG", "D", "дог. "}, {"V_SCHET_KEY", "SCHET", "S", "рах. "}},
        .procedureAfterUpdate = "",
        .helpTopic = "VypiskaForm",
    };
    return kind;
}

} // namespace documents
