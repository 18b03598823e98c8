/*
 * Defines which fields the journal grids show, under which titles and how wide. Journals of
 * numbered documents share a frame built by documentColumns, which puts date and number first and
 * the user and change stamps last; a case of journalColumns supplies only the prefix and the
 * columns between. Firms and outgoing mail do not fit that frame and are written out in full. The
 * lists are built anew on each call, so a caller may change its copy.
 */
#include "mainwindow/journalcolumns.h"

namespace mainwindow {

namespace {

using Columns = std::vector<dataset::GridColumn>;

// The prefix is put only on the five frame fields; the middle columns come with complete field
// names, since some, such as F_SNAME, do not carry the journal's prefix. The result is date,
// number, the middle in its given order, then user, changed and created.
Columns documentColumns(const QString& prefix, Columns middle)
{
    Columns columns = {{prefix + QStringLiteral("DDATE"), QStringLiteral("Дата"), 60},
                       {prefix + QStringLiteral("NUMBER"), QStringLiteral("Номер"), 60}};
    // Appended before the closing three, so the order of the middle list is the order on screen.
    columns.insert(columns.end(), middle.begin(), middle.end());
    columns.push_back({prefix + QStringLiteral("USERNAME"), QStringLiteral("Користувач"), 70});
    columns.push_back({prefix + QStringLiteral("CHNG_DDATE"), QStringLiteral("Змінено"), 130});
    columns.push_back({prefix + QStringLiteral("CRT_DDATE"), QStringLiteral("Створено"), 130});
    return columns;
}

} // namespace

std::vector<dataset::GridColumn> journalColumns(JournalTab tab)
{
    // Titles that several journals share are kept here, so that they read the same on each tab.
    const QString firm = QStringLiteral("Фірма");
    const QString sum = QStringLiteral("Сума");
    const QString order = QStringLiteral("Замовлення");
    switch (tab) {
    case PDraftsTab:
        // With "P_" the frame gives P_DDATE and P_NUMBER, then these five, then P_USERNAME,
        // P_CHNG_DDATE and P_CRT_DDATE: ten columns, 120 + 500 + 330 = 950 pixels wide.
        // P_IS_PRINTED and P_IS_EXPORTED can be as narrow as 30 because paintJournalCell draws a
        // check mark there; it finds them by these names, so a renamed field must change in both
        // places.
        return documentColumns(QStringLiteral("P_"), {{QStringLiteral("P_F_LNAME"), firm, 140},
                                                      {QStringLiteral("P_TOTAL"), sum, 100},
                                                      {QStringLiteral("P_USAGEALL"), QStringLiteral("Призначення"), 200},
                                                      {QStringLiteral("P_IS_PRINTED"), QStringLiteral("Друк"), 30},
                                                      {QStringLiteral("P_IS_EXPORTED"), QStringLiteral("Експ"), 30}});
    case DogTab:
        // The widest of the journals: eleven middle columns make sixteen in all, 120 + 780 + 330 =
        // 1230 pixels. Each part payment is a run of sum, "+" and term, so the three fields of a
        // part should stay together.
        return documentColumns(QStringLiteral("D_"), {{QStringLiteral("F_SNAME"), firm, 140},
                                                      {QStringLiteral("D_TOTAL"), sum, 80},
                                                      {QStringLiteral("D_SUM1"), QStringLiteral("Сума 1"), 80},
                                                      {QStringLiteral("D_PAID1"), QStringLiteral("+"), 10},
                                                      {QStringLiteral("D_DATE1"), QStringLiteral("Термін 1"), 60},
                                                      {QStringLiteral("D_SUM2"), QStringLiteral("Сума 2"), 80},
                                                      {QStringLiteral("D_PAID2"), QStringLiteral("+"), 10},
                                                      {QStringLiteral("D_DATE2"), QStringLiteral("Термін 2"), 60},
                                                      {QStringLiteral("D_STATUS"), QStringLiteral("Статус"), 60},
                                                      {QStringLiteral("D_TOV_NUM"), QStringLiteral("Кількість"), 60},
                                                      {QStringLiteral("D_TOV_NAME"), QStringLiteral("Товар (послуга)"), 140}});
    case SchetTab:
        // One sum and one term here, so a single "+" column is enough.
        return documentColumns(QStringLiteral("S_"), {{QStringLiteral("F_SNAME"), firm, 140},
                                                      {QStringLiteral("S_TOTAL"), sum, 80},
                                                      {QStringLiteral("S_PAID"), QStringLiteral("+"), 10},
                                                      {QStringLiteral("S_DATE_EX"), QStringLiteral("Термін"), 60}});
    case RashodTab:
        return documentColumns(QStringLiteral("R_"), {{QStringLiteral("F_SNAME"), firm, 140},
                                                      {QStringLiteral("R_TOTAL"), sum, 80},
                                                      {QStringLiteral("R_ORDER_TEXT"), order, 200},
                                                      {QStringLiteral("R_STATUS"), QStringLiteral("Статус"), 60}});
    case NalogTab:
        // N_NUMBER, added by the frame, is also the field that paintJournalCell turns bold red on
        // a correction.
        return documentColumns(QStringLiteral("N_"), {{QStringLiteral("F_SNAME"), firm, 140},
                                                      {QStringLiteral("N_TOTAL"), sum, 80},
                                                      {QStringLiteral("N_ORDER_TEXT"), order, 200},
                                                      {QStringLiteral("N_VAT_PAYER"), QStringLiteral("Платник ПДВ"), 80}});
    case VypiskaTab:
        // The shortest middle part, three columns, which makes eight with the frame.
        return documentColumns(QStringLiteral("V_"), {{QStringLiteral("F_SNAME"), firm, 140},
                                                      {QStringLiteral("V_TOTAL"), sum, 80},
                                                      {QStringLiteral("V_ORDER_TEXT"), order, 200}});
    case FirmsTab:
        // A firm has neither date nor number, so the frame cannot be used. The last three columns
        // repeat its closing fields, titles and widths with the prefix F_, and a change to the
        // frame's end has to be made here too.
        return {{QStringLiteral("F_SNAME"), firm, 190},
                {QStringLiteral("F_B_CODE"), QStringLiteral("ЄДРПОУ"), 80},
                {QStringLiteral("F_CONTACT1"), QStringLiteral("Контакт"), 160},
                {QStringLiteral("F_TEL1"), QStringLiteral("Телефон"), 150},
                {QStringLiteral("F_GRP"), QStringLiteral("Група"), 120},
                {QStringLiteral("F_USERNAME"), QStringLiteral("Користувач"), 70},
                {QStringLiteral("F_CHNG_DDATE"), QStringLiteral("Змінено"), 130},
                {QStringLiteral("F_CRT_DDATE"), QStringLiteral("Створено"), 130}};
    case NalogInTab:
        // The same middle columns as NalogTab under the prefix "NIN_"; only F_SNAME is common to
        // both by name.
        return documentColumns(QStringLiteral("NIN_"),
                               {{QStringLiteral("F_SNAME"), firm, 140},
                                {QStringLiteral("NIN_TOTAL"), sum, 80},
                                {QStringLiteral("NIN_ORDER_TEXT"), order, 200},
                                {QStringLiteral("NIN_VAT_PAYER"), QStringLiteral("Платник ПДВ"), 80}});
    case MailOutTab:
        // Letters have no number.
        return {{QStringLiteral("ML_DDATE"), QStringLiteral("Дата"), 60},
                {QStringLiteral("ML_COMP_NAME"), firm, 140},
                {QStringLiteral("ML_TOTAL"), sum, 80},
                {QStringLiteral("ML_NOTES"), QStringLiteral("Примітки"), 200},
                {QStringLiteral("ML_USERNAME"), QStringLiteral("Користувач"), 70},
                {QStringLiteral("ML_CHNG_DDATE"), QStringLiteral("Змінено"), 130},
                {QStringLiteral("ML_CRT_DDATE"), QStringLiteral("Створено"), 130}};
    // A tab without a case, NoTab included, gets no columns.
    default:
        return {};
    }
}

} // namespace mainwindow
