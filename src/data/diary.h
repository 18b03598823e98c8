#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TDBDataModule;

namespace dataset {
class DataSet;
class MemoryDataSet;
} // namespace dataset

// The diary: what is due, gathered from the database on request into the module's events list
// (calls to make, invoices and contract sums unpaid, contracts and waybills still open).
namespace data {

// The six kinds, in the order they are gathered and offered in the type filter after "Всі".
const QStringList& diaryEventKinds();
// "Всі" and the six kinds.
QStringList diaryTypeItems();

// The date filter's items, "Сьогодні" to "Всі".
const QStringList& diaryPeriodItems();
// The days after today an item of the date filter reaches: 0, 1, to Sunday (7 on a Sunday), to
// "the 31st" of any month, to 31 December; "Всі" or no choice (-1) 3650.
int diaryHorizonDays(int periodIndex, QDate today);

// Which events are shown: due on or before the last day (earlier ones stay), of one kind or all.
struct DiaryFilter {
    QDate lastDay;
    QString kind; // empty: every kind
    bool accepts(QDate due, const QString& eventKind) const;
};
DiaryFilter diaryFilter(int periodIndex, const QString& kind, QDate today);

struct DiaryEvent {
    QDate due;
    QString kind;
    QString company, phone, contact, email;
    QString details; // at most 30 characters
    int sourceKey = 0;
};

// The events of the database now: the six statements in turn, each on the current own firm but
// the first; Step runs after each. A failure passes on before anything is returned.
std::vector<DiaryEvent> gatherDiaryEvents(TDBDataModule& module, const std::function<void()>& step);

// The events put in the list's place (its old records all go).
void replaceDiaryEvents(dataset::MemoryDataSet& events, const std::vector<DiaryEvent>& list);

// The list's records the filter accepts, copied into View (emptied first).
void copyFilteredEvents(const dataset::DataSet& events, const DiaryFilter& filter, dataset::MemoryDataSet& view);

} // namespace data
