/*
 * Lets tests open windows that expect a forms::Host without the real main window. What the windows
 * ask for comes from public fields that a test can set beforehand, and what they request, such as
 * a journal or a search, is only noted in fields for the test to check.
 */
#pragma once

#include "forms/host.h"
#include "forms/selectedvalues.h"

#include <QList>
#include <map>
#include <utility>

namespace testsupport {

// The main window as the windows it opens see it. Numbers are drawn from counters of its own,
// one per kind (and per master and derived kind), starting at 1.
class FakeHost : public forms::Host {
public:
    QString UserName() const override { return userName; }
    QString GetAppDir() const override { return appDir; }
    void GetSelectedValues(ui::DataGrid* Grid, QString& FieldA, QString& FieldB) override
    {
        // The one answer that is not canned: it is worked out from the grid by
        // forms::selectedValues().
        forms::selectedValues(Grid, FieldA, FieldB);
    }
    ui::DataGrid* GridOfList(const dataset::DataSet* list) const override
    {
        // A list the test did not register in grids gives a null grid and adds no entry to the
        // map.
        const auto grid = grids.find(list);
        return grid == grids.end() ? nullptr : grid->second;
    }
    void ShowJournalOf(const dataset::DataSet* list) override { shownJournals << list; }
    bool CheckMyFirm() override
    {
        // Counted before the answer, so refused checks are included.
        ++myFirmChecks;
        return myFirmFilled;
    }
    QStatusBar* HintStatusBar() const override { return hintStatusBar; }
    void SetHintStatusBar(QStatusBar* bar) override { hintStatusBar = bar; }
    void ShowAdvancedSearch(dataset::DataSet* DataSet) override { searched << DataSet; }
    // A kind not seen before starts from 0 and is raised first, so the numbers run "1", "2", "3".
    QString NextOwnFirmNumber(data::NumberedKind kind) override { return QString::number(++numbers[kind]); }
    int NextMasterIndex(data::MasterKind master, data::NumberedKind derived) override
    {
        // Returns the value before raising it, so each pair of master and derived kind starts at
        // 0, unlike the numbers above.
        return masterIndexes[{master, derived}]++;
    }

    QString userName = QStringLiteral("tester");
    QString appDir = QStringLiteral("/opt/kvx/");
    QStatusBar* hintStatusBar = nullptr;
    // The grids are only pointed to; the test keeps them alive.
    std::map<const dataset::DataSet*, ui::DataGrid*> grids;
    bool myFirmFilled = true;
    int myFirmChecks = 0;
    QList<dataset::DataSet*> searched;
    QList<const dataset::DataSet*> shownJournals;
    std::map<data::NumberedKind, int> numbers;
    std::map<std::pair<data::MasterKind, data::NumberedKind>, int> masterIndexes;
};

} // namespace testsupport
