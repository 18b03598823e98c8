#include "data/dbdatamodule.h"

#include "data/dockinds.h"

#include "platform/dataset/querydataset.h"
#include "platform/db/databaseerror.h"
#include "platform/ui/messages.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// One kind of dependent document: the word its lines start with, the table and the column that
// holds the key looked for, the column it is numbered by and the prefix of its date and total.
struct DependentKind {
    QString word;
    QString table;
    QString column;
    QString numberColumn;
    QString prefix;
};

DependentKind dependentKind(const data::DocKindInfo& kind, const char* column)
{
    return {QString::fromUtf8(kind.title) + QStringLiteral(": "), QLatin1String(kind.table), QLatin1String(column),
            QLatin1String(kind.numberColumn), QLatin1String(kind.prefix)};
}

std::vector<DependentKind> firmDocuments()
{
    std::vector<DependentKind> kinds;
    for (const data::DocKindInfo& kind : data::docKinds())
        if (*kind.title)
            kinds.push_back(dependentKind(kind, kind.firmColumn));
    return kinds;
}

// The documents made from contracts or from invoices.
std::vector<DependentKind> derivedDocuments(data::DocKind master)
{
    std::vector<DependentKind> kinds;
    for (const data::DocKindInfo* kind : data::derivedKinds(master))
        kinds.push_back(dependentKind(*kind, kind->masterLink(master)->linkColumn));
    return kinds;
}

// Payment orders of an account: their lines carry no kind word.
std::vector<DependentKind> accountPayments()
{
    const data::DocKindInfo& pdraft = data::docKind(data::DocKind::PDraft);
    return {{QString(), QLatin1String(pdraft.table), pdraft.column("ACC_ID"), QLatin1String(pdraft.numberColumn),
             QLatin1String(pdraft.prefix)}};
}

const QString ClipboardNote = QStringLiteral("(знаходиться в буфері обміну. Ctrl+V для вставки)");
constexpr qsizetype LongestShownList = 200;

QString lineOf(const DependentKind& kind, const dataset::DataSet& row)
{
    const auto text = [&](const QString& column) { return row.fieldByName(column).displayText(); };
    return QStringLiteral("\r\n") + (kind.word.isEmpty() ? QString() : kind.word + u'\t') + QStringLiteral("№ ") +
           text(kind.numberColumn) + QStringLiteral("\tДата: ") + text(kind.prefix + QStringLiteral("DDATE")) +
           QStringLiteral("\tСума: ") + text(kind.prefix + QStringLiteral("TOTAL"));
}

// The lines of every document of the kinds over the keys, in the kinds' order, each kind's rows
// in the order the server returns them. A database error is shown and ends the collection.
QStringList dependentLines(TDBDataModule& module, const std::vector<DependentKind>& kinds, const data::KeyList& keys)
{
    QStringList lines;
    try {
        for (const DependentKind& kind : kinds) {
            for (const QString& chunk : data::keyListChunks(keys)) {
                dataset::QueryDataSet rows(module.MainDatabase, module.MainTransaction);
                rows.setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 IN (").arg(kind.table, kind.column) + chunk +
                            u')');
                for (rows.open(); !rows.eof(); rows.next())
                    lines << lineOf(kind, rows);
            }
        }
    } catch (const db::DatabaseError& e) {
        ui::MessageDlg(QStringLiteral("Виникла наступна помилка бази даних: ") + e.message(), ui::mtError, ui::mbOK);
    }
    return lines;
}

// The whole list goes to the clipboard; the message shows it after the note only while it is short.
bool finishListing(const QStringList& lines, int& count, QString& text)
{
    count = int(lines.size());
    text += lines.join(QString());
    QGuiApplication::clipboard()->setText(text);
    if (text.size() > LongestShownList)
        text.clear();
    text = ClipboardNote + text;
    return !lines.isEmpty();
}

} // namespace

bool TDBDataModule::ListFirmDocuments(const data::KeyList& KeyList, int& Count, QString& Text)
{
    return finishListing(dependentLines(*this, firmDocuments(), KeyList), Count, Text);
}

bool TDBDataModule::ListContractDocuments(const data::KeyList& KeyList, int& Count, QString& Text)
{
    return finishListing(dependentLines(*this, derivedDocuments(data::DocKind::Dog), KeyList), Count, Text);
}

bool TDBDataModule::ListInvoiceDocuments(const data::KeyList& KeyList, int& Count, QString& Text)
{
    return finishListing(dependentLines(*this, derivedDocuments(data::DocKind::Schet), KeyList), Count, Text);
}

bool TDBDataModule::ListAccountPayments(const data::KeyList& KeyList, int& Count, QString& Text)
{
    const QStringList lines = dependentLines(*this, accountPayments(), KeyList);
    if (lines.isEmpty())
        return false;
    return finishListing(lines, Count, Text);
}
