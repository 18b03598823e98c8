/*
 * One ordered table of codes drives everything here: the lists the editors offer, the percent a
 * code leads to and the help text. The lists are taken from the start of the table, so its order
 * matters as much as its content.
 */
#include "documents/vatratecodes.h"

#include <vector>

namespace documents {

namespace {

// OwnFirms takes the percent the caller passes, Zero sets 0, and Kept sets nothing.
enum class PercentRule { OwnFirms, Zero, Kept };

struct RateCode {
    const char* code;
    PercentRule percent;
    const char* meaning;
};

const std::vector<RateCode>& rateCodes()
{
    // vatRateCodes() takes the first four entries, so a code inserted among them would push "-"
    // out of that list. Add codes for incoming invoices only at the end.
    static const std::vector<RateCode> codes = {
        {"+", PercentRule::OwnFirms, "По ставці ПДВ (\"+\" - це наявність ставки)"},
        {"01", PercentRule::Zero, "0% (реалізація на митній території України)"},
        {"02", PercentRule::Zero, "0% (експорт)"},
        {"-", PercentRule::Zero, "Звільнення від ПДВ"},
        {"+ng", PercentRule::Kept, "Які не призначаються для їх використання у господарській діяльності"},
        {"+6", PercentRule::Kept,
         "Для поставки послуг, місце поставки яких визначається відповідно до п.6.5 статті 6 Закону"},
    };
    return codes;
}

// The match is exact: "1" does not find "01", and an unknown code gives null. The pointer stays
// valid because the table is static.
const RateCode* findCode(const QString& code)
{
    for (const RateCode& rate : rateCodes())
        if (code == QString::fromUtf8(rate.code))
            return &rate;
    return nullptr;
}

// count must not exceed the table's size, as the index is not checked.
QStringList firstCodes(int count)
{
    QStringList codes;
    for (int i = 0; i < count; ++i)
        codes << QString::fromUtf8(rateCodes()[size_t(i)].code);
    return codes;
}

} // namespace

const QStringList& vatRateCodes()
{
    static const QStringList codes = firstCodes(4);
    return codes;
}

const QStringList& incomingVatRateCodes()
{
    static const QStringList codes = firstCodes(int(rateCodes().size()));
    return codes;
}

std::optional<types::Money> vatPercentOfRateCode(const QString& code, types::Money ownFirmPercent)
{
    const RateCode* rate = findCode(code);
    // No value means "leave the percent alone", which differs from the zero returned below for
    // "01", "02" and "-".
    if (!rate || rate->percent == PercentRule::Kept)
        return std::nullopt;
    return rate->percent == PercentRule::OwnFirms ? ownFirmPercent : types::Money();
}

QString vatRateCodesHelp(const QStringList& codes)
{
    QString text = QStringLiteral("Система оподаткування товарів та послуг накладної:");
    for (const QString& code : codes)
        if (const RateCode* rate = findCode(code))
            text += QStringLiteral("\r\n") + code + QStringLiteral(": ") + QString::fromUtf8(rate->meaning);
    return text;
}

} // namespace documents
