/*
 * Writes paid marks, status texts and outgoing letters for documents picked by key, with the SQL
 * put together from the table and column names of docKind. A paid mark is one call to the data
 * module. A status change passes a single callback to RunUpdate: it updates the documents chunk by
 * chunk, then reads them back in the same transaction and inserts one letter for each key found.
 * The updates and the inserts share MainUpdateQuery, so the letters may start only when the last
 * chunk is done.
 */
#include "data/docflags.h"

#include "data/dbdatamodule.h"
#include "platform/db/statement.h"
#include "platform/text/formatdatetime.h"
#include "platform/ui/reportederror.h"

#include <map>

namespace data {

namespace {

// The document and its firm as the letter names them, read in the write transaction.
struct PostedDocument {
    QString number;
    QDate date;
    // Taken from FIRM and not from the document's own column, so it is null when the join finds no
    // firm; a db::Value can carry that null on to ML_COMP_ID.
    db::Value firmKey;
    QString firmName;
    QString firmAddress;
};

// A null date column becomes an invalid QDate instead of being converted.
QDate dateOf(const db::Value& value)
{
    return value.isNull() ? QDate() : value.toDate();
}

// Reads through UpdateTransaction, so it sees the status rows this transaction has written but not
// committed. A key without a row is simply absent from the map.
std::map<int, PostedDocument> readPostedDocuments(TDBDataModule& module, const DocKindInfo& kind,
                                                  const KeyList& keys)
{
    std::map<int, PostedDocument> documents;
    db::Statement read(module.MainDatabase, module.UpdateTransaction);
    // The keys stand in the SQL text itself, so each chunk needs its own prepare; the map gathers
    // the rows of all chunks.
    for (const QString& chunk : keyListChunks(keys)) {
        // Every document gets its letter: one whose firm is gone names none.
        read.prepare(QStringLiteral("SELECT %1, %2, %3, F_KEY_ID, F_LNAME, F_ADDR1 FROM %4 LEFT JOIN FIRM ON %5 = "
                                    "F_KEY_ID WHERE %1 IN (")
                         .arg(QLatin1String(kind.keyColumn), QLatin1String(kind.numberColumn), kind.column("DDATE"),
                              QLatin1String(kind.table), QLatin1String(kind.firmColumn)) +
                     chunk + u')');
        read.execute();
        while (read.fetch())
            documents[read.value(0).toInt()] = {read.value(1).toString(), dateOf(read.value(2)), read.value(3),
                                                read.value(4).toString(), read.value(5).toString()};
    }
    return documents;
}

// Must run inside the RunUpdate callback, after the status update, since it both reads and writes
// in that transaction.
void insertLetters(TDBDataModule& module, DocKind kind, const KeyList& keys, const PostingLetters& letters)
{
    const std::map<int, PostedDocument> documents = readPostedDocuments(module, docKind(kind), keys);
    UpdateQuery& insert = module.MainUpdateQuery;
    // The SQL is set once; the loop changes only the parameters.
    insert.setSql(QStringLiteral(
        "INSERT INTO MAIL_OUT (ML_MY_COMP, ML_DDATE, ML_COMP_ID, ML_COMP_NAME, ML_COMP_ADDR, ML_TOTAL, ML_NOTES, "
        "ML_ACTIVE, ML_USERNAME) VALUES (:ML_MY_COMP, :ML_DDATE, :ML_COMP_ID, :ML_COMP_NAME, :ML_COMP_ADDR, "
        ":ML_TOTAL, :ML_NOTES, 1, :ML_USERNAME)"));
    // Goes through the keys and not the map, which is sorted by key, so the letters follow the
    // caller's order.
    for (int key : keys) {
        const auto found = documents.find(key);
        // The document was no longer there when read: it gets no letter and the rest go on.
        if (found == documents.end())
            continue;
        const PostedDocument& document = found->second;
        insert.setParam(QStringLiteral("ML_MY_COMP"), letters.ownFirm);
        insert.setParam(QStringLiteral("ML_DDATE"), letters.date);
        insert.setParam(QStringLiteral("ML_COMP_ID"), document.firmKey);
        insert.setParam(QStringLiteral("ML_COMP_NAME"), document.firmName);
        insert.setParam(QStringLiteral("ML_COMP_ADDR"), document.firmAddress);
        insert.setParam(QStringLiteral("ML_TOTAL"), letters.price);
        insert.setParam(QStringLiteral("ML_NOTES"), postingNote(kind, document.number, document.date, document.firmName));
        insert.setParam(QStringLiteral("ML_USERNAME"), letters.userName);
        insert.execute();
    }
}

// Runs the write in one transaction; a failure is rolled back and shown once, then passed on
// marked as reported.
template <class Write>
void runReported(TDBDataModule& module, Write&& write)
{
    try {
        module.RunUpdate(std::forward<Write>(write));
    } catch (const std::exception& e) {
        // An error already shown goes on unchanged, so the user does not see it twice. Any other
        // is shown here and replaced by a ReportedError that keeps only its text.
        if (ui::isReported(e))
            throw;
        module.ShowWriteError(e);
        throw ui::ReportedError(e.what());
    }
}

} // namespace

// The column goes into the SQL as text, so it must be a real column name of the kind's table; only
// the value is bound. Schet with S_PAID gives "UPDATE SCHET SET S_PAID = :VALUE WHERE S_KEY_ID IN
// (".
void SetPaidMarks(TDBDataModule& module, DocKind kind, const QString& column, const KeyList& keys, int value)
{
    const DocKindInfo& info = docKind(kind);
    module.ExecUpdateForKeys(QStringLiteral("UPDATE %1 SET %2 = :VALUE WHERE %3 IN (")
                                 .arg(QLatin1String(info.table), column, QLatin1String(info.keyColumn)),
                             keys, QStringLiteral(")"), {{QStringLiteral("VALUE"), value}});
}

QString statusColumn(DocKind kind)
{
    switch (kind) {
    case DocKind::Dog:
    case DocKind::Rashod:
        return docKind(kind).column("STATUS");
    default:
        return {};
    }
}

// The kind must be one for which statusColumn gives a name, Dog or Rashod, because that name is
// put into the UPDATE unchecked.
void SetStatusRows(TDBDataModule& module, DocKind kind, const KeyList& keys, const QString& status,
                   const std::optional<PostingLetters>& letters)
{
    // With no keys nothing is started: no transaction, no letters.
    if (keys.empty())
        return;
    const DocKindInfo& info = docKind(kind);
    const QString head = QStringLiteral("UPDATE %1 SET %2 = :STATUS WHERE %3 IN (")
                             .arg(QLatin1String(info.table), statusColumn(kind), QLatin1String(info.keyColumn));
    runReported(module, [&] {
        // All chunks share the transaction, so a failure in a later one also undoes the earlier
        // ones.
        for (const QString& chunk : keyListChunks(keys)) {
            module.MainUpdateQuery.setSql(head + chunk + u')');
            module.MainUpdateQuery.setParam(QStringLiteral("STATUS"), status);
            module.MainUpdateQuery.execute();
        }
        // Read after the update: the rows it set are ours until the commit, so none of them can
        // go between the status and its letter.
        if (letters)
            insertLetters(module, kind, keys, *letters);
    });
}

QString postingNote(DocKind kind, const QString& number, QDate date, const QString& firmName)
{
    // Every kind but Dog gets the general "док.№" wording. An empty firm name leaves the note
    // ending right after "на фірму ".
    const QString what = kind == DocKind::Dog ? QStringLiteral("Відправлення дог.№") : QStringLiteral("Відправлення док.№");
    return what + number + QStringLiteral(" від ") + text::dateToStr(date) + QStringLiteral(" на фірму ") + firmName;
}

} // namespace data
