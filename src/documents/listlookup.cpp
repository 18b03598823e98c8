/*
 * Reads a list's current row and copies its rows into a combo box, walking the list with its own
 * cursor and putting that back by bookmark afterwards.
 */
#include "documents/listlookup.h"

#include "platform/dataset/dataset.h"

#include <QComboBox>
#include <QStringList>

namespace documents {

QString currentText(const dataset::DataSet& list, const char* column)
{
    return list.isActive() && !list.isEmpty() ? list.fieldByName(QLatin1String(column)).asString() : QString();
}

int currentKey(const dataset::DataSet& list, const char* column)
{
    return list.isActive() && !list.isEmpty() ? list.fieldByName(QLatin1String(column)).asInteger() : 0;
}

void fillLookup(QComboBox* combo, dataset::DataSet& list, const char* keyColumn,
                std::initializer_list<const char*> shown)
{
    const QSignalBlocker quiet(combo);
    combo->clear();
    if (!list.isActive())
        return;
    const dataset::Bookmark here = list.getBookmark();
    for (list.first(); !list.eof(); list.next()) {
        QStringList texts;
        for (const char* column : shown)
            texts << list.fieldByName(QLatin1String(column)).asString();
        combo->addItem(texts.join(QStringLiteral("  ")), list.fieldByName(QLatin1String(keyColumn)).value().toVariant());
    }
    // The return comes before the choice below, which reads the key at the cursor; the loop has
    // left that at the end.
    if (list.bookmarkValid(here))
        list.gotoBookmark(here);
    // A key that isn't found gives -1, which leaves nothing chosen.
    combo->setCurrentIndex(
        combo->findData(list.isEmpty() ? QVariant() : list.fieldByName(QLatin1String(keyColumn)).value().toVariant()));
}

} // namespace documents
