/*
 * Lists the documents that hang on chosen firms, contracts or invoices, and shows the fields of
 * one document. BuildSlaveList goes through a fixed list of kinds, asks linkColumn how each refers
 * to the master, and lets addSlaveRows query those that do. slaveKindWords offers the filter words
 * that slaveKindOfWord later turns back into a kind. Separately, readDocFields reads one document
 * with its firm and hands the columns to orderDocFields, which names and sorts them without
 * touching the database.
 */
#include "data/slavedocs.h"

#include "data/dbdatamodule.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/statement.h"
#include "platform/text/formatdatetime.h"

#include <QRegularExpression>

namespace data {

namespace {

// No code compares with this word: slaveKindOfWord gives nothing for a word that is no kind's
// title, and BuildSlaveList takes that as no filter.
const QString AllKinds = QStringLiteral("всі");

// The kinds in the list's order.
const std::vector<DocKind>& slaveKinds()
{
    static const std::vector<DocKind> kinds = {DocKind::Dog,     DocKind::Schet,   DocKind::Rashod,
                                               DocKind::Nalog,   DocKind::Vypiska, DocKind::PDraft};
    return kinds;
}

// The column of the kind that refers to the master; none when the kind is not listed under it.
const char* linkColumn(const DocKindInfo& kind, SlaveMaster master)
{
    if (master == SlaveMaster::Firm)
        return kind.firmColumn;
    // Any master other than a firm or a contract is taken as an invoice, so a new SlaveMaster
    // value needs a branch here.
    const DocMasterLink* link = kind.masterLink(master == SlaveMaster::Dog ? DocKind::Dog : DocKind::Schet);
    return link ? link->linkColumn : nullptr;
}

// A null date becomes an invalid QDate, so toDate is not called on a null value.
QDate dateOf(const db::Value& value)
{
    return value.isNull() ? QDate() : value.toDate();
}

void addSlaveRows(TDBDataModule& module, const DocKindInfo& kind, const char* link, const KeyList& keys,
                  std::vector<SlaveDocRow>& rows)
{
    db::Statement read(module.MainDatabase, module.MainTransaction);
    // The fetch below reads by position: 0 key, 1 number, 2 date, 3 total, 4 own firm's short
    // name. The columns carry no table alias, so their names must not occur in both tables. The
    // inner join leaves out a document whose own firm is missing.
    const QString head = QStringLiteral("SELECT %1, %2, %3, %4, M_SNAME FROM %5 JOIN MY_FIRM ON %6 = M_KEY_ID "
                                        "WHERE %7 IN (")
                             .arg(QLatin1String(kind.keyColumn), QLatin1String(kind.numberColumn),
                                  kind.column("DDATE"), kind.column("TOTAL"), QLatin1String(kind.table),
                                  QLatin1String(kind.ownFirmColumn), QLatin1String(link));
    // The keys go into the text in chunks, one query each. Rows are added chunk after chunk, so
    // they are not sorted across the whole list.
    for (const QString& chunk : keyListChunks(keys)) {
        read.prepare(head + chunk + u')');
        read.execute();
        while (read.fetch())
            rows.push_back({kind.kind, QString::fromUtf8(kind.title),
                            read.value(1).toString() + QStringLiteral(" від ") + text::dateToStr(dateOf(read.value(2))),
                            read.value(3).toMoney(), read.value(4).toString(), read.value(0).toInt()});
    }
}

} // namespace

QStringList slaveKindWords(SlaveMaster master)
{
    QStringList words = {AllKinds};
    for (DocKind kind : slaveKinds()) {
        const DocKindInfo& info = docKind(kind);
        // A kind that cannot refer to this master gets no word, matching the kinds BuildSlaveList
        // skips.
        if (linkColumn(info, master))
            words << QString::fromUtf8(info.title);
    }
    return words;
}

std::optional<DocKind> slaveKindOfWord(const QString& word)
{
    for (DocKind kind : slaveKinds())
        if (word == QString::fromUtf8(docKind(kind).title))
            return kind;
    return std::nullopt;
}

std::vector<SlaveDocRow> BuildSlaveList(TDBDataModule& module, SlaveMaster master, const KeyList& keys,
                                        const QString& kindFilter)
{
    const std::optional<DocKind> only = slaveKindOfWord(kindFilter);
    std::vector<SlaveDocRow> rows;
    for (DocKind kind : slaveKinds()) {
        const DocKindInfo& info = docKind(kind);
        const char* link = linkColumn(info, master);
        // A filter naming a kind that has no link to this master gives an empty list, not an
        // error.
        if (link && (!only || *only == kind))
            addSlaveRows(module, info, link, keys, rows);
    }
    return rows;
}

// Builds the view in three passes: configured aliases, the other aliases, then columns without an
// alias. With aliases X, Y, Z and only Z configured, the result is Z, X, Y. Empty values are left
// out in every pass.
std::vector<DocFieldRow> orderDocFields(const std::vector<DocFieldRow>& columns, const QString& configured,
                                        const std::function<QString(const QString& column)>& aliasOf)
{
    QStringList wanted;
    // The setting may separate aliases by "///" or by line ends. It only chooses which aliases go
    // first; among themselves they keep the order of the columns, not that of the setting.
    for (const QString& line : configured.split(QRegularExpression(QStringLiteral("///|\r\n|\n|\r"))))
        if (!line.trimmed().isEmpty())
            wanted << line.trimmed();

    std::vector<DocFieldRow> view;
    // A name already in the view gets the new value in its old place. This lets the second pass go
    // over the configured aliases again without doubling them, and when two columns share an alias
    // the later non-empty value wins.
    const auto write = [&view](const QString& name, const QString& value) {
        for (DocFieldRow& row : view)
            if (row.name == name) {
                row.value = value;
                return;
            }
        view.push_back({name, value});
    };
    // Looked up once per column and kept at the same index as columns, which the passes below rely
    // on.
    std::vector<QString> aliases;
    for (const DocFieldRow& column : columns)
        aliases.push_back(aliasOf(column.name));
    for (size_t i = 0; i < columns.size(); ++i)
        if (!columns[i].value.isEmpty() && !aliases[i].isEmpty() && wanted.contains(aliases[i]))
            write(aliases[i], columns[i].value);
    for (size_t i = 0; i < columns.size(); ++i)
        if (!columns[i].value.isEmpty() && !aliases[i].isEmpty())
            write(aliases[i], columns[i].value);
    for (size_t i = 0; i < columns.size(); ++i)
        if (!columns[i].value.isEmpty() && aliases[i].isEmpty())
            write(columns[i].name, columns[i].value);
    return view;
}

std::vector<DocFieldRow> readDocFields(TDBDataModule& module, DocKind kind, int key)
{
    const DocKindInfo& info = docKind(kind);
    // A document whose firm is gone still shows its own fields.
    dataset::QueryDataSet document(module.MainDatabase, module.MainTransaction);
    document.setSql(QStringLiteral("SELECT DOC.*, F.* FROM %1 DOC LEFT JOIN FIRM F ON (DOC.%2 = F.F_KEY_ID) "
                                   "WHERE (DOC.%3 = :qKEY_ID)")
                        .arg(QLatin1String(info.table), QLatin1String(info.firmColumn), QLatin1String(info.keyColumn)));
    document.setParam(QStringLiteral("qKEY_ID"), key);
    document.open();
    std::vector<DocFieldRow> columns;
    // No document with this key leaves the columns empty, and so the view too.
    if (!document.isEmpty())
        for (int i = 0; i < document.fieldCount(); ++i) {
            const dataset::Field& field = document.field(i);
            columns.push_back({field.fieldName(), field.displayText()});
        }
    // With the second argument empty, FieldAliasOf looks up the alias of a column; a column it
    // does not know gives an empty text and goes to the last pass.
    return orderDocFields(columns, module.SlaveDocsFields,
                          [](const QString& column) { return TDBDataModule::FieldAliasOf(column, QString()); });
}

} // namespace data
