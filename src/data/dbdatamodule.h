#pragma once

#include "data/dockinds.h"
#include "data/lastpositions.h"
#include "data/templatefunctions.h"
#include "data/localdatasets.h"
#include "data/keylist.h"
#include "data/mainformaccess.h"
#include "data/modulesettings.h"
#include "data/updatequery.h"
#include "data/updatescope.h"
#include "platform/db/attachment.h"
#include "platform/db/backgroundattach.h"
#include "platform/db/transaction.h"
#include "platform/dataset/memorydataset.h"

#include <QImage>
#include "data/workingcopytotals.h"
#include "platform/os/clock.h"

#include <QDate>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QLineEdit;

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

    // The groups the firm and goods cards offer ("\r\n" between them): read from the tables when
    // a card first asks after the database opened, then kept.
    const QString& FirmGroups();
    const QString& TovarGroups();
    // Set when the database is opened and when the own firm changes.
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
    // The connection's attach started on a thread of its own as soon as the main window knows
    // the connection, to run while the window is built; none where start-up upgrades the schema
    // first or no database is named. The module given it takes it over where its start-up
    // attaches (an attach error is reported there as ever).
    static std::unique_ptr<db::BackgroundAttach> StartEarlyAttach(const data::MainFormAccess& mainForm);
    void AdoptEarlyAttach(std::unique_ptr<db::BackgroundAttach> attach);
    bool OpenDatabase();
    void CloseDatabase();
    void InitParams();
    // The tab the window showed last, as the settings keep it; start-up opens on it.
    int RememberedActivePage() const;
    void UpgradeDatabase();
    // Re-sorts one of the module's queries; the document lists keep their own-firm and date filter.
    void SetQuerySQL(dataset::DataSet* query, bool active, const QString& orderBy);
    // The own-firm change: filters, rates, folders and the status bar follow the current own firm.
    void MyFirmQueryAfterScroll();
    void SelectOwnAccount(const QString& accountNo, QComboBox* combo);
    // The shared date and folder pickers; the calendar starts from and returns CalendarDate.
    QDate CalendarDate = os::today();
    void PickDate(QLineEdit* Edit);
    static void SelectFolder(const QString& Caption, const QString& InitialFolder, QString& Folder);
    // "# ### ##0.00" for display, "#0.00" for editing, on every floating-point field.
    static void ApplyMoneyFormats(dataset::DataSet& dataSet);

    // --- Writes, dependent-document lists and dataset routines.
    // Every write goes through MainUpdateQuery in UpdateTransaction, which is idle between writes.
    // A write that fails is rolled back, shown ("Помилка запису до бази даних. \r\n" or
    // "Невідома помилка. \r\n" with the error's message) and rethrown marked as reported, so the
    // caller's following steps do not run and the error handler shows nothing more. A write of one
    // statement that another workstation's change overtook runs again in a fresh transaction
    // (db::retryOnConflict) before anything is shown.
    void ExecUpdateQuery(data::UpdateQuery& query);
    // The statement head + keys + tail for every chunk of the keys (an UPDATE or DELETE over a
    // grid's selection), all in one write transaction; params are bound to each. No keys, no write.
    // Failures are reported as by ExecUpdateQuery.
    void ExecUpdateForKeys(const QString& head, const data::KeyList& keys, const QString& tail = QStringLiteral(")"),
                           const std::vector<std::pair<QString, db::Value>>& params = {});
    // Several statements over the same keys (a delete with its dependent rows), every chunk of
    // each in the order given, all in one write transaction.
    void ExecUpdateForKeys(const std::vector<data::KeyStatement>& statements, const data::KeyList& keys,
                           const std::vector<std::pair<QString, db::Value>>& params = {});
    // A save of several statements on MainUpdateQuery: committed once when they all ran, rolled back
    // when any throws (data::UpdateScope). Errors go on to the caller, who reports them; a
    // concurrency conflict too, once: a save with the caller's code between its statements is
    // never repeated behind the caller's back.
    template <class Statements>
    void RunUpdate(Statements&& statements)
    {
        data::UpdateScope write(*this);
        std::forward<Statements>(statements)();
        write.commit();
    }
    // Roll the write transaction back and show the message.
    void ShowWriteDbError(const std::exception& error);
    void ShowUnknownWriteError(const std::exception& error);
    // Either of the two by the error's kind; nothing for an error already shown.
    void ShowWriteError(const std::exception& error);

    // Reads on the read transaction with statements of their own; MainUpdateQuery and what a
    // caller has set on it stay untouched. Table and column are the program's own names, never
    // text a user typed. Errors (a missing table or column) go on to the caller.
    QString DistinctValues(const QString& table, const QString& column);
    int CountRows(const QString& table, const QString& column);

    // The documents that depend on firms, contracts, invoices or firm bank accounts, shown before
    // they are deleted. Each line, after a CR LF, is the kind ("Рахунок: " and a tab; none for the
    // payment orders of an account), "№ " number, "Дата: " date and "Сума: " total, tab-separated.
    // Count counts the lines; Text is extended, put whole on the clipboard, then cleared when longer
    // than 200 characters and preceded by the clipboard note. True when any document was found.
    // A database error is shown and ends the listing with what was found so far.
    bool ListFirmDocuments(const data::KeyList& KeyList, int& Count, QString& Text);
    bool ListContractDocuments(const data::KeyList& KeyList, int& Count, QString& Text);
    bool ListInvoiceDocuments(const data::KeyList& KeyList, int& Count, QString& Text);
    // Without payment orders nothing changes: not Count, not Text, not the clipboard.
    bool ListAccountPayments(const data::KeyList& KeyList, int& Count, QString& Text);

    // Reopens the dataset on KeyField = KeyValue (the current record's value when KeyValue is 0;
    // the first record when the key is gone) with its after-scroll handler held back, then runs
    // the handler once.
    void ReopenAndLocate(const QString& KeyField, int KeyValue, dataset::DataSet* DataSet);
    // Closes the dataset, opens it again when Active, then runs the after-scroll handler once.
    void ReopenDataSet(bool Active, dataset::DataSet* DataSet);
    // Every record of an open dataset (0 for a closed one); the current record stays.
    static int CountRecords(dataset::DataSet* DataSet);
    enum class BankLookup {
        NoMfo,   // nothing to look for: the bank list did not move
        Found,   // the bank list stands on the bank
        NotFound // the bank list did not move
    };
    BankLookup LocateBankByMFO(const QString& MFO);
    // The amount typed in the edit as text with two decimals ("0,00" for an empty edit, "0" and
    // "0,"). A text that is no number gives false, leaves Text alone and puts the focus on the edit.
    [[nodiscard]] static bool NormalizeSumText(QLineEdit* Edit, QString& Text);
    // The first day of a report period as a short date: 0 today, 1 yesterday, 2 Monday of this
    // week, 3 the first of this month, 4 1 January of this year, 5 1 January 1990; another kind
    // leaves Text alone.
    static void PeriodStartDate(int Kind, QString& Text, QDate Today = os::today());
    // --- end of writes, dependent-document lists and dataset routines

    // Loaded settings: the fields of data::ModuleSettings, the check mark of the grids, the
    // local files beside the settings, and the current record of every journal per own firm.
    QImage CheckBitmap;
    dataset::MemoryDataSet* const EventsClientDataSet = data::createEventsClientDataSet(this);
    dataset::MemoryDataSet* const DBFExportDataSet = data::createDBFExportDataSet(this);
    // Reads the settings and the local files again; a local file that cannot be read is
    // reported and loading goes on.
    void LoadSettings();
    // Writes the last-used values and saves the diary, or the diary alone. Throws when the
    // settings file or the diary cannot be written.
    enum class SavedState { LastValuesAndDiary, DiaryOnly };
    void SaveState(SavedState what = SavedState::LastValuesAndDiary);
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

    // --- Printing through templates (fieldaliases, templatefunctions, printquery).
    // The in-memory copy of FIELDS, on FLD_OBJ_FLD: the aliases templates use.
    dataset::MemoryDataSet* const FieldsIBClientDataSet = new dataset::MemoryDataSet(this);
    void LoadFieldAliases();
    // Every row of FIELDS anew, from the dictionary or the copy, in one write transaction; false
    // (after the one message) when it failed and FIELDS kept its rows.
    bool RewriteFieldsTable(bool FromDictionary);
    static QString FieldAliasOf(const QString& FieldName, const QString& Alias);
    // Opens QueryPrintExport on the document; returns its number of lines.
    int OpenPrintQuery(data::DocKind Kind, int Key, int& FirstLineEntry, int& LastLineEntry, QString& Currency,
                       QString& Account);
    // What the template functions read of the print query and the current own firm.
    data::TemplateFunctionContext TemplateFunctionContextFor(const QString& Currency, const QString& Account,
                                                             const data::TaxRates& Rates,
                                                             const QString& VatRate) const;
    static QString CallTemplateFunction(QStringList* Log, const QString& Argument, const QString& FunctionName,
                                        const data::TemplateFunctionContext& Context);
    // Text as a value of the field's type; null without such a field, 0 or today for a text that
    // is no number or date.
    static db::Value TextToFieldVariant(dataset::DataSet* DataSet, const QString& FieldName, const QString& Text,
                                        int MaxLength);
    // --- end of printing through templates

    // The own-firm list (its key M_KEY_ID names the section) and the journals whose positions
    // are kept; given once the lists exist.
    void SetLastPositionLists(dataset::DataSet* myFirmQuery, const data::JournalLists& journals);
    void SaveLastPositions();
    void RestoreLastPositions();

private:
    friend class data::UpdateScope;
    // Commits a transaction still running (none can: every write ends in a commit or a rollback),
    // then starts it. Only UpdateScope starts and commits writes.
    void StartUpdate();
    void CommitUpdate();
    void rollbackUpdate() noexcept;
    void requireNoOpenUpdate() const;
    void reportWriteFailures(const std::function<void()>& write);

    dataset::QueryDataSet* createQuery(const char* name, db::Transaction& transaction);
    // The list query of that name in the list-query table.
    dataset::QueryDataSet* listQuery(const char* name) const;
    void setDetailParameter(dataset::QueryDataSet* detail, const char* param, dataset::QueryDataSet* master,
                            const char* keyField);
    void openListsAfterConnecting();
    void attachMainDatabase();

    data::MainFormAccess& m_mainForm;
    std::vector<dataset::QueryDataSet*> m_listQueries;
    // The start-up's schema check read the version on the main attachment and left it open for
    // the opening.
    bool m_attachedForOpening = false;
    std::unique_ptr<db::BackgroundAttach> m_earlyAttach;
    std::optional<QString> m_firmGroups;
    std::optional<QString> m_tovarGroups;

    // Loaded settings
    QString currentOwnFirmText() const;
    dataset::DataSet* m_positionsMyFirmQuery = nullptr;
    QList<data::JournalPosition> m_journalPositions;
    bool m_diaryLoaded = false;
    bool m_updateOpen = false;
};
