/*
 * Creates the program's list queries over one database and ties them together with callbacks. The
 * constructor fills the query members from the shared definitions, then gives detail queries a
 * handler that copies the master's key just before opening, and gives others handlers that set
 * formats once their fields exist. Later lookups by name go through the same definitions. The
 * document functions at the end keep no rules of their own: they pass their arguments, and in one
 * case the module's two in-memory data sets, on to the data functions.
 */
#include "data/dbdatamodule.h"

#include "data/dockinds.h"
#include "data/listqueries.h"
#include "platform/dataset/querydataset.h"
#include "data/docnumberformat.h"
#include "data/doctotaltexts.h"
#include "platform/dataset/memorydataset.h"

#include <stdexcept>

namespace {

// The lists whose floating-point fields show money.
const char* const MoneyFormatted[] = {"PDraftQuery", "PDraftTemplateQuery", "ArcPDraftQuery", "DogQuery", "SchetQuery",
                                      "RashodQuery", "NalogQuery", "VypiskaQuery", "NalogInQuery", "MailOutQuery",
                                      "DogTQuery", "SchetTQuery", "RashodTQuery", "NalogTQuery", "TovarQuery"};

const QString PlusSign = QStringLiteral("\"+\";\"\";\"\"");

// Compares object names, which createQuery takes from the query definition; a query renamed there
// but not in the list above loses its money format without any error.
bool isMoneyFormatted(const QString& name)
{
    for (const char* m : MoneyFormatted)
        if (name == QLatin1String(m))
            return true;
    return false;
}

// A field the data set lacks is passed over in silence, here and in plusSign, so a handler can
// name a column without checking for it first.
void centre(dataset::DataSet& dataSet, const char* field)
{
    if (auto* f = dataSet.findField(QString::fromLatin1(field)))
        f->setAlignment(Qt::AlignCenter);
}

void plusSign(dataset::DataSet& dataSet, const char* field)
{
    if (auto* f = dataSet.findField(QString::fromLatin1(field)))
        f->setDisplayFormat(PlusSign);
}

} // namespace

// C++ constructs the members in the order the class declares them, not in the order listed here;
// this matters because the transactions take MainDatabase and MainUpdateQuery takes
// UpdateTransaction.
TDBDataModule::TDBDataModule(data::MainFormAccess& mainForm, QObject* parent)
    : QObject(parent),
      MainTransaction(MainDatabase, db::TransactionOptions::reading()),
      UpdateTransaction(MainDatabase, db::TransactionOptions::writing()),
      MainUpdateQuery(MainDatabase, UpdateTransaction),
      m_mainForm(mainForm)
{
    _DocDataSet = new dataset::MemoryDataSet(this);
    _DocDataSet->setObjectName(QStringLiteral("_DocDataSet"));
    _DocDataSet->setAfterOpen([](dataset::DataSet& d) { ApplyMoneyFormats(d); });
    _DocTDataSet = new dataset::MemoryDataSet(this);
    _DocTDataSet->setObjectName(QStringLiteral("_DocTDataSet"));
    setObjectName(QStringLiteral("DBDataModule"));

    for (const data::ListQueryDef& def : data::listQueryDefs()) {
        // The definition holds a pointer to a data member, so one loop fills the query members
        // that the rest of the constructor relies on. Nothing that uses them may move above it.
        this->*def.member = createQuery(def.name, MainTransaction);
        m_listQueries.push_back(this->*def.member);
    }
    // Not added to m_listQueries, so the loop over that list below leaves it alone.
    QueryPrintExport = createQuery("QueryPrintExport", MainTransaction);

    setDetailParameter(FirmBankQuery, "F_KEY_ID", FirmQuery, "F_KEY_ID");
    setDetailParameter(FirmHisQuery, "F_KEY_ID", FirmQuery, "F_KEY_ID");
    // A document's lines follow the current document of its journal.
    for (const data::DocKindInfo& kind : data::docKinds()) {
        // A kind may lack either set of lines, which exists() filters out. The key column's name
        // serves twice, as the parameter of the lines query and as the field read from the
        // journal.
        for (const data::DocLinesInfo* lines : {&kind.lines, &kind.applicationLines})
            if (lines->exists())
                setDetailParameter(listQuery(lines->query), kind.keyColumn, listQuery(kind.journalQuery),
                                   kind.keyColumn);
    }
    setDetailParameter(ZULdef2_Query, "ZULD1_KEY_ID", ZULdef1_Query, "ZULD1_KEY_ID");
    // The application-template lines follow the current template.
    ZULdef1_Query->setAfterScroll([this](dataset::DataSet&) {
        // The key is read only when the detail query opens, so an open one has to be reopened to
        // follow the template. A closed one is left closed and takes the current key at its next
        // opening.
        if (ZULdef2_Query->isActive())
            ZULdef2_Query->reopen();
    });

    for (dataset::QueryDataSet* query : m_listQueries) {
        if (isMoneyFormatted(query->objectName()))
            query->setAfterOpen([](dataset::DataSet& d) { ApplyMoneyFormats(d); });
    }
    // This query and the next two are also in MoneyFormatted, but their handlers do more than the
    // common one, so each calls ApplyMoneyFormats itself.
    DogQuery->setAfterOpen([](dataset::DataSet& d) {
        ApplyMoneyFormats(d);
        centre(d, "D_STATUS");
        plusSign(d, "D_PAID1");
        plusSign(d, "D_PAID2");
    });
    SchetQuery->setAfterOpen([](dataset::DataSet& d) {
        ApplyMoneyFormats(d);
        plusSign(d, "S_PAID");
    });
    RashodQuery->setAfterOpen([](dataset::DataSet& d) {
        ApplyMoneyFormats(d);
        centre(d, "R_STATUS");
    });
    FilesPrQuery->setAfterOpen([](dataset::DataSet& d) { d.fetchAll(); });
    MyFirmQuery->setAfterScroll([this](dataset::DataSet&) { MyFirmQueryAfterScroll(); });
    SetLastPositionLists(MyFirmQuery, data::JournalLists{FirmQuery, PDraftQuery, DogQuery, SchetQuery, RashodQuery,
                                                         NalogQuery, VypiskaQuery, NalogInQuery, MailOutQuery});
}

TDBDataModule::~TDBDataModule()
{
    // The last-used values are written while the main window and its settings still exist. A
    // start that did not open the database has none of its own: those of the last run that
    // opened it stay.
    try {
        // Saving comes before CloseDatabase because what is saved depends on the database still
        // being attached. The exception is caught since one that left a destructor would end the
        // program.
        SaveState(MainDatabase.isAttached() ? SavedState::LastValuesAndDiary : SavedState::DiaryOnly);
    } catch (const std::exception&) {
        // Nothing can be shown any more at this point of the shutdown.
    }
    CloseDatabase();
}

dataset::QueryDataSet* TDBDataModule::createQuery(const char* name, db::Transaction& transaction)
{
    // The module is passed as the parent and Qt parents delete their children, so callers use the
    // returned pointer without owning it.
    auto* query = new dataset::QueryDataSet(MainDatabase, transaction, this);
    query->setObjectName(QString::fromLatin1(name));
    return query;
}

// The handler keeps the bare pointers and runs at each later opening, so param and keyField have
// to be string literals or live as long, and the master must still exist whenever the detail is
// opened.
void TDBDataModule::setDetailParameter(dataset::QueryDataSet* detail, const char* param, dataset::QueryDataSet* master,
                                       const char* keyField)
{
    detail->setBeforeOpen([detail, param, master, keyField](dataset::DataSet&) {
        db::Value key;
        // With the master closed or empty the key stays a default db::Value. It is still assigned,
        // so the detail does not open with the key left from an earlier row.
        if (master->isActive() && !master->isEmpty())
            key = master->fieldByName(QString::fromLatin1(keyField)).value();
        detail->setParam(QString::fromLatin1(param), key);
    });
}

// An unknown name throws instead of giving null, so a misspelt query name in a document kind shows
// up while the constructor connects the lines.
dataset::QueryDataSet* TDBDataModule::listQuery(const char* name) const
{
    const data::ListQueryDef* def = data::findListQueryDef(QString::fromLatin1(name));
    if (!def)
        throw std::invalid_argument("listQuery: no list query of that name");
    return this->*def->member;
}

// The result has one query for each document kind, in the order of data::docKinds().
std::vector<dataset::QueryDataSet*> TDBDataModule::DocumentQueries() const
{
    std::vector<dataset::QueryDataSet*> lists;
    for (const data::DocKindInfo& kind : data::docKinds())
        lists.push_back(data::journalQuery(*this, kind.kind));
    return lists;
}

// Works on the fields present at the time of the call, which is why it is run from after-open
// handlers. Fields that are not floating-point keep their formats; the display format has spaces
// between digit groups and the edit format has none.
void TDBDataModule::ApplyMoneyFormats(dataset::DataSet& dataSet)
{
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        dataset::Field& field = dataSet.field(i);
        if (field.isFloat()) {
            field.setDisplayFormat(QStringLiteral("# ### ##0.00"));
            field.setEditFormat(QStringLiteral("#0.00"));
        }
    }
}

// --- Document totals, tax and numbers

types::Money TDBDataModule::RecalcDocLines(const data::DocTotalColumns& Columns, bool IsCorrection)
{
    // Works on the module's own _DocDataSet and _DocTDataSet, so the document and its lines must
    // be in them before the call.
    return data::recalcWorkingCopy(*_DocDataSet, *_DocTDataSet, Columns,
                                   IsCorrection ? data::DocLineMode::Correction : data::DocLineMode::Ordinary);
}

QString TDBDataModule::NetFromTotal(types::Money Total, int Digits, const data::TaxRates& Rates)
{
    // The net, VAT and AdTax texts come from one helper and differ only in the part asked for; to
    // belong together they need the same total, digits and rates.
    return data::totalPartText(Total, Digits, Rates, data::TotalPart::Net);
}

QString TDBDataModule::VatFromTotal(types::Money Total, int Digits, const data::TaxRates& Rates)
{
    return data::totalPartText(Total, Digits, Rates, data::TotalPart::Vat);
}

QString TDBDataModule::AdTaxFromTotal(types::Money Total, int Digits, const data::TaxRates& Rates)
{
    return data::totalPartText(Total, Digits, Rates, data::TotalPart::AdTax);
}

QString TDBDataModule::DocVatPercentText(const data::TaxRates& Rates)
{
    return data::percentText(Rates.vatPercent);
}

QString TDBDataModule::DocAdTaxPercentText(const data::TaxRates& Rates)
{
    return data::percentText(Rates.adTaxPercent);
}

QString TDBDataModule::FormatMoney(const QString& CurrencyCode, types::Money Value)
{
    return data::formatMoney(CurrencyCode, Value);
}

QString TDBDataModule::FormatDocNumber(const QString& Number, const QString& Template, QDate Date)
{
    return data::formatDocNumber(Number, Template, Date);
}
