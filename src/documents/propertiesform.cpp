/*
 * Shows a journal's current document in a small dialog and writes back its active flag and own
 * firm. FormShow() copies the key, flag and firm from the journal row; the lookup then edits a
 * one-row memory dataset, not the journal itself. save() runs SaveProperties(), which updates the
 * table by the remembered key and reopens the journal. FormShow() has to run before the dialog is
 * shown, because the constructor only builds the controls and opens the list of own firms.
 */
#include "documents/propertiesform.h"

#include "data/dbdatamodule.h"
#include "data/dockinds.h"
#include "data/listqueries.h"
#include "documents/documentcommands.h"
#include "forms/commandbinding.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/hint.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/reportederror.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The one field of ClientDataSet1. The lookup is bound to it by this name, and FormShow() and
// SaveProperties() use it to pass the own firm's key in and out.
const QString ValueField = QStringLiteral("KKEY");

// How the dialog names a document of each kind: a text and the column that follows it.
struct Description {
    data::DocKind kind;
    const char* text;
    const char* column;
};

// The table is static, so the returned reference stays valid after the call. A kind without a row
// throws std::logic_error, which makes this the list of kinds the dialog accepts.
const Description& descriptionOf(data::DocKind kind)
{
    using K = data::DocKind;
    static const Description descriptions[] = {
        {K::PDraft, "Платіжне доручення №", "P_NUMBER"},  {K::Dog, "Договір №", "D_NUMBER"},
        {K::Nalog, "Податкова накладна №", "N_NUMBER"},   {K::NalogIn, "Вхідна накладна №", "NIN_NUMBER"},
        {K::Rashod, "Видаткова накладна №", "R_NUMBER"}, {K::Schet, "Рахунок №", "S_NUMBER"},
        {K::MailOut, "Пошта для: ", "ML_COMP_NAME"},
    };
    for (const Description& description : descriptions)
        if (description.kind == kind)
            return description;
    throw std::logic_error("no properties for this document kind");
}

} // namespace

TPropertiesForm::TPropertiesForm(TDBDataModule& module, forms::Host& host, data::DocKind kind, QWidget* parent)
    : RecordDialog(module, host, QStringLiteral("PropertiesForm"), parent),
      MyFirmIBQuery(std::make_unique<dataset::QueryDataSet>(module.MainDatabase, module.MainTransaction)),
      ClientDataSet1(std::make_unique<dataset::MemoryDataSet>()), m_kind(kind),
      m_ownFirms(new dataset::DataSource(this)), m_value(new dataset::DataSource(this))
{
    descriptionOf(kind); // a kind without properties is a slip of the program
    setWindowTitle(QStringLiteral("Властивості документу"));

    MyFirmIBQuery->setSql(QStringLiteral("SELECT * FROM MY_FIRM"));
    MyFirmIBQuery->open();
    MyFirmIBQuery->fetchAll();
    // The field has to be defined before createDataSet(). The dataset starts without a row;
    // FormShow() adds it.
    ClientDataSet1->addFieldDef(ValueField, dataset::FieldType::Integer);
    ClientDataSet1->createDataSet();
    m_ownFirms->setDataSet(MyFirmIBQuery.get());
    m_value->setDataSet(ClientDataSet1.get());

    auto* root = new QVBoxLayout(this);
    DocumentLabel = new QLabel;
    DocumentLabel->setObjectName(QStringLiteral("DocumentLabel"));
    QFont bold = DocumentLabel->font();
    bold.setBold(true);
    DocumentLabel->setFont(bold);
    root->addWidget(DocumentLabel);
    ActiveCB = new QCheckBox(QStringLiteral("Активний"));
    ActiveCB->setObjectName(QStringLiteral("ActiveCB"));
    ui::setHint(ActiveCB, QStringLiteral("Тільки активні документи відображаються у звітах"));
    root->addWidget(ActiveCB);
    auto* ownFirm = new QFormLayout;
    MyFirmDBLookupComboBox = new ui::DBLookupComboBox;
    MyFirmDBLookupComboBox->setObjectName(QStringLiteral("MyFirmDBLookupComboBox"));
    // The lookup works on two datasets: it offers the rows of MY_FIRM by M_SNAME, and the M_KEY_ID
    // of the chosen row becomes the value of KKEY in the memory dataset.
    MyFirmDBLookupComboBox->setDataSource(m_value);
    MyFirmDBLookupComboBox->setDataField(ValueField);
    MyFirmDBLookupComboBox->setListSource(m_ownFirms);
    MyFirmDBLookupComboBox->setKeyField(QStringLiteral("M_KEY_ID"));
    MyFirmDBLookupComboBox->setListField(QStringLiteral("M_SNAME"));
    MyFirmDBLookupComboBox->setMinimumWidth(240);
    ownFirm->addRow(QStringLiteral("Наша фірма"), MyFirmDBLookupComboBox);
    root->addLayout(ownFirm);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    SaveBtn = new QPushButton(QStringLiteral("Записати"));
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    ui::setHint(SaveBtn, QStringLiteral("Записати зміни до бази даних"));
    CancelBtn = new QPushButton(QStringLiteral("Відмінити"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    ui::setHint(CancelBtn, QStringLiteral("Закрити вікно без змін"));
    HelpBtn = new QPushButton(QStringLiteral("Довідка"));
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    buttons->addWidget(SaveBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    root->addLayout(buttons);
    setButtons(SaveBtn, CancelBtn, HelpBtn);
}

// The unique_ptr members are destroyed before the base class deletes the child widgets, so without
// this the combo box would outlive the datasets it is bound to.
TPropertiesForm::~TPropertiesForm()
{
    // The lookup lets go of its datasets before they go.
    MyFirmDBLookupComboBox->setDataSource(nullptr);
    MyFirmDBLookupComboBox->setListSource(nullptr);
}

void TPropertiesForm::FormShow()
{
    const data::DocKindInfo& info = data::docKind(m_kind);
    const dataset::QueryDataSet& journal = *data::journalQuery(dataModule(), m_kind);
    // Without a current row there is nothing to read, and the controls and m_key keep their
    // initial values.
    if (!journal.isActive() || journal.isEmpty())
        return;
    const Description& description = descriptionOf(m_kind);
    // The key is remembered here, so the update later addresses this document even if the
    // journal's cursor has moved meanwhile.
    m_key = journal.fieldByName(QLatin1String(info.keyColumn)).asInteger();
    DocumentLabel->setText(QString::fromUtf8(description.text) +
                           journal.fieldByName(QLatin1String(description.column)).asString());
    ActiveCB->setChecked(journal.fieldByName(info.column("ACTIVE")).asInteger() == 1);
    // The first call adds the row and a later one edits it, so the dataset never grows beyond the
    // one row the lookup edits.
    if (ClientDataSet1->isEmpty())
        ClientDataSet1->append();
    else
        ClientDataSet1->edit();
    ClientDataSet1->fieldByName(ValueField).setValue(journal.fieldByName(QLatin1String(info.ownFirmColumn)).value());
    ClientDataSet1->post();
}

bool TPropertiesForm::SaveProperties()
{
    // A choice still pending in the lookup is pushed into the dataset first and then posted;
    // otherwise the update below could send the old own firm.
    m_value->updateRecord();
    if (ClientDataSet1->isEditing())
        ClientDataSet1->post();
    TDBDataModule& module = dataModule();
    const data::DocKindInfo& info = data::docKind(m_kind);
    const QString keyColumn = QLatin1String(info.keyColumn);
    data::UpdateQuery& query = module.MainUpdateQuery;
    // The key comes back only from a row the update found.
    query.setSql(QStringLiteral("UPDATE %1 SET %2 = :ACTIVE_FLAG, %3 = :OWN_FIRM WHERE %4 = :%4 RETURNING %4")
                     .arg(QLatin1String(info.table), info.column("ACTIVE"), QLatin1String(info.ownFirmColumn),
                          keyColumn));
    query.setParam(QStringLiteral("ACTIVE_FLAG"), ActiveCB->isChecked() ? 1 : 0);
    query.setParam(QStringLiteral("OWN_FIRM"), ClientDataSet1->fieldByName(ValueField).value());
    query.setParam(keyColumn, m_key);
    try {
        module.ExecUpdateQuery(query);
    } catch (const std::exception& error) {
        // A reported error has already been shown to the user, so false is enough; any other goes
        // on to the caller.
        if (!ui::isReported(error))
            throw;
        return false;
    }
    // The returned key has to be read before the query is closed. It is null when no row matched
    // the key.
    const bool found = !query.value(keyColumn).isNull();
    query.close();
    // The journal is reopened in both cases, and before the message, so a document that is gone
    // has left the list by the time the user is told.
    module.ReopenAndLocate(keyColumn, m_key, data::journalQuery(module, m_kind));
    if (!found) {
        // This tells save() that another attempt would be useless, unlike a failed write, which
        // also returns false.
        m_documentGone = true;
        ui::MessageDlg(QStringLiteral("Документ не знайдено: його стер інший користувач."), ui::mtWarning, ui::mbOK);
        return false;
    }
    return true;
}

// After a failed write the dialog stays open with the user's choices, so saving can be tried
// again. When the document is gone, it closes as cancelled.
void TPropertiesForm::save()
{
    if (SaveProperties())
        saved();
    else if (m_documentGone)
        done(ui::mrCancel);
}

namespace documents {

void bindPropertiesCommand(ui::ActionList& actions, forms::Host& host, TDBDataModule& module, data::DocKind kind)
{
    // The handler keeps references to host and module, so both must outlive the action. Each run
    // builds a new form and fills it from the row that is current at that moment.
    forms::bindCommand(actions, QStringLiteral("Properties%1Action").arg(QLatin1String(data::docKind(kind).word)),
                       [&host, &module, kind] {
                           TPropertiesForm form(module, host, kind, QApplication::activeWindow());
                           form.FormShow();
                           ui::runModal(&form);
                       });
}

void bindPropertiesCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module)
{
    using K = data::DocKind;
    // These are the same seven kinds that descriptionOf() knows. A kind added here needs a row
    // there too, or its command will throw when the form is constructed.
    for (const K kind : {K::PDraft, K::Dog, K::Schet, K::Rashod, K::Nalog, K::NalogIn, K::MailOut})
        bindPropertiesCommand(actions, host, module, kind);
}

} // namespace documents
