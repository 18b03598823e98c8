/*
 * Builds the diary of calls and documents due. Events are gathered from the database by six
 * statements, stored in a memory data set that replaces its former content, and copied from there
 * to a view through a filter of last day and kind. The filter works on the stored events alone, so
 * changing it needs no new query. The list of event kinds and the table of sources are tied by
 * position and must be changed together.
 */
#include "data/diary.h"

#include "data/dbdatamodule.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"

namespace data {

namespace {

// In characters, counted after the status has been appended.
constexpr int DetailsLength = 30;
// About ten years ahead, so the period "Всі" still has a last day and an event due later than that
// is not shown.
constexpr int AllDays = 3650;

// One statement of the gathering and how its rows make events: the firms' calls, or a document
// table's rows due, of the current own firm, each with its firm.
struct DiarySource {
    const char* table;
    const char* prefix;
    const char* condition; // on the table's own columns
    const char* due;
    const char* details;
    const char* status; // appended to the details as ". Статус: " + it; empty: none
};

// The firms' calls first, then the current own firm's documents. Status and paid conditions as the
// diary has always read them: a NULL status or paid flag is not listed.
const DiarySource sources[] = {
    {"FIRM", "F_", "NOT (F_CALL_DATE IS NULL)", "F_CALL_DATE", "F_CALL_TXT", ""},
    {"SCHET", "S_", "(NOT (S_DATE_EX IS NULL)) AND (S_PAID=0)", "S_DATE_EX", "S_NUMBER", ""},
    {"DOG", "D_", "(NOT (D_DATE1 IS NULL)) AND (D_PAID1=0)", "D_DATE1", "D_NUMBER", ""},
    {"DOG", "D_", "(NOT (D_DATE2 IS NULL)) AND (D_PAID2=0)", "D_DATE2", "D_NUMBER", ""},
    {"DOG", "D_", "(D_STATUS<>'+') OR (D_STATUS='')", "D_DDATE", "D_NUMBER", "D_STATUS"},
    {"RASHOD", "R_", "(R_STATUS<>'+') OR (R_STATUS='')", "R_DDATE", "R_NUMBER", "R_STATUS"},
};

QString sourceSql(const DiarySource& source)
{
    const QString table = QLatin1String(source.table);
    // A firm's row already holds the company columns and belongs to no own firm, so this statement
    // needs neither the join nor the OWN parameter.
    if (table == u"FIRM")
        return QStringLiteral("SELECT * FROM FIRM WHERE %1 ORDER BY %2")
            .arg(QLatin1String(source.condition), QLatin1String(source.due));
    // The brackets around the condition are needed because some conditions contain OR; without
    // them the own firm and the join would bind to the last part alone. For SCHET the prefix gives
    // S_MY_COMP=:OWN and F_KEY_ID=S_COMP_ID. A document whose firm is not found yields no row.
    return QStringLiteral("SELECT T.*, F.* FROM %1 T, FIRM F WHERE (%2) AND (%3MY_COMP=:OWN) AND (F_KEY_ID=%3COMP_ID) "
                          "ORDER BY %4")
        .arg(table, QLatin1String(source.condition), QLatin1String(source.prefix), QLatin1String(source.due));
}

QString text(const dataset::DataSet& rows, const char* field)
{
    return rows.fieldByName(QLatin1String(field)).asString();
}

db::Value currentOwnFirm(const TDBDataModule& module)
{
    const dataset::QueryDataSet* own = module.MyFirmQuery;
    // With no own firm at hand the key is 0, which still gives the OWN parameter a value.
    if (!own || !own->isActive() || own->isEmpty())
        return db::Value(0);
    return own->fieldByName(QStringLiteral("M_KEY_ID")).value();
}

} // namespace

const QStringList& diaryEventKinds()
{
    // The order is that of the sources above: gatherDiaryEvents takes the kind by the index of the
    // source.
    static const QStringList kinds{QStringLiteral("Телефонний дзвінок"), QStringLiteral("Рахунок до сплати"),
                                   QStringLiteral("Договір перша сума"), QStringLiteral("Договір друга сума"),
                                   QStringLiteral("Статус договору"),    QStringLiteral("Статус акту/вид.")};
    return kinds;
}

// The extra first item stands for no restriction, and diaryFilter recognises it by this exact
// text.
QStringList diaryTypeItems() { return QStringList{QStringLiteral("Всі")} + diaryEventKinds(); }

const QStringList& diaryPeriodItems()
{
    static const QStringList items{QStringLiteral("Сьогодні"),        QStringLiteral("Сьогодні і завтра"),
                                   QStringLiteral("До кінця тижня"),  QStringLiteral("До кінця місяця"),
                                   QStringLiteral("До кінця року"),   QStringLiteral("Всі")};
    return items;
}

// The index is the position in diaryPeriodItems, and the result is the number of days after today
// that are still included.
int diaryHorizonDays(int periodIndex, QDate today)
{
    switch (periodIndex) {
    case 0: return 0;
    case 1: return 1;
    // Qt counts Monday as 1 and Sunday as 7. Monday gives 6 and Saturday 1, both ending on this
    // Sunday, while Sunday gives 7 and so takes in the whole coming week.
    case 2: return 7 - today.dayOfWeek() + (today.dayOfWeek() == 7 ? 7 : 0);
    case 3: return 31 - today.day();
    case 4: return int(today.daysTo(QDate(today.year(), 12, 31)));
    // Covers the last item and also an index of -1, when nothing is chosen.
    default: return AllDays;
    }
}

bool DiaryFilter::accepts(QDate due, const QString& eventKind) const
{
    // There is no lower limit, so overdue events stay listed under every period. A row without a
    // valid date is refused.
    return due.isValid() && due <= lastDay && (kind.isEmpty() || eventKind == kind);
}

DiaryFilter diaryFilter(int periodIndex, const QString& kind, QDate today)
{
    // "Всі" becomes an empty kind, which accepts reads as any kind.
    return {today.addDays(diaryHorizonDays(periodIndex, today)), kind == QStringLiteral("Всі") ? QString() : kind};
}

std::vector<DiaryEvent> gatherDiaryEvents(TDBDataModule& module, const std::function<void()>& step)
{
    std::vector<DiaryEvent> events;
    const db::Value ownFirm = currentOwnFirm(module);
    for (size_t i = 0; i < std::size(sources); ++i) {
        const DiarySource& source = sources[i];
        dataset::QueryDataSet rows(module.MainDatabase, module.MainTransaction);
        rows.setSql(sourceSql(source));
        // The firms' statement has no such parameter, so it is looked for before being set.
        if (rows.hasParam(QStringLiteral("OWN")))
            rows.setParam(QStringLiteral("OWN"), ownFirm);
        for (rows.open(); !rows.eof(); rows.next()) {
            DiaryEvent event;
            event.due = rows.fieldByName(QLatin1String(source.due)).value().toDate();
            event.kind = diaryEventKinds()[qsizetype(i)];
            event.company = text(rows, "F_SNAME");
            event.phone = text(rows, "F_TEL1");
            event.contact = text(rows, "F_CONTACT1");
            event.email = text(rows, "F_EMAIL1");
            event.details = text(rows, source.details);
            if (*source.status)
                event.details += QStringLiteral(". Статус: ") + text(rows, source.status);
            // The cut falls on the end of the status: a number of 12 characters and the 10 of ".
            // Статус: " leave 8 for the status itself.
            event.details.truncate(DetailsLength);
            // The key belongs to the source's own table, so it identifies a record only together
            // with the kind. One contract can give three events with the same key: two sums and a
            // status.
            event.sourceKey = rows.fieldByName(QLatin1String(source.prefix) + QStringLiteral("KEY_ID")).value().toInt();
            events.push_back(std::move(event));
        }
        // Called once per source, even one without rows, so a progress display can count on six
        // steps.
        if (step)
            step();
    }
    return events;
}

void replaceDiaryEvents(dataset::MemoryDataSet& events, const std::vector<DiaryEvent>& list)
{
    // Attached controls are held off while the rows are swapped, then released with the cursor on
    // the first event.
    events.disableControls();
    events.emptyDataSet();
    for (const DiaryEvent& event : list) {
        events.append();
        events.fieldByName(QStringLiteral("DDATE")).setAsDate(event.due);
        events.fieldByName(QStringLiteral("EVENT")).setAsString(event.kind);
        // The company texts are cut to fixed lengths here; the details were already shortened when
        // gathered.
        events.fieldByName(QStringLiteral("COMPANY")).setAsString(event.company.left(250));
        events.fieldByName(QStringLiteral("COMP_TEL")).setAsString(event.phone.left(100));
        events.fieldByName(QStringLiteral("COMP_CONTACT")).setAsString(event.contact.left(100));
        events.fieldByName(QStringLiteral("COMP_EMAIL")).setAsString(event.email.left(200));
        events.fieldByName(QStringLiteral("DETAILS")).setAsString(event.details);
        events.fieldByName(QStringLiteral("KEY_OUT")).setAsInteger(event.sourceKey);
        events.post();
    }
    events.first();
    events.enableControls();
}

void copyFilteredEvents(const dataset::DataSet& events, const DiaryFilter& filter, dataset::MemoryDataSet& view)
{
    view.disableControls();
    view.emptyDataSet();
    // A diary that is not open leaves the view empty instead of showing earlier rows.
    if (events.isActive()) {
        const int due = events.fieldByName(QStringLiteral("DDATE")).index();
        const int kind = events.fieldByName(QStringLiteral("EVENT")).index();
        // Rows are read by number, so the cursor of the source diary does not move.
        for (int row = 0; row < events.bufferedRowCount(); ++row) {
            if (!filter.accepts(events.value(row, due).toDate(), events.value(row, kind).toString()))
                continue;
            view.append();
            for (int field = 0; field < events.fieldCount(); ++field) {
                const dataset::Field& source = events.field(field);
                // The automatic number is not carried over. Other fields are matched by name, and
                // one that the view lacks is skipped, so the two data sets need not have the same
                // layout.
                if (source.dataType() == dataset::FieldType::AutoInc)
                    continue;
                if (dataset::Field* target = view.findField(source.fieldName()))
                    target->setValue(events.value(row, field));
            }
            view.post();
        }
    }
    view.first();
    view.enableControls();
}

} // namespace data
