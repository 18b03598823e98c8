/*
 * Builds the payment order as one band of text boxes and lines placed by fixed coordinates in
 * millimetres. The small helpers make single objects, addParty lays out a block used for both
 * payer and payee, and paymentOrderLayout stacks these from top to bottom. Bracketed names such as
 * [P_TOTAL] stand for the order's columns, so they must match the names in the data.
 */
#include "printing/pdraftlayouts.h"

namespace printing {

namespace {

// Positions count from the top left of the band, inside the page margins: 210 less 10 on each side
// leaves a width of 190, which the widest objects fill.
struct Place {
    double x, y, w, h;
};

report::ReportObject text(const char* name, Place p, const QString& content, double size = 9, bool bold = false,
                          int frame = 0, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    report::ReportObject o;
    o.name = QString::fromLatin1(name);
    o.rect = QRectF(p.x, p.y, p.w, p.h);
    o.text = content;
    o.fontSize = size;
    o.bold = bold;
    o.frame = frame;
    o.alignment = alignment;
    o.wordWrap = true;
    return o;
}

// A rectangle of zero height makes the line horizontal.
report::ReportObject line(double x, double y, double w)
{
    report::ReportObject o;
    o.kind = report::ObjectKind::Line;
    o.rect = QRectF(x, y, w, 0);
    return o;
}

// A party of the order at the height y: its name, code, bank and its code, and its account.
void addParty(std::vector<report::ReportObject>& objects, double y, const QString& role, const char* prefix,
              const char* code)
{
    // The prefix completes most column names: "P_MF_" gives [P_MF_LNAME] and [P_MF_BANK]. The code
    // column is passed whole because the payee's, P_F_B_CODE, does not follow that pattern. The
    // block is 17 mm high, so the payer placed at 16 ends at 33, clear of the payee at 37.
    const QString p = QString::fromLatin1(prefix);
    objects.push_back(text("Role", {0, y, 24, 5}, role, 9, true));
    objects.push_back(text("Name", {24, y, 166, 5}, QStringLiteral("[%1LNAME]").arg(p), 9, true));
    objects.push_back(text("CodeLabel", {0, y + 6, 24, 5}, QStringLiteral("Код ЄДРПОУ"), 8));
    objects.push_back(text("Code", {24, y + 6, 40, 5}, QStringLiteral("[%1]").arg(QString::fromLatin1(code)), 10, true,
                           report::FrameAll, Qt::AlignCenter));
    objects.push_back(text("AccountLabel", {70, y + 6, 30, 5}, QStringLiteral("Рахунок (IBAN)")));
    objects.push_back(text("Account", {100, y + 6, 90, 5}, QStringLiteral("[%1ACCOUNT]").arg(p), 10, true,
                           report::FrameAll, Qt::AlignCenter));
    objects.push_back(text("BankLabel", {0, y + 12, 24, 5}, QStringLiteral("Банк")));
    objects.push_back(text("Bank", {24, y + 12, 126, 5}, QStringLiteral("[%1BANK]").arg(p)));
    objects.push_back(text("MfoLabel", {150, y + 12, 18, 5}, QStringLiteral("Код банку")));
    objects.push_back(text("Mfo", {168, y + 12, 22, 5}, QStringLiteral("[%1MFO]").arg(p), 10, true, report::FrameAll,
                           Qt::AlignCenter));
}

} // namespace

report::Layout paymentOrderLayout(int ordersPerPage)
{
    report::Layout layout;
    layout.page = {210, 297, false, 10, 10, 10, 10};
    report::Band order;
    order.kind = report::BandKind::MasterData;
    order.name = QStringLiteral("PaymentOrder");
    // Two orders share a page's 277 mm; one takes the page.
    order.height = ordersPerPage >= 2 ? 138 : 277;
    auto& o = order.objects;
    o.push_back(text("Title", {0, 2, 120, 7}, QStringLiteral("ПЛАТІЖНА ІНСТРУКЦІЯ № [P_NUMBER]"), 12, true));
    o.push_back(text("Date", {120, 2, 70, 7}, QStringLiteral("[P_DATE_WRD]"), 10, false, 0,
                     Qt::AlignRight | Qt::AlignVCenter));
    o.push_back(text("Kind", {0, 9, 190, 4}, QStringLiteral("кредитовий переказ коштів"), 8));
    addParty(o, 16, QStringLiteral("Платник"), "P_MF_", "P_MF_CODE");
    addParty(o, 37, QStringLiteral("Отримувач"), "P_F_", "P_F_B_CODE");
    o.push_back(text("SumLabel", {110, 58, 40, 6}, QStringLiteral("Сума, грн"), 9, true, 0,
                     Qt::AlignRight | Qt::AlignVCenter));
    report::ReportObject sum = text("Sum", {150, 58, 40, 6}, QStringLiteral("[P_TOTAL]"), 11, true, report::FrameAll,
                                    Qt::AlignCenter);
    // Set before the push, which stores a copy; a later change to sum would not reach the band.
    sum.displayFormat = QStringLiteral("0.00");
    o.push_back(sum);
    o.push_back(text("WordsLabel", {0, 65, 30, 5}, QStringLiteral("Сума словами"), 9, true));
    o.push_back(text("Words", {30, 65, 160, 10}, QStringLiteral("[P_TOTAL_WRD]"), 9, false, 0,
                     Qt::AlignLeft | Qt::AlignTop));
    o.push_back(text("PurposeLabel", {0, 76, 40, 5}, QStringLiteral("Призначення платежу"), 9, true));
    // The box ends at 101, exactly where the VAT line starts, so making it taller means moving
    // what follows.
    o.push_back(text("Purpose", {0, 81, 190, 20}, QStringLiteral("[P_USAGEALL]"), 9, false, report::FrameAll,
                     Qt::AlignLeft | Qt::AlignTop));
    o.push_back(text("Vat", {0, 101, 190, 5}, QStringLiteral("[P_USAGE5VAT]"), 9));
    o.push_back(text("Stamp", {0, 112, 16, 5}, QStringLiteral("М. П."), 9));
    o.push_back(text("Signatures", {20, 112, 30, 5}, QStringLiteral("Підписи платника"), 9));
    // The two signature lines lie at 117, the bottom edge of the labels beside them, and stop at
    // 138, just short of the bank's box at 140.
    o.push_back(line(52, 117, 40));
    o.push_back(line(98, 117, 40));
    o.push_back(text("Bank", {140, 108, 50, 12},
                     QStringLiteral("Проведено банком\n«___» __________ 20__ р.\nПідпис банку"), 8));
    o.push_back(line(0, 128, 190));
    // Copies the band, so its objects must be complete by this point.
    layout.bands = {order};
    return layout;
}

} // namespace printing
