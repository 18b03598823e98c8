#include "data/lastpositions.h"

#include "platform/dataset/dataset.h"
#include "platform/ini/inifile.h"

namespace data {

QList<JournalPosition> journalPositions(const JournalLists& lists)
{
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
        if (journal.query->isActive())
            ini.writeInteger(section, journal.key, journal.query->fieldByName(journal.keyField).asInteger());
    }
}

void restoreJournalPositions(const ini::IniFile& ini, const QString& section, const QList<JournalPosition>& journals)
{
    for (const JournalPosition& journal : journals) {
        if (journal.query->isActive())
            journal.query->locate(journal.keyField, db::Value(ini.readInteger(section, journal.key, 1)));
    }
}

} // namespace data
