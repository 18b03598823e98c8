/*
 * Gathers field values over a grid's selected rows as text joined by ", " and turns key text back
 * into integers. A command on documents enters through selectedDocuments, which finds the kind's
 * grid and key column; selectedKeys then asks the host for the texts, restores the row and parses
 * the keys.
 */
#include "forms/selectedvalues.h"

#include "data/dockinds.h"
#include "data/listqueries.h"
#include "forms/host.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/datagrid.h"

namespace forms {

void selectedValues(ui::DataGrid* Grid, QString& FieldA, QString& FieldB)
{
    dataset::DataSet* dataSet = Grid->dataSet();
    if (!dataSet) {
        FieldA.clear();
        FieldB.clear();
        return;
    }
    const dataset::Field& a = dataSet->fieldByName(FieldA);
    const dataset::Field& b = dataSet->fieldByName(FieldB);
    const QString currentA = a.asString();
    const QString currentB = b.asString();
    QString listA = currentA + QStringLiteral(", ");
    QString listB = currentB + QStringLiteral(", ");
    for (const dataset::Bookmark& bookmark : Grid->selectedBookmarks()) {
        dataSet->gotoBookmark(bookmark);
        // The current row's value already stands first, so it is not added again when its bookmark
        // comes up. The test is on the value, not the row: keys 1, 2, 3 with names A, A, B give
        // "1, 2, 3" but "A, B", so the two texts need not match item by item.
        if (const QString value = a.asString(); value != currentA)
            listA += value + QStringLiteral(", ");
        if (const QString value = b.asString(); value != currentB)
            listB += value + QStringLiteral(", ");
    }
    listA.chop(2);
    listB.chop(2);
    FieldA = listA;
    FieldB = listB;
}

data::KeyList selectedKeys(Host& host, ui::DataGrid* grid, const QString& keyField, const QString& textField,
                           QString& texts)
{
    texts.clear();
    dataset::DataSet* dataSet = grid ? grid->dataSet() : nullptr;
    if (!dataSet || !dataSet->isActive() || dataSet->isEmpty())
        return {};
    // Taken before GetSelectedValues, which may move the dataset through the selection.
    const dataset::Bookmark current = dataSet->getBookmark();
    QString keys = keyField;
    texts = textField;
    host.GetSelectedValues(grid, keys, texts);
    if (dataSet->bookmarkValid(current))
        dataSet->gotoBookmark(current);
    data::KeyList result;
    for (const QString& key : keys.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        bool number = false;
        const int value = key.toInt(&number);
        // Unlike keyListOf, a part that is no integer is skipped and the rest kept.
        if (number)
            result.push_back(value);
    }
    return result;
}

data::KeyList selectedKeys(Host& host, ui::DataGrid* grid, const QString& keyField)
{
    QString again;
    return selectedKeys(host, grid, keyField, keyField, again);
}

data::KeyList selectedDocuments(Host& host, const TDBDataModule& module, data::DocKind kind)
{
    return selectedKeys(host, host.GridOfList(data::journalQuery(module, kind)),
                        QString::fromLatin1(data::docKind(kind).keyColumn));
}

} // namespace forms
