/*
 * Runs the diary tab over two event lists: the module's EventsClientDataSet holds the full set,
 * and ShownEvents holds the copy that passes the filters. A rebuild gathers events from the
 * database, replaces the full list and then refills the copy through FilterChange, which also runs
 * when a filter changes or the full list is reset. Opening an event goes the other way, from the
 * shown row's kind and key to a row of the matching journal.
 */
#include "mainwindow/diarytab.h"

#include "common/operationprogress.h"
#include "data/dbdatamodule.h"
#include "data/diary.h"
#include "data/excelexport.h"
#include "data/localdatasets.h"
#include "mainwindow/journaltabs.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/databaseerror.h"
#include "platform/os/clock.h"
#include "platform/text/formatdatetime.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>

namespace mainwindow {

namespace {

// Hands the same pointer back with its own type, so an object can be created and named within one
// member initializer.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

std::vector<dataset::GridColumn> diaryColumns()
{
    return {{"DDATE", "Дата", 70},           {"COMPANY", "Фірма", 150},        {"EVENT", "Подія", 150},
            {"DETAILS", "Опис", 243},        {"COMP_CONTACT", "Контакт", 100}, {"COMP_TEL", "Телефон", 100},
            {"COMP_EMAIL", "EMAIL", 100}};
}

DiaryTab::DiaryTab(QWidget* sheet, QHBoxLayout& bottomRow, TDBDataModule& module, std::function<void(int tab)> showTab)
    : QObject(sheet), QueryEventsBtn(named(new QPushButton(QStringLiteral("Сформувати"), sheet), "QueryEventsBtn")),
      FilterDaysCallComboBox(named(new QComboBox(sheet), "FilterDaysCallComboBox")),
      FilterEventsTypeComboBox(named(new QComboBox(sheet), "FilterEventsTypeComboBox")),
      ExportEventsBtn(named(new QPushButton(QStringLiteral("Експорт"), sheet), "ExportEventsBtn")),
      ShownEvents(named(data::createEventsClientDataSet(this), "ShownEventsDataSet")), m_module(module),
      m_showTab(std::move(showTab))
{
    QueryEventsBtn->setToolTip(QStringLiteral("Сформувати список подій з бази даних"));
    ExportEventsBtn->setToolTip(QStringLiteral("Експорт щоденника в Excel"));
    FilterDaysCallComboBox->addItems(data::diaryPeriodItems());
    FilterEventsTypeComboBox->addItems(data::diaryTypeItems());
    // No choice is selected at the start. This comes before the signals are connected below, so
    // clearing the boxes does not count as a user's choice and m_filtered stays false.
    FilterDaysCallComboBox->setCurrentIndex(-1);
    FilterEventsTypeComboBox->setCurrentIndex(-1);
    // Left of the help button.
    bottomRow.insertWidget(0, QueryEventsBtn);
    bottomRow.insertWidget(1, FilterDaysCallComboBox);
    bottomRow.insertWidget(2, FilterEventsTypeComboBox);
    bottomRow.insertWidget(3, ExportEventsBtn);

    // The copy must exist before FilterChange fills it for the first time.
    ShownEvents->createDataSet();
    FilterChange();
    m_filtered = false;

    connect(QueryEventsBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { QueryEventsBtnClick(); }); });
    connect(ExportEventsBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { ExportEventsBtnClick(); }); });
    for (QComboBox* filter : {FilterDaysCallComboBox, FilterEventsTypeComboBox})
        connect(filter, &QComboBox::currentIndexChanged, this, [this] {
            m_filtered = true;
            ui::guarded([this] { FilterChange(); });
        });
    // The events read from the workstation's file at start-up, or loaded again.
    connect(module.EventsClientDataSet, &dataset::DataSet::dataReset, this, [this] { FilterChange(); });
}

void DiaryTab::showIn(ui::DataGrid& grid)
{
    grid.setDataSet(ShownEvents);
    // Each call adds connections, so a grid given twice would open an event twice on one double
    // click.
    connect(&grid, &QAbstractItemView::doubleClicked, this, [this] { ui::guarded([this] { DBGridEventsDblClick(); }); });
    connect(&grid, &ui::DataGrid::enterPressed, this, [this] { ui::guarded([this] { DBGridEventsDblClick(); }); });
}

void DiaryTab::QueryEventsBtnClick()
{
    std::vector<data::DiaryEvent> events;
    {
        // The inner block ends the progress before the events are stored and filtered.
        common::OperationProgress progress(7, 0);
        progress.step();
        // A failure returns before replaceDiaryEvents, so the diary keeps the events it had.
        try {
            events = data::gatherDiaryEvents(m_module, [&progress] { progress.step(); });
        } catch (const std::exception& e) {
            ui::MessageDlg(QStringLiteral("Щоденник не сформовано: ") + db::errorMessage(e), ui::mtError, ui::mbOK);
            return;
        }
    }
    data::replaceDiaryEvents(*m_module.EventsClientDataSet, events);
    FilterChange();
}

void DiaryTab::FilterChange()
{
    // The period goes in by its index, the type by its text, and today's date is read anew on each
    // call, so a period is measured from the day of the refresh.
    data::DiaryFilter filter = data::diaryFilter(m_filtered ? FilterDaysCallComboBox->currentIndex() : -1,
                                                 FilterEventsTypeComboBox->currentText(), os::today());
    data::copyFilteredEvents(*m_module.EventsClientDataSet, filter, *ShownEvents);
}

void DiaryTab::DBGridEventsDblClick()
{
    if (!ShownEvents->isActive() || ShownEvents->isEmpty())
        return;
    const QString kind = ShownEvents->fieldByName(QStringLiteral("EVENT")).asString();
    const db::Value key = ShownEvents->fieldByName(QStringLiteral("KEY_OUT")).value();
    const int kindIndex = int(data::diaryEventKinds().indexOf(kind));
    struct Source {
        dataset::QueryDataSet* list;
        const char* keyField;
        JournalTab tab;
    };
    // Indexed by the kind's position in data::diaryEventKinds(), so the rows must keep that order
    // and a new kind needs a row at the same place. Positions 2, 3 and 4 are three kinds that
    // share the DogQuery journal.
    const Source sources[] = {
        {m_module.FirmQuery, "F_KEY_ID", FirmsTab}, {m_module.SchetQuery, "S_KEY_ID", SchetTab},
        {m_module.DogQuery, "D_KEY_ID", DogTab},    {m_module.DogQuery, "D_KEY_ID", DogTab},
        {m_module.DogQuery, "D_KEY_ID", DogTab},    {m_module.RashodQuery, "R_KEY_ID", RashodTab},
    };
    // indexOf gives -1 for a kind that is not in the list; such an event opens nothing.
    if (kindIndex < 0)
        return;
    const Source& source = sources[kindIndex];
    // locate both tests for the key and moves the journal to its row, so the tab is shown with
    // that row current. If the journal is not open or does not hold the row, the diary stays in
    // front.
    if (source.list && source.list->isActive() && source.list->locate(QString::fromLatin1(source.keyField), key))
        m_showTab(source.tab);
}

void DiaryTab::ExportEventsBtnClick()
{
    data::ExportToExcel(m_module, ShownEvents, QStringLiteral("Щоденник ") + text::dateToStr(os::today()), {}, {}, {});
}

} // namespace mainwindow
