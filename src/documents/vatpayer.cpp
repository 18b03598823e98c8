/*
 * Looks up two numbers on the firm's card and compares whether each is filled in. When they agree,
 * the mark is written without a question; when they differ, the mark is left and the user decides
 * whether the card should be opened.
 */
#include "documents/vatpayer.h"

#include "data/dbdatamodule.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/messages.h"

namespace documents {

bool CheckVatPayer(TDBDataModule& module, const db::Value& firmKey, dataset::Field& vatPayerMark, QWidget* parent)
{
    if (firmKey.isNull())
        return false;
    dataset::QueryDataSet firm(module.MainDatabase, module.MainTransaction);
    firm.setSql(QStringLiteral("SELECT F_B_SVID_NO, F_B_NALOG FROM FIRM WHERE F_KEY_ID = :F_KEY_ID"));
    firm.setParam(QStringLiteral("F_KEY_ID"), firmKey);
    firm.open();
    if (firm.isEmpty())
        return false;
    const bool certificate = !firm.fieldByName(QStringLiteral("F_B_SVID_NO")).asString().isEmpty();
    const bool taxNumber = !firm.fieldByName(QStringLiteral("F_B_NALOG")).asString().isEmpty();
    // Equal flags mean both numbers are there or both are missing, so either flag alone then gives
    // the mark: 1 or 0.
    if (certificate == taxNumber) {
        // The cast gives null for another type of data set, and the mark is then written without
        // calling edit() here.
        if (auto* workingCopy = qobject_cast<dataset::MemoryDataSet*>(&vatPayerMark.dataSet()))
            workingCopy->edit();
        vatPayerMark.setAsInteger(certificate ? 1 : 0);
        return false;
    }
    // Exactly one number is present here, so a filled certificate means the tax number is the
    // missing one.
    const QString missing = certificate ? QStringLiteral("Індивідуальний податковий номер")
                                        : QStringLiteral("номер свідоцтва платника ПДВ");
    return ui::MessageBox(parent, QStringLiteral("У вибраної фірми не вказано ") + missing +
                                      QStringLiteral(". Зайти у вікно редагування?"),
                          QStringLiteral("Помилка"), ui::MB_OKCANCEL | ui::MB_ICONERROR) == ui::IDOK;
}

} // namespace documents
