/*
 * Edits one tax invoice, or a correction of one, on top of the shared invoice form. InitNewNalog
 * or MakeCorrection prepares the working header before the window opens, and FormShow then asks
 * IsCorrection whether the correction layout has to replace the ordinary one. These steps share
 * one flag, so the correction templates are listed once however the editor was entered.
 */
#include "documents/nalogform.h"

#include "common/statustext.h"
#include "data/dbdatamodule.h"
#include "data/docnumberformat.h"
#include "documents/controlnaming.h"
#include "documents/doclinelayout.h"
#include "documents/vatratecodes.h"
#include "forms/host.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/os/clock.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcheckbox.h"
#include "platform/ui/dbcombobox.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/exitwatcher.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

namespace {

using documents::caption;

QString column(const char* name) { return QString::fromLatin1(name); }

} // namespace

// buildForm creates the controls, LocateMasterNalogBtn among them, so it must run before the
// connect below.
TNalogForm::TNalogForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : TaxInvoiceForm(module, host, documents::nalogEditorKind(), documents::vatRateCodes(), parent)
{
    setObjectName(QStringLiteral("NalogForm"));
    buildForm();
    FormCreate();
    connect(LocateMasterNalogBtn, &QPushButton::clicked, this,
            ui::guard([this](bool) { LocateMasterNalogBtnClick(); }));
}

void TNalogForm::InitNewNalog()
{
    dataset::MemoryDataSet& header = Header();
    const bool correction = IsCorrection();
    if (correction)
        useCorrectionTemplates();
    const QDate today = os::today();
    // For a correction NextNalogNumber is not called at all, since the conditional evaluates only
    // the side it chooses; the number already in the header is passed on.
    InitNewDefaults(correction ? header.fieldByName(column("N_NUMBER")).asString() : Host().NextNalogNumber(), today);
    header.fieldByName(column("N_DDATE_SELL")).setAsDate(today);
}

void TNalogForm::MakeCorrection()
{
    dataset::MemoryDataSet& header = Header();
    header.edit();
    const auto field = [&](const char* name) -> dataset::Field& { return header.fieldByName(column(name)); };
    // The order matters from here on: the N_K_ columns must take the invoice's date and number
    // before N_DDATE and N_NUMBER are overwritten, or the correction would describe itself instead
    // of the invoice it corrects.
    const QString number = field("N_NUMBER").asString();
    field("N_K_NALOG_KEY").setValue(field("N_KEY_ID").value());
    field("N_K_ORDER_TEXT").setAsString(QStringLiteral("№ ") + number + QStringLiteral(" від ") +
                                        field("N_DDATE").asString());
    field("N_K_DATE").setValue(field("N_DDATE").value());
    field("N_K_TOTAL").setValue(field("N_TOTAL").value());
    field("N_K_VAT").setValue(field("N_VAT").value());
    field("N_DDATE").setAsDate(os::today());
    field("N_NUMBER").setAsString(data::correctionNumber(number));
    useCorrectionTemplates();
    // The template key is asked for after the switch, so that it comes from the correction
    // templates and not from the ordinary ones.
    field("N_SHABLON").setValue(OnlyTemplateKey());
    header.post();
    // The post ended the edit state, so the header is opened again before the totals are
    // recalculated.
    header.edit();
    CalcTotals();
}

void TNalogForm::FormShow()
{
    // The mode is set before the base class shows the form.
    if (IsCorrection())
        setCorrectionMode();
    DocEditorForm::FormShow();
}

void TNalogForm::useCorrectionTemplates()
{
    if (m_correctionTemplates)
        return;
    const common::LoadingStatus loading(QStringLiteral("Загрузка таблиці: ФАЙЛИ ШАБЛОНІВ"));
    ListTemplatesOf(QString::fromUtf8(data::docPrintInfo(data::DocKind::Nalog)->correctionTemplateKind));
    // The flag is set after the listing, so if the listing throws, the next call tries again.
    m_correctionTemplates = true;
}

void TNalogForm::setCorrectionMode()
{
    useCorrectionTemplates();
    DBGrid1->setColumns(documents::nalogCorrLineLayout());
    MyFirmGB->hide();
    KoregGB->show();
    for (QWidget* control : std::initializer_list<QWidget*>{FirmsLookupCB, VatRateCB, SelectFirmBtn, OpenFirmBtn,
                                                            ClearDocBtn})
        control->setEnabled(false);
    // Read-only fields, unlike the disabled controls above, still let their text be selected and
    // copied.
    for (ui::DBEdit* edit : {TotalDBE, VATDBE, NRDBE, OrderDBEdit})
        edit->setReadOnly(true);
}

void TNalogForm::LocateMasterNalogBtnClick()
{
    const db::Value corrected = Header().fieldByName(column("N_K_NALOG_KEY")).value();
    // A missing or zero key skips the search. When the journal finds the invoice its cursor stays
    // there; otherwise the editor remains open.
    if (corrected.toInt() > 0 && Journal().locate(QStringLiteral("N_KEY_ID"), corrected)) {
        done(ui::mrCancel);
        return;
    }
    ui::MessageDlg(QStringLiteral("Податкова не знайдена!"), ui::mtError, ui::mbOK);
}
