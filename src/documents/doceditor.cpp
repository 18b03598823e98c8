/*
 * Keeps one document in memory datasets while it is edited and answers what the form around it
 * needs to know: what is missing, what changed and what the totals are. CreateWorkingCopy comes
 * first, as it gives the datasets their fields; then a stored document is loaded and snapshotted,
 * or a new one gets its defaults. The header and the lines live in the data module, so editors on
 * the same module share them, while the templates and the application goods belong to the editor.
 * CalcTotals remembers its result, and the handling of a typed total builds on that memory.
 */
#include "documents/doceditor.h"

#include "data/dbdatamodule.h"
#include "documents/workingcopyrows.h"
#include "platform/dataset/fieldtext.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/dataset/scopedsuspension.h"

#include <QStringList>

namespace documents {

namespace {

using types::Money;

// The kind's fields by position, the first (the document's key) not required: a new document
// has none yet.
void copyDefinitions(dataset::MemoryDataSet& copy, const dataset::DataSet& source)
{
    // The dataset is shared by the kinds, so the fields of the kind edited before must go before
    // new ones are added.
    copy.close();
    copy.clearFieldDefs();
    for (int i = 0; i < source.fieldCount(); ++i) {
        dataset::FieldDef def = source.field(i).def();
        if (i == 0)
            def.required = false;
        // Fields are added in the source's order, which the loading depends on: rows are later
        // assigned by position, not by name.
        copy.addFieldDef(def);
    }
}

// The query's rows, read again, as the copy's rows by position.
void loadRows(dataset::MemoryDataSet& copy, dataset::QueryDataSet& query)
{
    query.close();
    query.open();
    // Keeps attached views from following the cursor through each appended row.
    const dataset::ScopedControlsDisabled quietViews(copy);
    copy.emptyDataSet();
    for (query.first(); !query.eof(); query.next()) {
        copy.append();
        assignRow(copy, rowValues(query, query.currentRow()));
        copy.post();
    }
    copy.first();
}

// Two decimals, a tie going to the even digit: 2.345 gives 2.34 and 2.355 gives 2.36.
Money cents(Money value) { return value.roundedHalfEven(2); }

const QString OneLineName = QStringLiteral("Товар ...");
const QString OneLineUnit = QStringLiteral("шт.");

} // namespace

QString oneLineGroup() { return QStringLiteral("АВТОМАТИЧНО"); }

DocEditor::DocEditor(TDBDataModule& module, const EditorKind& kind) : m_module(module), m_kind(kind) {}

DocEditor::~DocEditor() = default;

dataset::MemoryDataSet& DocEditor::Header() const { return *m_module._DocDataSet; }
dataset::MemoryDataSet& DocEditor::Lines() const { return *m_module._DocTDataSet; }
// The kind holds a pointer to a data module member; applied to this module, it gives the kind's
// own query.
dataset::QueryDataSet& DocEditor::Journal() const { return *(m_module.*m_kind.journalQuery); }

data::DocTotalColumns DocEditor::TotalColumns() const
{
    return data::DocTotalColumns::ofKind(m_kind.prefix(), m_kind.linePrefix());
}

void DocEditor::CreateWorkingCopy()
{
    dataset::QueryDataSet& journal = Journal();
    // Only the journal's fields are needed here, so a closed journal is prepared and not opened.
    if (!journal.isActive() && !journal.isPrepared())
        journal.prepare();
    copyDefinitions(Header(), journal);
    Header().createDataSet();

    if (m_kind.hasLines()) {
        dataset::QueryDataSet& lineQuery = *(m_module.*m_kind.lineQuery);
        // The line query is left open after this; the form's FormClose closes it.
        lineQuery.close();
        lineQuery.open();
        copyDefinitions(Lines(), lineQuery);
        // Set once the fields are defined and before the dataset is created, as with the
        // application goods below.
        data::setDocLineAggregates(Lines(), TotalColumns());
        Lines().createDataSet();
    }

    if (m_kind.hasApplicationLines()) {
        dataset::QueryDataSet& query = *(m_module.*m_kind.applicationLineQuery);
        query.close();
        query.open();
        // Each call makes a new dataset and frees the one before, so a pointer got earlier from
        // ApplicationLines() must not be kept across it.
        m_applicationLines = std::make_unique<dataset::MemoryDataSet>();
        m_applicationLines->setObjectName(QStringLiteral("ZUL2_CDS"));
        copyDefinitions(*m_applicationLines, query);
        m_applicationLines->setAggregate(QStringLiteral("TotalSum"), QString::fromLatin1(m_kind.applicationLinesTotal))
            .setDisplayFormat(QStringLiteral("#,##0.00"));
        m_applicationLines->createDataSet();
    }

    if (m_kind.hasTemplates()) {
        QStringList kinds;
        for (const char* kind : m_kind.templateKind.kinds())
            kinds << QString::fromUtf8(kind);
        openTemplates(kinds);
    }
}

// Makes one numbered parameter per kind: two kinds give (FLS.FILE_KIND=:FILE_KIND1) OR
// (FLS.FILE_KIND=:FILE_KIND2). The list must hold at least one kind, or the SQL would be left with
// an empty AND ().
void DocEditor::openTemplates(const QStringList& kinds)
{
    // The query object is made once and then reused, because the form's FilesPrDS keeps a pointer
    // to it while ListTemplatesOf changes the list.
    if (!m_templates)
        m_templates = std::make_unique<dataset::QueryDataSet>(m_module.MainDatabase, m_module.MainTransaction);
    m_templates->close();
    QStringList kindTests;
    for (int i = 1; i <= kinds.size(); ++i)
        kindTests << QStringLiteral("(FLS.FILE_KIND=:FILE_KIND%1)").arg(i);
    m_templates->setSql(QStringLiteral("SELECT FLS.* FROM files_pr FLS  WHERE (FLS.FILE_MY_COMP=:M_KEY_ID) "
                                       "AND (%1)  ORDER BY FILE_NAME")
                            .arg(kindTests.join(QStringLiteral(" OR "))));
    const dataset::DataSet& ownFirm = *m_module.MyFirmQuery;
    // Without an own firm the parameter is null, and a comparison with null matches no row in SQL,
    // so the list is empty.
    m_templates->setParam(QStringLiteral("M_KEY_ID"), ownFirm.isActive() && !ownFirm.isEmpty()
                                                          ? ownFirm.fieldByName(QStringLiteral("M_KEY_ID")).value()
                                                          : db::Value());
    for (int i = 1; i <= kinds.size(); ++i)
        m_templates->setParam(QStringLiteral("FILE_KIND%1").arg(i), kinds[i - 1]);
    m_templates->open();
}

void DocEditor::LoadWorkingCopy()
{
    dataset::QueryDataSet& journal = Journal();
    // The whole row is read from the journal's cursor, so the caller must have it on the document
    // to edit.
    const std::vector<db::Value> values = rowValues(journal, journal.currentRow());
    dataset::MemoryDataSet& header = Header();
    header.emptyDataSet();
    header.insert();
    assignRow(header, values);

    if (m_kind.hasLines())
        loadRows(Lines(), *(m_module.*m_kind.lineQuery));
    if (m_applicationLines)
        loadRows(*m_applicationLines, *(m_module.*m_kind.applicationLineQuery));
    // SaveDoc passes this time to the record save along with the key.
    LoadedChangeTime = header.fieldByName(m_kind.column("CHNG_DDATE")).value();
}

void DocEditor::TakeSnapshot()
{
    // Filled aside and moved in at the end, so an exception while reading leaves the former
    // snapshot whole.
    Snapshot snapshot;
    const dataset::MemoryDataSet& header = Header();
    snapshot.header = rowValues(header, header.currentRow());
    if (m_kind.hasLines())
        snapshot.lines = allRows(Lines());
    if (m_applicationLines)
        snapshot.applicationLines = allRows(*m_applicationLines);
    snapshot.ownAccount = OwnAccount;
    m_snapshot = std::move(snapshot);
}

// Compares two values as the text the field would show. Under PlainTexts the texts must match
// exactly. Otherwise outer spaces are ignored, and numbers whose texts differ are compared again
// at cents: 10.004 against 10 is no change, 10.006 against 10 is one, as it rounds to 10.01. A
// null against a number fails that second test, so an emptied amount whose text differs counts as
// changed.
bool DocEditor::sameValue(const dataset::DataSet& set, int field, const db::Value& a, const db::Value& b) const
{
    const dataset::FieldType type = set.field(field).dataType();
    QString textA = dataset::formatFieldValue(type, a);
    QString textB = dataset::formatFieldValue(type, b);
    if (m_kind.modified == ModifiedRule::PlainTexts)
        return textA == textB;
    if (textA.trimmed() == textB.trimmed())
        return true;
    // A difference below half a hundredth is no change.
    return dataset::isNumeric(type) && !a.isNull() && !b.isNull() &&
           cents(a.isInteger() ? Money::fromUnits(a.toInt64()) : a.toMoney()) ==
               cents(b.isInteger() ? Money::fromUnits(b.toInt64()) : b.toMoney());
}

bool DocEditor::IsModified() const
{
    // Without a snapshot there is nothing to compare with, so the document counts as changed and
    // closing asks.
    if (IsNew || !m_snapshot)
        return true;
    if (OwnAccount != m_snapshot->ownAccount)
        return true;
    const dataset::MemoryDataSet& header = Header();
    const std::vector<db::Value> now = rowValues(header, header.currentRow());
    // The snapshot must come from the same set of fields: at() throws if it has fewer.
    for (int i = 0; i < int(now.size()); ++i)
        if (!sameValue(header, i, now[size_t(i)], m_snapshot->header.at(size_t(i))))
            return true;
    if (m_kind.hasLines() && !sameRows(Lines(), m_snapshot->lines))
        return true;
    return m_applicationLines && !sameRows(*m_applicationLines, m_snapshot->applicationLines);
}

// Rows are matched by their place, so the same rows in another order count as a change. The count
// is tested first, which keeps the row index inside the snapshot.
bool DocEditor::sameRows(const dataset::MemoryDataSet& set, const std::vector<std::vector<db::Value>>& rows) const
{
    if (set.bufferedRowCount() != int(rows.size()))
        return false;
    for (int row = 0; row < set.bufferedRowCount(); ++row) {
        const std::vector<db::Value> values = rowValues(set, row);
        for (int i = 0; i < int(values.size()); ++i)
            if (!sameValue(set, i, values[size_t(i)], rows[size_t(row)].at(size_t(i))))
                return false;
    }
    return true;
}

void DocEditor::InitNewDefaults(const QString& number, QDate today)
{
    dataset::MemoryDataSet& header = Header();
    header.edit();
    header.fieldByName(m_kind.column("NUMBER")).setAsString(number);
    header.fieldByName(m_kind.column("DDATE")).setAsDate(today);
    if (m_kind.totals != TotalsMode::None) {
        header.fieldByName(m_kind.column("VAT_VAL")).setAsFloat(m_module.DefaultVatPercent);
        header.fieldByName(m_kind.column("NR_VAL")).setAsFloat(m_module.DefaultAdTaxPercent);
        // Looked up with findField, since a kind with totals may still lack this column.
        if (dataset::Field* rate = header.findField(m_kind.column("VAT_RATE")))
            rate->setAsString(m_module.DefaultVatRate);
    }
    // With no template or several the key is null and the field is left alone, so a copied
    // document keeps the template it came with.
    if (const db::Value only = OnlyTemplateKey(); !only.isNull())
        header.fieldByName(QLatin1String(m_kind.templateColumn)).setValue(only);
    ClearMasterLinks();
    for (const char* counter : m_kind.insertOnlyColumns)
        header.fieldByName(QLatin1String(counter)).setAsInteger(0);
}

// The pointers lead into the kind's own list, so they hold as long as the kind does; the form uses
// them to find both the control and the text.
std::vector<const RequiredField*> DocEditor::MissingFields() const
{
    std::vector<const RequiredField*> missing;
    const dataset::MemoryDataSet& header = Header();
    for (const RequiredField& required : m_kind.required) {
        const dataset::Field& field = header.fieldByName(QLatin1String(required.column));
        bool fails = false;
        // Null fails ZeroKey, ZeroAmount and NotPositive but passes NegativeAmount, which rejects
        // just a filled amount below 0. Blank trims first, so a text of spaces fails it and passes
        // Empty.
        switch (required.check) {
        case RequiredField::Check::Empty:
            fails = field.asString().isEmpty();
            break;
        case RequiredField::Check::ZeroKey:
            fails = field.isNull() || field.asInteger() == 0;
            break;
        case RequiredField::Check::ZeroAmount:
            fails = field.isNull() || field.asMoney().isZero();
            break;
        case RequiredField::Check::NotPositive:
            fails = field.isNull() || field.asMoney() <= types::Money();
            break;
        case RequiredField::Check::Blank:
            fails = field.asString().trimmed().isEmpty();
            break;
        case RequiredField::Check::NegativeAmount:
            fails = !field.isNull() && field.asMoney().isNegative();
            break;
        }
        if (fails)
            missing.push_back(&required);
    }
    return missing;
}

QString DocEditor::MissingText(const std::vector<const RequiredField*>& missing)
{
    QString text;
    for (const RequiredField* field : missing)
        text += QStringLiteral("\r\n") + QString::fromUtf8(field->text);
    return text;
}

bool DocEditor::TemplateMissing() const
{
    if (!m_templates)
        return false;
    const dataset::Field& chosen = Header().fieldByName(QLatin1String(m_kind.templateColumn));
    // With a single template or none there is nothing to choose between, so an empty choice
    // passes.
    return (chosen.isNull() || chosen.asInteger() == 0) && TDBDataModule::CountRecords(m_templates.get()) > 1;
}

db::Value DocEditor::OnlyTemplateKey() const
{
    if (!m_templates || TDBDataModule::CountRecords(m_templates.get()) != 1)
        return {};
    // The one row of the list is the current one, so no search is needed.
    return m_templates->fieldByName(QStringLiteral("FILE_KEY_ID")).value();
}

void DocEditor::ListTemplatesOf(const QString& fileKind)
{
    // A kind without templates has no list, and the call does nothing.
    if (m_templates)
        openTemplates({fileKind});
}

bool DocEditor::IsCorrection() const
{
    const dataset::MemoryDataSet& header = Header();
    // The column name is tested for being empty, not for a null pointer, so a kind must give at
    // least "". The tests before the last keep the field from being looked up for other kinds or
    // in a closed header.
    return m_kind.totals == TotalsMode::CorrectionLines && *m_kind.correctedKeyColumn && header.isActive() &&
           header.fieldByName(QLatin1String(m_kind.correctedKeyColumn)).asInteger() > 0;
}

Money DocEditor::CalcTotals()
{
    // This branch leaves m_lastTotal and m_lastRates untouched, so TypedTotalDiffers has no
    // meaning for such a kind; TotalDBEExit tests for it first.
    if (m_kind.totals == TotalsMode::FromGross)
        return data::recalcFromGross(Header(), TotalColumns());
    dataset::MemoryDataSet& lines = Lines();
    if (lines.isEditing())
        lines.post();
    const data::DocTotalColumns columns = TotalColumns();
    // Kept together with the total below, so that a total typed later is priced at the rates the
    // last calculation used.
    m_lastRates = data::docTaxRates(Header(), columns);
    const Money total = m_module.RecalcDocLines(columns, IsCorrection());
    m_lastTotal = total;
    return total;
}

bool DocEditor::TypedTotalDiffers() const
{
    const Money typed = cents(Header().fieldByName(m_kind.column("TOTAL")).asMoney());
    // Before the first calculation the typed total is compared with 0.
    return typed != m_lastTotal.value_or(Money());
}

DocEditor::OneLineGoods DocEditor::PrepareOneLineGoods()
{
    return {OneLineName, OneLineUnit, Money::fromUnits(1)};
}

void DocEditor::SetTotalAsOneLine(Money total)
{
    if (cents(total).isZero() || IsCorrection())
        return;
    const OneLineGoods goods = PrepareOneLineGoods();
    const Money quantity = goods.quantity.isZero() ? Money::fromUnits(1) : goods.quantity;
    // The header's rates are read just when no total has been calculated yet.
    const data::TaxRates rates = m_lastTotal ? m_lastRates : data::docTaxRates(Header(), TotalColumns());
    // Worked out before the lines are touched, so a failure here leaves them as they were.
    const Money price = data::oneLinePrice(total, rates, quantity);

    dataset::MemoryDataSet& lines = Lines();
    if (lines.isEditing())
        lines.post();
    // An only line is edited in place, but its quantity is replaced as well: with the default
    // goods, 5 units become 1 at the new price. No line or several give way to one new line, so
    // typing a total over three lines drops all three.
    if (lines.recordCount() == 1) {
        lines.first();
        lines.edit();
    } else {
        const dataset::ScopedControlsDisabled quietViews(lines);
        lines.emptyDataSet();
        lines.append();
        lines.fieldByName(m_kind.lineColumn("GRP")).setAsString(oneLineGroup());
        // A name longer than the line's is cut to its size.
        lines.fieldByName(m_kind.lineColumn("SNAME")).setAsString(goods.name);
        lines.fieldByName(m_kind.lineColumn("LNAME")).setAsString(goods.name);
        lines.fieldByName(m_kind.lineColumn("UNIT")).setAsString(goods.unit);
    }
    lines.fieldByName(m_kind.lineColumn("NUMBER")).setAsMoney(quantity);
    lines.fieldByName(m_kind.lineColumn("PRICE")).setAsMoney(price);
    lines.post();
    // Brings the header sums in line with the new row and renews m_lastTotal, against which the
    // next typed total is compared.
    CalcTotals();
}

int DocEditor::MasterKey(const MasterLink** link) const
{
    const dataset::MemoryDataSet& header = Header();
    // The kind's order decides when more than one link is filled: the first key above 0 wins.
    for (const MasterLink& master : m_kind.masters) {
        const int key = header.fieldByName(QLatin1String(master.linkColumn)).asInteger();
        if (key > 0) {
            if (link)
                *link = &master;
            return key;
        }
    }
    if (link)
        *link = nullptr;
    return 0;
}

QString DocEditor::MasterLabelText() const
{
    const MasterLink* master = nullptr;
    const int key = MasterKey(&master);
    if (key <= 0)
        return {};
    // Joins the master's prefix and a suffix: prefix "X" and "NUMBER" give "X_NUMBER".
    const auto column = [&](const char* suffix) { return QLatin1String(master->prefix) + u'_' + QLatin1String(suffix); };
    dataset::QueryDataSet query(m_module.MainDatabase, m_module.MainTransaction);
    // Table and column names cannot be SQL parameters, so they are put into the text from the
    // kind's table; the key is a parameter. The join drops a master whose firm is missing, and the
    // label is then empty.
    query.setSql(QStringLiteral("SELECT M.%1, M.%2, F.F_SNAME FROM %3 M, FIRM F WHERE (M.%4=:KEY) AND (M.%5=F.F_KEY_ID)")
                     .arg(column("NUMBER"), column("DDATE"), QLatin1String(master->table), column("KEY_ID"),
                          column("COMP_ID")));
    query.setParam(QStringLiteral("KEY"), key);
    query.open();
    if (query.isEmpty())
        return {};
    return QString::fromUtf8(master->labelWord) + query.fieldByName(column("NUMBER")).asString() +
           QStringLiteral(" від ") + query.fieldByName(column("DDATE")).asString() + QStringLiteral(", ") +
           query.fieldByName(QStringLiteral("F_SNAME")).asString();
}

void DocEditor::ClearMasterLinks()
{
    dataset::MemoryDataSet& header = Header();
    header.edit();
    // Empties the links of every master kind, so a copied document does not inherit the master of
    // its source.
    for (const MasterLink& master : m_kind.masters)
        header.fieldByName(QLatin1String(master.linkColumn)).clear();
}

} // namespace documents

namespace documents {

void DocEditor::UnlinkMaster()
{
    dataset::MemoryDataSet& header = Header();
    header.edit();
    // MasterKey takes 0 as no master, so the own account is free again. In a loaded document the 0
    // differs from the key in the snapshot, and IsModified reports the change.
    for (const MasterLink& master : m_kind.masters)
        header.fieldByName(QLatin1String(master.linkColumn)).setAsInteger(0);
}

} // namespace documents
