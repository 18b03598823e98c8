#pragma once

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TDBDataModule;

namespace db {
class Value;
}
namespace dataset {
class DataSet;
class QueryDataSet;
} // namespace dataset
namespace forms {
class Host;
}
namespace ui {
class DataGrid;
}

namespace refbooks {
struct SearchKind;
}

// "Розширений пошук": rows of one of the ten lists found by a text in up to four of its columns,
// within a period, an amount range and the user's own rows, shown in the window's own results;
// a pick makes the chosen row current in the list. Beside the main window it stays open after a
// pick; run modally (a firm or goods choice) a pick ends it with OK.
class TSearchAdvancedForm : public QDialog {
    Q_OBJECT
public:
    TSearchAdvancedForm(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);
    ~TSearchAdvancedForm() override;

    // The list searched; set before every showing: the window takes its kind and settings.
    void setSearchDataSet(dataset::DataSet* list);
    dataset::DataSet* SearchDataSet() const { return m_list; }

    void LoadSearchSettings();
    void SaveSearchSettings();
    // btnSearch: the typed text searched; false when the search failed (its error was told).
    bool RunSearch();
    // The current result made current in the searched list; false when it is not there.
    bool LocateFoundRecord();
    // The list on the key, its after-scroll handler run once; false (and the message) when missing.
    static bool LocateInSource(dataset::DataSet& list, const db::Value& key, const QString& keyColumn);

    QComboBox* cbSearchText;
    QComboBox* cbFieldsList[4];
    QPushButton* btnSearch;
    ui::DataGrid* ResultsDBGrid;
    QGroupBox* PeriodGB;
    QLineEdit* EditDate1;
    QLineEdit* EditDate2;
    QComboBox* SelectPeriodCB;
    QCheckBox* AllUsersCB;
    QGroupBox* SumsGB;
    QCheckBox* SumCB;
    QLineEdit* Sum1Edit;
    QLineEdit* Sum2Edit;
    dataset::QueryDataSet* Results;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SelectPeriodCBChange();
    void SearchTextEdited(const QString& text);
    void pick();
    QString settingsSection() const;

    TDBDataModule& m_module;
    forms::Host& m_host;
    dataset::DataSet* m_list = nullptr;
    const refbooks::SearchKind* m_kind = nullptr;
    bool m_settingPeriod = false;
};

namespace refbooks {

// A modal search of its own over the list (the kept window beside the main window is left as it
// is); true when a row was picked, which the list then stands on.
bool pickWithAdvancedSearch(TDBDataModule& module, forms::Host& host, dataset::DataSet* list, QWidget* parent);

} // namespace refbooks
