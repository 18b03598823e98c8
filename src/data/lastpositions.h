#pragma once

#include <QList>
#include <QString>

namespace dataset {
class DataSet;
}

namespace ini {
class IniFile;
}

namespace data {

// A journal whose current record is kept per own firm: its key in the settings, its list and
// the list's key column.
struct JournalPosition {
    QString key;
    dataset::DataSet* query = nullptr;
    QString keyField;
};

// The lists of the data module whose positions are kept; a list not there is left out.
struct JournalLists {
    dataset::DataSet* FirmQuery = nullptr;
    dataset::DataSet* PDraftQuery = nullptr;
    dataset::DataSet* DogQuery = nullptr;
    dataset::DataSet* SchetQuery = nullptr;
    dataset::DataSet* RashodQuery = nullptr;
    dataset::DataSet* NalogQuery = nullptr;
    dataset::DataSet* VypiskaQuery = nullptr;
    dataset::DataSet* NalogInQuery = nullptr;
    dataset::DataSet* MailOutQuery = nullptr;
};

// The nine journals with their keys, in the order their positions are saved and restored.
QList<JournalPosition> journalPositions(const JournalLists& lists);

// "Last values: " and the own firm's key as text; nothing after it when there is no own firm.
QString lastPositionsSection(const QString& ownFirmKey);

// Each open list: its key := the key of its current record, 0 when the list is empty.
void saveJournalPositions(ini::IniFile& ini, const QString& section, const QList<JournalPosition>& journals);
// Each open list goes to the record with the stored key (1 when none is stored); a key not in
// the list leaves the list where it is.
void restoreJournalPositions(const ini::IniFile& ini, const QString& section, const QList<JournalPosition>& journals);

} // namespace data
