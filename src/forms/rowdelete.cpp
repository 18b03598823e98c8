/*
 * Supports a delete of several rows: the names are shortened for the question, the key text
 * becomes integers, and the statements run through the module's RunUpdate with a thrown error
 * turned into a message and false.
 */
#include "forms/rowdelete.h"

#include "data/dbdatamodule.h"
#include "platform/db/databaseerror.h"
#include "platform/ui/messages.h"

namespace forms {

QString shortenedNames(const QString& names)
{
    constexpr qsizetype MaxNames = 1000;
    if (names.size() <= MaxNames)
        return names;
    return names.left(MaxNames) + QStringLiteral("  ... ");
}

data::KeyList keyListOf(const QString& keys)
{
    data::KeyList list;
    for (const QString& part : keys.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int key = part.trimmed().toInt(&ok);
        // One bad part drops the whole list: "12, x, 30" gives no keys, not a delete of 12 and 30.
        if (!ok)
            return {};
        list.push_back(key);
    }
    return list;
}

bool runDelete(TDBDataModule& module, const std::function<void()>& statements)
{
    try {
        module.RunUpdate(statements);
        return true;
    } catch (const db::DatabaseError& e) {
        ui::MessageDlg(QStringLiteral("Помилка стирання: ") + e.message(), ui::mtError, ui::mbOK);
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Помилка стирання: ") + QString::fromUtf8(e.what()), ui::mtError, ui::mbOK);
    }
    return false;
}

} // namespace forms
