/*
 * Describes the ten searchable lists as a constant table and turns a user's search request into
 * SQL text with named parameters. A list is looked up by name to get its kind, the kind supplies
 * the captions offered to the user, and the indexes chosen among those captions come back in the
 * request. Captions and indexes stay in step because every path goes through the same ordered
 * column list. Column names are taken from the constant layouts, while what the user typed travels
 * in parameters. Nothing here runs a statement.
 */
#include "refbooks/searchkinds.h"

#include "platform/text/locale.h"
#include "platform/text/parsetext.h"

namespace refbooks {

namespace {

// A document kind's own layout: date, number, notes.
#define DOC_LAYOUT(P) {{"Дата", P "DDATE", true}, {"Номер", P "NUMBER"}, {"Примітки", P "NOTES"}}

// Built on first use and kept for the life of the program. searchKindOf hands out pointers to its
// elements, so the vector must stay unchanged once built.
const std::vector<SearchKind>& kinds()
{
    // Each baseSql ends inside an open "WHERE ((...) ..." group, and buildSearchStatement adds the
    // closing bracket. A new entry must leave the same one bracket open. Where periodAndUser is
    // true, its placeholders must be the prefix followed by DDATE1, DDATE2 and MY_COMP, since the
    // parameters are named that way.
    static const std::vector<SearchKind> all = {
        {"PDraftQuery", "Розширений пошук (платіжне доручення)",
         {{"НОМЕР", "P_NUMBER"}, {"ПРИЗНАЧЕННЯ", "P_USAGEALL"}, {"ПРИМІТКИ", "P_NOTES"}, {"КОРИСТУВАЧ", "P_USERNAME"},
          {"Фірма: Повна назва", "P_F_LNAME"}, {"Фірма: Код ЄДРПОУ", "P_F_B_CODE"}, {"Фірма: Рахунок", "P_F_ACCOUNT"},
          {"Фірма: Банк", "P_F_BANK"}, {"Фірма: МФО", "P_F_MFO"}},
         false, true, "P_TOTAL", "P_KEY_ID", "P_",
         "SELECT P.* FROM pdraft P WHERE ((P_DDATE>=:P_DDATE1) AND (P_DDATE<=:P_DDATE2) AND (P_MY_COMP=:P_MY_COMP) ",
         " ORDER BY P_DDATE, P_NUMBER"},
        {"FirmQuery", "Розширений пошук (фірми)", {}, true, false, "", "F_KEY_ID", "F_",
         "SELECT F.*, FB.* FROM FIRM F LEFT JOIN FIRM_BNK FB ON (FB_COMP_ID=F_KEY_ID)  WHERE ((1=1) ", " ORDER BY F_SNAME"},
        {"TovarQuery", "Розширений пошук (товари)",
         {{"Коротка назва", "TV_SNAME"}, {"Повна назва", "TV_LNAME"}, {"Група", "TV_GRP"}, {"Од.вим.", "TV_UNIT"},
          {"Примітка 1", "TV_USER1"}, {"Примітка 2", "TV_USER2"}},
         false, false, "TV_PRICE1", "TV_KEY_ID", "TV_", "SELECT T.* FROM Tovar T  WHERE ((1=1)", " ORDER BY TV_SNAME"},
        {"DogQuery", "Розширений пошук (договір)",
         {{"Дата", "D_DDATE", true}, {"Номер", "D_NUMBER"}, {"Товар", "D_TOV_NAME"}, {"П1", "D_PARAM1"},
          {"П2", "D_PARAM2"}, {"П3", "D_PARAM3"}, {"П4", "D_PARAM4"}, {"П5", "D_PARAM5"}, {"Примітки", "D_NOTES"}},
         true, true, "D_TOTAL", "D_KEY_ID", "D_",
         "SELECT D.*, F.* FROM dog D, firm F WHERE ((D_COMP_ID=F_KEY_ID) AND (D_DDATE>=:D_DDATE1) AND "
         "(D_DDATE<=:D_DDATE2) AND (D_MY_COMP=:D_MY_COMP) ",
         " ORDER BY D_DDATE, D_NUMBER"},
        {"SchetQuery", "Розширений пошук (рахунок)", DOC_LAYOUT("S_"), true, true, "S_TOTAL", "S_KEY_ID", "S_",
         "SELECT S.*, F.* FROM schet S, firm F WHERE ((S_COMP_ID=F_KEY_ID) AND (S_DDATE>=:S_DDATE1) AND "
         "(S_DDATE<=:S_DDATE2) AND (S_MY_COMP=:S_MY_COMP) ",
         " ORDER BY S_DDATE, S_NUMBER"},
        {"RashodQuery", "Розширений пошук (видаткова)", DOC_LAYOUT("R_"), true, true, "R_TOTAL", "R_KEY_ID", "R_",
         "SELECT R.*, F.* FROM rashod R, firm F WHERE ((R_COMP_ID=F_KEY_ID) AND (R_DDATE>=:R_DDATE1) AND "
         "(R_DDATE<=:R_DDATE2) AND (R_MY_COMP=:R_MY_COMP) ",
         " ORDER BY R_DDATE, R_NUMBER"},
        {"NalogQuery", "Розширений пошук (податкова)", DOC_LAYOUT("N_"), true, true, "N_TOTAL", "N_KEY_ID", "N_",
         "SELECT N.*, F.* FROM nalog N, firm F WHERE ((N_COMP_ID=F_KEY_ID) AND (N_DDATE>=:N_DDATE1) AND "
         "(N_DDATE<=:N_DDATE2) AND (N_MY_COMP=:N_MY_COMP) ",
         " ORDER BY N_DDATE, N_NUMBER"},
        {"NalogInQuery", "Розширений пошук (вхідна накладна)", DOC_LAYOUT("NIN_"), true, true, "NIN_TOTAL",
         "NIN_KEY_ID", "NIN_",
         "SELECT N.*, F.* FROM nalogin N, firm F WHERE ((NIN_COMP_ID=F_KEY_ID) AND (NIN_DDATE>=:NIN_DDATE1) AND "
         "(NIN_DDATE<=:NIN_DDATE2) AND (NIN_MY_COMP=:NIN_MY_COMP) ",
         " ORDER BY NIN_DDATE, NIN_NUMBER"},
        {"VypiskaQuery", "Розширений пошук (виписка)", DOC_LAYOUT("V_"), true, true, "V_TOTAL", "V_KEY_ID", "V_",
         "SELECT V.*, F.* FROM vypiska V, firm F WHERE ((V_COMP_ID=F_KEY_ID) AND (V_DDATE>=:V_DDATE1) AND "
         "(V_DDATE<=:V_DDATE2) AND (V_MY_COMP=:V_MY_COMP) ",
         " ORDER BY V_DDATE, V_NUMBER"},
        {"MailOutQuery", "Розширений пошук (пошта)",
         {{"Дата", "ML_DDATE", true}, {"Фірма", "ML_COMP_NAME"}, {"Примітки", "ML_NOTES"}}, true, true, "ML_TOTAL",
         "ML_KEY_ID", "ML_",
         "SELECT ML.*, F.* FROM Mail_Out ML, firm F WHERE ((ML_COMP_ID=F_KEY_ID) AND (ML_DDATE>=:ML_DDATE1) AND "
         "(ML_DDATE<=:ML_DDATE2) AND (ML_MY_COMP=:ML_MY_COMP) ",
         " ORDER BY ML_DDATE, ML_KEY_ID"},
    };
    return all;
}

constexpr int HistoryLength = 14;

} // namespace

const std::vector<SearchColumn>& firmSearchLayout()
{
    static const std::vector<SearchColumn> layout = {
        {"Фірма: Коротка назва", "F_SNAME"}, {"Фірма: Код ЄДРПОУ", "F_B_CODE"}, {"Фірма: Повна назва", "F_LNAME"},
        {"Фірма: Група", "F_GRP"},           {"Фірма: Контакт", "F_CONTACT1"},  {"Фірма: Телефон", "F_TEL1"},
        {"Фірма: Моб.тел.", "F_MOBILE1"},    {"Фірма: EMAIL", "F_EMAIL1"},      {"Фірма: Адреса", "F_ADDR1"},
        {"Фірма: Юр.адреса", "F_B_ADDR"},    {"Фірма: Юр.телефон", "F_B_TEL"},  {"Фірма: Директор", "F_B_DIR"},
        {"Фірма: Бухгалтер", "F_B_BUCH"},    {"Фірма: Інд.номер", "F_B_NALOG"}, {"Фірма: № свід.ПДВ", "F_B_SVID_NO"},
    };
    return layout;
}

// Exact, case-sensitive comparison. The pointer refers to the constant table, so callers may keep
// it without owning it.
const SearchKind* searchKindOf(const QString& listName)
{
    for (const SearchKind& kind : kinds())
        if (listName == QLatin1String(kind.listName))
            return &kind;
    return nullptr;
}

namespace {

// Every column offered, in the order of the first field list.
std::vector<const SearchColumn*> offeredColumns(const SearchKind& kind)
{
    // The result points into the kind's own columns and the shared firm layout, so it must not
    // outlive the kind. The order is a contract, since requests carry positions in it: for
    // SchetQuery, 0 to 2 are date, number and notes, and 3 to 17 are the fifteen firm columns.
    // FirmQuery has no columns of its own, so there position 0 is already F_SNAME.
    std::vector<const SearchColumn*> columns;
    for (const SearchColumn& column : kind.columns)
        columns.push_back(&column);
    if (kind.firmColumns)
        for (const SearchColumn& column : firmSearchLayout())
            columns.push_back(&column);
    return columns;
}

} // namespace

// Item positions equal the positions in offeredColumns, which is what makes a combo box index
// usable in SearchRequest::fields. Filtering or sorting here would make searches hit the wrong
// column.
QStringList searchFieldItems(const SearchKind& kind)
{
    QStringList items;
    for (const SearchColumn* column : offeredColumns(kind))
        items << QString::fromUtf8(column->caption);
    return items;
}

const SearchColumn* searchColumnByCaption(const SearchKind& kind, const QString& caption)
{
    for (const SearchColumn* column : offeredColumns(kind))
        if (caption == QString::fromUtf8(column->caption))
            return column;
    return nullptr;
}

QStringList pushSearchHistory(QStringList history, const QString& text)
{
    // The comparison is case-sensitive, so "abc" and "ABC" are kept as two entries.
    if (text.isEmpty() || history.contains(text))
        return history;
    history.prepend(text);
    // A loop, so that an overlong history passed in is cut down too. With 14 entries stored, a new
    // text makes 15 and the last one drops off.
    while (history.size() > HistoryLength)
        history.removeLast();
    return history;
}

// Works in three stages: resolve the chosen columns, build the text condition apart, then extend
// baseSql with the amount and user conditions and attach the text condition where the kind wants
// it. Parameters are not collected in the order of their placeholders (SEARCH_TEXT goes in first
// but stands near the end of the SQL), so they have to be bound by name.
SearchStatement buildSearchStatement(const SearchKind& kind, const SearchRequest& request)
{
    SearchStatement statement;
    const std::vector<const SearchColumn*> offered = offeredColumns(kind);
    const QString prefix = QString::fromLatin1(kind.prefix);
    // Folded to match UPPER(column) in the LIKE test.
    const QString text = request.text.toUpper();
    auto& params = statement.params;

    // The columns chosen: the first list always has one, the others may say "---".
    std::vector<const SearchColumn*> chosen;
    for (int list = 0; list < 4; ++list) {
        // Lists two to four start with "---", so their positions are shifted by one: a value of 3
        // means offered[2], and 0 becomes -1, which is skipped below.
        int index = request.fields[list] - (list == 0 ? 0 : 1);
        if (index < 0 || index >= int(offered.size())) {
            if (list > 0 || offered.empty())
                continue;
            index = 0;
        }
        chosen.push_back(offered[size_t(index)]);
        statement.chosenCaptions << QString::fromUtf8(offered[size_t(index)]->caption);
        statement.chosenColumns << QString::fromLatin1(offered[size_t(index)]->column);
    }

    QString textCondition;
    // With no text the condition stays empty, and the period, amount and user conditions alone
    // select the rows.
    if (!text.isEmpty() && !chosen.empty()) {
        QStringList tests;
        // Trimmed for the date reading only; the LIKE pattern keeps the spaces as typed.
        const std::optional<QDate> date = text::tryStrToDate(text.trimmed());
        bool patternUsed = false, dateUsed = false;
        for (const SearchColumn* column : chosen) {
            const QString name = QString::fromLatin1(column->column);
            if (column->isDate) {
                if (!date) {
                    // A false test instead of no test. If a date is the only column chosen,
                    // leaving it out would produce an empty group; beside other columns it just
                    // adds nothing to the OR.
                    tests << QStringLiteral("(1=0)");
                    continue;
                }
                // A half-open day, so a value with a time of day still matches: for 5 March,
                // anything from 5 March up to but not including 6 March.
                tests << QStringLiteral("((%1>=:SEARCH_DAY) AND (%1<:SEARCH_NEXT_DAY))").arg(name);
                dateUsed = true;
            } else {
                tests << QStringLiteral("(UPPER(%1) LIKE :SEARCH_TEXT)").arg(name);
                patternUsed = true;
            }
        }
        // The brackets keep the OR tests together; without them an OR would let rows past the
        // other conditions.
        textCondition = QStringLiteral(" AND (") + tests.join(QStringLiteral(" OR ")) + QStringLiteral(")");
        // Parameters are added only if some test names them. Several LIKE tests share the one
        // SEARCH_TEXT value.
        if (patternUsed)
            params.emplace_back(QStringLiteral("SEARCH_TEXT"), db::Value(QStringLiteral("%") + text + QStringLiteral("%")));
        if (dateUsed) {
            params.emplace_back(QStringLiteral("SEARCH_DAY"), db::Value(*date));
            params.emplace_back(QStringLiteral("SEARCH_NEXT_DAY"), db::Value(date->addDays(1)));
        }
    }

    QString sql = QString::fromUtf8(kind.baseSql);
    if (kind.periodAndUser) {
        // The end date takes in the whole of its day.
        params.emplace_back(prefix + QStringLiteral("DDATE1"), db::Value(request.from));
        params.emplace_back(prefix + QStringLiteral("DDATE2"), db::Value(db::Timestamp(request.to, 863999999LL)));
        params.emplace_back(prefix + QStringLiteral("MY_COMP"), request.ownFirm);
    }
    const QString amount = QString::fromLatin1(kind.amountColumn);
    if (!amount.isEmpty() && request.amountRange) {
        // Adds one side of the range, or nothing for a blank edit. The parameter is the column
        // name plus 1 or 2, so a lower bound on goods reads "TV_PRICE1>=:TV_PRICE11". Text that
        // cannot be read as a number is bound as 0.
        const auto bound = [&](const QString& edit, const char* op, const QString& param) {
            if (edit.trimmed().isEmpty())
                return;
            sql += QStringLiteral(" AND (%1%2:%3) ").arg(amount, QLatin1String(op), param);
            params.emplace_back(param, db::Value(text::tryStrToFloat(edit.trimmed(), text::Locale::current().decimalSeparator)
                                                     .value_or(0.0)));
        };
        bound(request.amountFrom, ">=", amount + QStringLiteral("1"));
        bound(request.amountTo, "<=", amount + QStringLiteral("2"));
    }
    // Only kinds with periodAndUser have this filter; for firms and goods the allUsers flag has no
    // effect.
    if (kind.periodAndUser && !request.allUsers) {
        sql += QStringLiteral(" AND (%1USERNAME=:%1USERNAME)").arg(prefix);
        params.emplace_back(prefix + QStringLiteral("USERNAME"), db::Value(request.user));
    }
    // Either branch closes the group that baseSql left open, exactly once.
    if (kind.firmColumns && !kind.periodAndUser) // the firms: the text inside the group
        sql += textCondition + QStringLiteral(")");
    else
        sql += QStringLiteral(")") + textCondition;
    sql += QString::fromLatin1(kind.orderBy);
    statement.sql = sql;
    return statement;
}

} // namespace refbooks
