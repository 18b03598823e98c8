// The contract's own defaults and sums: the payment plan, the total carried by one line named
// after the general goods, and the application dialog.
#include "documents/dogform.h"

#include "data/dbdatamodule.h"
#include "data/mainformaccess.h"
#include "documents/zuldogform.h"
#include "forms/host.h"
#include "platform/dataset/memorydataset.h"
#include "platform/os/clock.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"

#include <optional>

namespace {

using types::Money;

const QString DefaultGoodsName = QStringLiteral("ТОВАР");

// A whole percent from 0 to 100; a blank answer is 0; anything else none.
std::optional<int> percentOf(const QString& answer)
{
    const QString text = answer.trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    // toInt takes whole numbers only: " 30 " gives 30 after the trim, while "12.5", "30%" and
    // "101" give none.
    const int percent = text.toInt(&ok);
    if (!ok || percent < 0 || percent > 100)
        return std::nullopt;
    return percent;
}

// total × percent / 100 at cents, half to even.
Money percentAtCents(Money total, int percent)
{
    // Raw amounts count ten-thousandths, so dividing by 100 * 100 applies the percent and leaves
    // cents, and the last * 100 returns to raw. For 30 % of 1234.55: 12345500 * 30 / 10000 =
    // 37036.5, to even 37036, which is 370.36. The 128-bit product keeps a large total from
    // overflowing.
    return Money::fromRaw(types::divideHalfEven(static_cast<__int128>(total.raw()) * percent, 100 * 100) * 100);
}

QDate termDate(QDate today, bool useDays, double days, QDate fixed)
{
    // The cast drops a fraction of a day: 14.9 counts as 14. With useDays off, the days are
    // ignored.
    return useDays ? today.addDays(static_cast<qint64>(days)) : fixed;
}

} // namespace

void TDogForm::InitNewDog()
{
    // Read once, so both terms and the common defaults start from the same day even around
    // midnight.
    const QDate today = os::today();
    InitNewDefaults(Host().NextDogNumber(), today);
    const TDBDataModule& module = Module();
    dataset::MemoryDataSet& header = Header();
    header.fieldByName(QStringLiteral("D_DATE1"))
        .setAsDate(termDate(today, module.UseDaysForSum1, module.DaysBeforeSum1, module.DateForSum1));
    header.fieldByName(QStringLiteral("D_PAID1")).setAsInteger(0);
    header.fieldByName(QStringLiteral("D_PAID2")).setAsInteger(0);
    header.fieldByName(QStringLiteral("D_DATE2"))
        .setAsDate(termDate(today, module.UseDaysForSum2, module.DaysBeforeSum2, module.DateForSum2));
    dataset::Field& kurs = header.fieldByName(QStringLiteral("D_KURS"));
    // A rate text that can't be parsed leaves D_KURS null, which also removes the rate a copied
    // contract brought along.
    if (const std::optional<Money> rate = Money::parse(module.MainForm().KursText().trimmed()))
        kurs.setAsMoney(*rate);
    else
        kurs.clear();
    header.fieldByName(QStringLiteral("D_INV")).setAsInteger(1);
}

// Fills gaps in the header itself, not just in the result: an empty name becomes the default one,
// and an empty or zero quantity becomes 1. With UseNumberTovarForPrice on, a D_TOV_NUM of 5 gives
// a line of 5 "шт."; off, it gives 1 "грн.".
documents::DocEditor::OneLineGoods TDogForm::PrepareOneLineGoods()
{
    dataset::MemoryDataSet& header = Header();
    header.edit();
    dataset::Field& name = header.fieldByName(QStringLiteral("D_TOV_NAME"));
    if (name.asString().isEmpty())
        name.setAsString(DefaultGoodsName);
    dataset::Field& number = header.fieldByName(QStringLiteral("D_TOV_NUM"));
    if (number.isNull() || number.asMoney().isZero())
        number.setAsMoney(Money::fromUnits(1));
    const bool byNumber = Module().UseNumberTovarForPrice;
    return {name.asString(), byNumber ? QStringLiteral("шт.") : QStringLiteral("грн."),
            byNumber ? number.asMoney() : Money::fromUnits(1)};
}

void TDogForm::SetTotalAsOneLine(Money total)
{
    // A total that rounds to 0.00, such as 0.004, stops here, so the existing lines and payments
    // stay as they are.
    if (total.roundedHalfEven(2).isZero())
        return;
    DocEditorForm::SetTotalAsOneLine(total);
    // Without a first sum above zero, D_SUM2 is left untouched.
    if (Header().fieldByName(QStringLiteral("D_SUM1")).asMoney() > Money())
        Sum1DBEExit();
}

void TDogForm::MakeReculcBtnClick()
{
    // Brings an edit still pending in a control into the header before D_TOTAL is read from it.
    _DocDS->updateRecord();
    SetTotalAsOneLine(Header().fieldByName(QStringLiteral("D_TOTAL")).asMoney());
}

void TDogForm::Sum1DBEExit()
{
    dataset::MemoryDataSet& header = Header();
    const Money rest = header.fieldByName(QStringLiteral("D_TOTAL")).asMoney() -
                       header.fieldByName(QStringLiteral("D_SUM1")).asMoney();
    // The question appears only for a first sum above the total. Yes returns before D_SUM2 is
    // written, so it keeps its earlier value; any other answer goes on and stores the rest as it
    // is, below zero too.
    if (rest.isNegative() &&
        ui::MessageBox(this, QStringLiteral("Перша сума оплати більша за загальну.\n\rПовернутись для виправлення ?"),
                       QStringLiteral("Помилка"), ui::MB_YESNO | ui::MB_ICONWARNING) == ui::IDYES) {
        Sum1DBE->setFocus();
        return;
    }
    header.edit();
    header.fieldByName(QStringLiteral("D_SUM2")).setAsMoney(rest);
}

void TDogForm::PercentsBtnClick()
{
    QString answer = QStringLiteral("100");
    if (!ui::InputQuery(QStringLiteral("Запит"), QStringLiteral("Введіть суму передоплати у відсотках"), answer))
        return;
    // Only the exact text "0" leaves the payments alone. A blank answer goes on as 0 percent,
    // which sets the first sum to 0 and the second to the whole total.
    if (answer == QStringLiteral("0"))
        return;
    const std::optional<int> percent = percentOf(answer);
    if (!percent) {
        ui::MessageBox(this, QStringLiteral("Невірне число (повинно бути в діапазоні [0-100]) !"),
                       QStringLiteral("Помилка"), ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    dataset::MemoryDataSet& header = Header();
    const Money total = header.fieldByName(QStringLiteral("D_TOTAL")).asMoney();
    const Money first = percentAtCents(total, *percent);
    header.edit();
    header.fieldByName(QStringLiteral("D_SUM1")).setAsMoney(first);
    // Taken as the remainder, not as a percentage of its own, so the two payments add up to the
    // total exactly: 1234.55 - 370.36 = 864.19.
    header.fieldByName(QStringLiteral("D_SUM2")).setAsMoney(total - first);
    Sum1DBE->setFocus();
}

void TDogForm::ZUL_SBClick()
{
    // The dialog works on this editor's own data, so pending input is written to the header before
    // it opens.
    _DocDS->updateRecord();
    TZULDogForm application(*this);
    ui::runModal(&application);
}

// Read from the control and not from D_KURS, so a rate just typed counts before it reaches the
// header.
QString TDogForm::GoodsPickerKurs() const { return KursDBE->text(); }
