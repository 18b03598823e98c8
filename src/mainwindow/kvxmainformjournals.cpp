// The journals in the main window's tabs: their columns, sorting by a title click, the painting
// of inactive documents, marks and corrections, the quick search, the start date, Enter and
// double click, and the selected rows' values.
#include "mainwindow/diarytab.h"
#include "mainwindow/kvxmainform.h"

#include "common/datepicker.h"
#include "data/dbdatamodule.h"
#include "data/myfirmfilled.h"
#include "forms/selectedvalues.h"
#include "platform/dataset/querydataset.h"
#include "platform/text/parsetext.h"
#include "platform/ui/action.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/messages.h"
#include "refbooks/searchadvancedform.h"

#include <QEvent>
#include <QLineEdit>
#include <QTabWidget>

using namespace mainwindow;

void TKVXMainForm::AttachDataModule(TDBDataModule& dataModule)
{
    m_dataModule = &dataModule;
    // The grids made so far take their lists now, the others when they are made.
    for (int tab = 0; tab < EventsTab; ++tab)
        if (ui::DataGrid* grid = m_grids[size_t(tab)])
            grid->setDataSet(ListQueryOfTab(tab));
    bindJournalCommands(dataModule);
    m_diary = new mainwindow::DiaryTab(EventsTabSheet, *bottomRowOf(EventsTabSheet), dataModule,
                                       [this](int tab) { SetActivePage(tab); });
    m_gridPlans[EventsTab].columns = diaryColumns();
    if (ui::DataGrid* grid = m_grids[EventsTab]) {
        grid->setColumns(m_gridPlans[EventsTab].columns);
        m_diary->showIn(*grid);
    }
}

dataset::QueryDataSet* TKVXMainForm::ListQueryOfTab(int tab) const
{
    if (!m_dataModule || tab < 0 || tab >= EventsTab)
        return nullptr;
    const QString name = QString::fromLatin1(journalTab(tab).queryName);
    for (dataset::QueryDataSet* query : m_dataModule->ListQueries())
        if (query->objectName() == name)
            return query;
    return nullptr;
}

void TKVXMainForm::DBGridTitleClick(int tab, int column)
{
    ui::DataGrid* grid = GridOfTab(tab);
    dataset::Field* field = grid->fieldAt(column);
    if (!m_dataModule || !field)
        return;
    grid->setBoldTitle(column);
    // Ascending, ties by the list's key; the document lists keep their own firm and start date.
    m_dataModule->SetQuerySQL(ListQueryOfTab(tab), true, field->fieldName());
}

void TKVXMainForm::FindEditKeyDown()
{
    dataset::QueryDataSet* query = ListQueryOfTab(PageControl1->currentIndex());
    if (!query || !query->isActive())
        return;
    const QString text = FindEdit->text();
    const dataset::LocateOptions options{.caseInsensitive = true, .partialKey = true};
    for (int i = 0; i < query->fieldCount(); ++i) {
        const dataset::Field& field = query->field(i);
        if (field.dataType() == dataset::FieldType::String && query->locate(field.fieldName(), db::Value(text), options))
            return;
    }
}

void TKVXMainForm::StartDateEditClick()
{
    PickDate(StartDateEdit, m_calendarDate);
    const std::optional<QDate> date = text::tryStrToDate(StartDateEdit->text());
    if (!date)
        return;
    SetStartDate(*date);
    // The lists take the new date as a parameter and show it once they are refreshed.
    if (m_dataModule && m_dataModule->MyFirmQuery->isActive())
        m_dataModule->MyFirmQueryAfterScroll();
}

bool TKVXMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == StartDateEdit && event->type() == QEvent::MouseButtonRelease) {
        ui::guarded([this] { StartDateEditClick(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TKVXMainForm::DBGridDblClick(int tab)
{
    ui::Action* edit = Action(QStringLiteral("Edit%1Action").arg(QLatin1String(journalTab(tab).kind)));
    // Nothing on an empty list or a selection of several rows: the rules have disabled it.
    UpdateActions();
    if (edit->isEnabled() && edit->isVisible())
        edit->trigger();
}

void TKVXMainForm::GetSelectedValues(ui::DataGrid* Grid, QString& FieldA, QString& FieldB)
{
    forms::selectedValues(Grid, FieldA, FieldB);
}

ui::DataGrid* TKVXMainForm::GridOfList(const dataset::DataSet* list) const
{
    for (int tab = 0; tab < EventsTab; ++tab)
        if (list && ListQueryOfTab(tab) == list)
            return GridOfTab(tab);
    return nullptr;
}

void TKVXMainForm::ShowJournalOf(const dataset::DataSet* list)
{
    for (int tab = 0; tab < EventsTab; ++tab)
        if (list && ListQueryOfTab(tab) == list)
            SetActivePage(tab);
}

bool TKVXMainForm::CheckMyFirm()
{
    if (m_dataModule && data::IsMyFirmFilled(*m_dataModule->MyFirmQuery))
        return true;
    ui::MessageDlg(QStringLiteral("Для початку роботи з програмою заповніть\n\rдовідник \"Наша фірма\" та читайте Довідку !"),
                   ui::mtInformation, ui::mbOK);
    MyFirmAction->update();
    if (MyFirmAction->isEnabled() && MyFirmAction->isVisible())
        MyFirmAction->trigger();
    return false;
}

void TKVXMainForm::ShowAdvancedSearch(dataset::DataSet* DataSet)
{
    if (!m_dataModule)
        return;
    if (!m_search) {
        m_search = new TSearchAdvancedForm(*m_dataModule, *this, this);
        m_search->setWindowFlags(m_search->windowFlags() | Qt::WindowStaysOnTopHint);
    }
    m_search->setSearchDataSet(DataSet);
    if (m_search->isMinimized())
        m_search->showNormal();
    m_search->show();
    m_search->raise();
    m_search->activateWindow();
}
