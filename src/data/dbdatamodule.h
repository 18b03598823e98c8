#pragma once

#include "data/lastpositions.h"
#include "data/localdatasets.h"
#include "data/mainformaccess.h"
#include "data/modulesettings.h"
#include "data/updatequery.h"
#include "platform/db/attachment.h"
#include "platform/db/transaction.h"
#include "platform/dataset/memorydataset.h"

#include <QImage>
#include "data/workingcopytotals.h"

#include <QDate>
#include <QObject>
#include <vector>

class QComboBox;

namespace dataset {
class DataSet;
class QueryDataSet;
} // namespace dataset

namespace dataset {
class MemoryDataSet;
}

// The data module: the database connection, every list query, the working copy of the document
// being edited and the loaded settings. One instance, created after the main window.
class TDBDataModule : public QObject, public data::ModuleSettings {
    Q_OBJECT
public:
    explicit TDBDataModule(data::MainFormAccess& mainForm, QObject* parent = nullptr);
    ~TDBDataModule() override;

    data::MainFormAccess& MainForm() const { return m_mainForm; }

    // Connection and transactions.
    db::Attachment MainDatabase;
    db::Transaction MainTransaction;
    db::Transaction UpdateTransaction;

    // The list and detail queries, on MainTransaction.
    dataset::QueryDataSet* MyFirmQuery = nullptr;
    dataset::QueryDataSet* FirmQuery = nullptr;
    dataset::QueryDataSet* FirmBankQuery = nullptr;
    dataset::QueryDataSet* FirmHisQuery = nullptr;
    dataset::QueryDataSet* PDraftQuery = nullptr;
    dataset::QueryDataSet* BanksQuery = nullptr;
    dataset::QueryDataSet* ArcPDraftQuery = nullptr;
    dataset::QueryDataSet* PDraftTemplateQuery = nullptr;
    dataset::QueryDataSet* DogQuery = nullptr;
    dataset::QueryDataSet* SchetQuery = nullptr;
    dataset::QueryDataSet* RashodQuery = nullptr;
    dataset::QueryDataSet* NalogQuery = nullptr;
    dataset::QueryDataSet* VypiskaQuery = nullptr;
    dataset::QueryDataSet* NalogInQuery = nullptr;
    dataset::QueryDataSet* MailOutQuery = nullptr;
    dataset::QueryDataSet* TovarQuery = nullptr;
    dataset::QueryDataSet* FilesPrQuery = nullptr;
    dataset::QueryDataSet* FieldsQuery = nullptr;
    dataset::QueryDataSet* DogTQuery = nullptr;
    dataset::QueryDataSet* SchetTQuery = nullptr;
    dataset::QueryDataSet* RashodTQuery = nullptr;
    dataset::QueryDataSet* NalogTQuery = nullptr;
    dataset::QueryDataSet* ZULdef1_Query = nullptr;
    dataset::QueryDataSet* ZULdef2_Query = nullptr;
    dataset::QueryDataSet* DogZUL2_Query = nullptr;
    // The shared work query of print, reports and search, on MainTransaction.
    dataset::QueryDataSet* QueryPrintExport = nullptr;
    // The one write query, on UpdateTransaction.
    data::UpdateQuery MainUpdateQuery;

    // The queries by their names, in the order they are given their SQL.
    const std::vector<dataset::QueryDataSet*>& ListQueries() const { return m_listQueries; }
    // The eight document lists, filtered by the own firm and the start date.
    std::vector<dataset::QueryDataSet*> DocumentQueries() const;

    // Set when the database is opened and when the own firm changes.
    QString FirmGroups;
    QString TovarGroups;
    double DefaultVatPercent = 0;
    double DefaultAdTaxPercent = 0;
    QString DefaultVatRate;
    QString TemplateDir;
    QString DocumentDir;
    const bool ZulEnabled = true;

    // Start-up: settings, the schema upgrade on the server computer, the connection and the lists.
    // The program block runs it right after creating the module; whatever fails is reported and
    // the program goes on.
    void DataModuleCreate();
    bool OpenDatabase();
    void CloseDatabase();
    void InitParams();
    void UpgradeDatabase();
    // Re-sorts one of the module's queries; the document lists keep their own-firm and date filter.
    void SetQuerySQL(dataset::DataSet* query, bool active, const QString& orderBy);
    // The own-firm change: filters, rates, folders and the status bar follow the current own firm.
    void MyFirmQueryAfterScroll();
    void SelectOwnAccount(const QString& accountNo, QComboBox* combo);
    // "# ### ##0.00" for display, "#0.00" for editing, on every floating-point field.
    static void ApplyMoneyFormats(dataset::DataSet& dataSet);

    // Writes.
    void StartUpdate();
    void CommitUpdate();
    void ExecUpdateQuery(data::UpdateQuery& query);
    void ShowWriteDbError(const std::exception& error);
    void ShowUnknownWriteError(const std::exception& error);
    QString DistinctValues(const QString& table, const QString& column);
    int CountRows(const QString& table, const QString& column);

    // Loaded settings: the fields of data::ModuleSettings, the check mark of the grids, the
    // local files beside the settings, and the current record of every journal per own firm.
    QImage CheckBitmap;
    dataset::MemoryDataSet* const EventsClientDataSet = data::createEventsClientDataSet(this);
    dataset::MemoryDataSet* const DBFExportDataSet = data::createDBFExportDataSet(this);
    // Reads the settings and the local files again; a local file that cannot be read is
    // reported and loading goes on.
    void LoadSettings();
    // Writes the last-used values and saves the diary. Throws when the settings file or the
    // diary cannot be written.
    void SaveState();
    // --- Document totals, tax and numbers. The working copy of the document being edited: its
    // header row and its lines. The tax rates are the document's own, passed by the caller, never
    // those of the document computed or printed before.
    dataset::MemoryDataSet* _DocDataSet;
    dataset::MemoryDataSet* _DocTDataSet;
    // Recomputes the working copy's lines and header sums; returns the total (two decimals).
    types::Money RecalcDocLines(const data::DocTotalColumns& Columns, bool IsCorrection);
    // Parts of a gross amount in the general number text, rounded to Digits decimals.
    static QString NetFromTotal(types::Money Total, int Digits, const data::TaxRates& Rates);
    static QString VatFromTotal(types::Money Total, int Digits, const data::TaxRates& Rates);
    static QString AdTaxFromTotal(types::Money Total, int Digits, const data::TaxRates& Rates);
    static QString DocVatPercentText(const data::TaxRates& Rates);
    static QString DocAdTaxPercentText(const data::TaxRates& Rates);
    static QString FormatMoney(const QString& CurrencyCode, types::Money Value);
    static QString FormatDocNumber(const QString& Number, const QString& Template, QDate Date);
    // --- end of document totals, tax and numbers

    // The own-firm list (its key M_KEY_ID names the section) and the journals whose positions
    // are kept; given once the lists exist.
    void SetLastPositionLists(dataset::DataSet* myFirmQuery, const data::JournalLists& journals);
    void SaveLastPositions();
    void RestoreLastPositions();

private:
    dataset::QueryDataSet* createQuery(const char* name, db::Transaction& transaction);
    void setDetailParameter(dataset::QueryDataSet* detail, const char* param, dataset::QueryDataSet* master,
                            const char* keyField);
    void openListsAfterConnecting();

    data::MainFormAccess& m_mainForm;
    std::vector<dataset::QueryDataSet*> m_listQueries;

    // Loaded settings
    QString currentOwnFirmText() const;
    dataset::DataSet* m_positionsMyFirmQuery = nullptr;
    QList<data::JournalPosition> m_journalPositions;
};

extern TDBDataModule* DBDataModule;
