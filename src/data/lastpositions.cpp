/*
 * Remembers the current record of each journal in the settings and returns to it later.
 * journalPositions pairs each list with its settings key and key column; saving and restoring both
 * walk that result, and they must be given the same section to meet the same numbers. Restoring
 * tries the rows already held before it turns to the database.
 */
#include "data/lastpositions.h"

#include "data/journalplace.h"
#include "data/listqueries.h"
#include "platform/dataset/querydataset.h"
#include "platform/ini/inifile.h"

namespace data {

// Null lists are dropped here, because saving and restoring use the query pointer without a check.
QList<JournalPosition> journalPositions(const JournalLists& lists)
{
    // The first text of each entry is the name the number is stored under. If it changes, the
    // stored position is no longer found and restoring falls back to key 1.
    const JournalPosition all[] = {
        {QStringLiteral("Last Company"), lists.FirmQuery, QStringLiteral("F_KEY_ID")},
        {QStringLiteral("Last PDraft"), lists.PDraftQuery, QStringLiteral("P_KEY_ID")},
        {QStringLiteral("Last Dogovor"), lists.DogQuery, QStringLiteral("D_KEY_ID")},
        {QStringLiteral("Last Schet"), lists.SchetQuery, QStringLiteral("S_KEY_ID")},
        {QStringLiteral("Last Rashod"), lists.RashodQuery, QStringLiteral("R_KEY_ID")},
        {QStringLiteral("Last Nalog"), lists.NalogQuery, QStringLiteral("N_KEY_ID")},
        {QStringLiteral("Last Vypiska"), lists.VypiskaQuery, QStringLiteral("V_KEY_ID")},
        {QStringLiteral("Last Nalog In"), lists.NalogInQuery, QStringLiteral("NIN_KEY_ID")},
        {QStringLiteral("Last Mail Out"), lists.MailOutQuery, QStringLiteral("ML_KEY_ID")},
    };
    QList<JournalPosition> journals;
    for (const JournalPosition& journal : all) {
        if (journal.query)
            journals << journal;
    }
    return journals;
}

QString lastPositionsSection(const QString& ownFirmKey)
{
    return QStringLiteral("Last values: ") + ownFirmKey;
}

void saveJournalPositions(ini::IniFile& ini, const QString& section, const QList<JournalPosition>& journals)
{
    for (const JournalPosition& journal : journals) {
        // A closed list is skipped, so the number stored for it earlier stays.
        if (journal.query->isActive())
            ini.writeInteger(section, journal.key, journal.query->fieldByName(journal.keyField).asInteger());
    }
}

namespace {

// The held row with the key; -1 when it is not among them (a locate would fetch on).
int heldRowOfKey(const dataset::DataSet& list, const QString& keyField, int key)
{
    const int field = list.fieldByName(keyField).index();
    // A NULL key matches no number, 0 included.
    for (int row = 0; row < list.bufferedRowCount(); ++row)
        if (!list.value(row, field).isNull() && list.value(row, field).toInt64() == key)
            return row;
    return -1;
}

void restorePosition(dataset::DataSet& list, const QString& keyField, int key)
{
    // The row is known to be held, so this locate has nothing to fetch.
    if (heldRowOfKey(list, keyField, key) >= 0) {
        list.locate(keyField, db::Value(key));
        return;
    }
    // A list of the database opens on the record; the rows before it come when they are needed.
    auto* query = qobject_cast<dataset::QueryDataSet*>(&list);
    const ListQueryDef* spec = query ? findListQueryDef(query->objectName()) : nullptr;
    // openListAtKey searches by the key column of the table entry, so it serves only when that is
    // the journal's own key column. Entries with an empty key column, and datasets that are not
    // queries, go to the plain locate.
    if (spec && QString::fromLatin1(spec->keyColumn).compare(keyField, Qt::CaseInsensitive) == 0)
        openListAtKey(*query, *spec, key);
    else
        list.locate(keyField, db::Value(key));
}

} // namespace

void restoreJournalPositions(const ini::IniFile& ini, const QString& section, const QList<JournalPosition>& journals)
{
    for (const JournalPosition& journal : journals) {
        if (journal.query->isActive())
            restorePosition(*journal.query, journal.keyField, ini.readInteger(section, journal.key, 1));
    }
}

} // namespace data
