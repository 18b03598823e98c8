// The commands of the counterparty journal.
#include "refbooks/refbookcommands.h"

#include "data/dbdatamodule.h"
#include "data/dockinds.h"
#include "data/listqueries.h"
#include "forms/commandbinding.h"
#include "forms/documentdeletes.h"
#include "forms/host.h"
#include "forms/selectedvalues.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "refbooks/firmsform.h"

#include <QApplication>
#include <QLineEdit>

namespace refbooks {

namespace {

// Control returns only when the modal card closes; the card lives on this stack frame.
void newFirm(forms::Host& host, TDBDataModule& module)
{
    TFirmsForm card(module, host, QApplication::activeWindow());
    card.IsNew = 1;
    card.ClearFirmCard();
    // The card's constructor reopens both lists, so they are closed after it, not before.
    // UpdateActions then finds them closed and disables the account commands; IsNew = 1 does the
    // same for the history ones.
    module.FirmHisQuery->close();
    module.FirmBankQuery->close();
    card.UpdateActions();
    card.SNameEdit->setFocus();
    ui::runModal(&card);
}

// The card on the firm journal's current row.
int editFirm(forms::Host& host, TDBDataModule& module, bool chooser = false)
{
    TFirmsForm card(module, host, QApplication::activeWindow());
    // Becomes 1 only for a chooser over an empty firm list, otherwise 0.
    card.IsNew = chooser && module.FirmQuery->isEmpty();
    // Set before the card runs, because the mode decides the modal result: reject() ends a chooser
    // with mrOk and a plain card with mrCancel.
    if (chooser)
        card.SetChooserMode();
    module.ReopenDataSet(true, module.FirmBankQuery);
    module.ReopenDataSet(true, module.FirmHisQuery);
    card.LoadFirmRecord();
    return ui::runModal(&card);
}

// The kind in the message about a document without a known firm.
QString documentWord(const data::DocKindInfo& kind)
{
    // Payment drafts get a wording of their own; the other kinds use their title, held as UTF-8
    // bytes.
    return kind.kind == data::DocKind::PDraft ? QStringLiteral("Платіжне доручення") : QString::fromUtf8(kind.title);
}

// Goes from the journal's current row through the kind's firm column to the firm card.
void openDocumentFirm(forms::Host& host, TDBDataModule& module, const data::DocKindInfo& kind)
{
    const dataset::QueryDataSet* journal = data::journalQuery(module, kind.kind);
    // A closed or empty journal gives a null value. openFirmCard answers null with mrNone, so the
    // one message below covers no row, no firm in the row and a firm absent from the list.
    const db::Value firm = journal->isActive() && !journal->isEmpty()
                               ? journal->fieldByName(QString::fromLatin1(kind.firmColumn)).value()
                               : db::Value();
    if (openFirmCard(host, module, firm) == ui::mrNone)
        ui::MessageDlg(QStringLiteral("Фірма в базі не знайдена! ") + documentWord(kind) +
                           QStringLiteral(" не \nвідповідає певній фірмі!"),
                       ui::mtError, ui::mbOK);
}

// The firms go with their accounts, contact history and every document but payment orders, once
// the user agreed to the warning that lists those documents.
void deleteFirms(forms::Host& host, TDBDataModule& module)
{
    QString names;
    // The keys and the names come from the same call, so it has to run before names is used.
    const data::KeyList keys = forms::selectedKeys(host, host.GridOfList(module.FirmQuery), QStringLiteral("F_KEY_ID"),
                                                   QStringLiteral("F_SNAME"), names);
    // With nothing to delete the command ends silently.
    if (!keys.empty())
        forms::DeleteFirms(module, keys, names);
}

} // namespace

// Moves the shared firm list to the wanted row first, since editFirm loads whatever row is
// current. mrNone means that no card was opened.
int openFirmCard(forms::Host& host, TDBDataModule& module, const db::Value& firmKey, bool chooser)
{
    // Null is tested first, so locate is not run for a document without a firm.
    if (firmKey.isNull() || !module.FirmQuery->locate(QStringLiteral("F_KEY_ID"), firmKey))
        return ui::mrNone;
    return editFirm(host, module, chooser);
}

// The handlers hold host and module by reference, so both must outlive the actions.
void bindFirmCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module)
{
    forms::bindRefresh(actions, u"RefreshFirmAction", module, module.FirmQuery, QStringLiteral("F_KEY_ID"));
    forms::bindCommand(actions, u"NewFirmAction", [&host, &module] { newFirm(host, module); });
    forms::bindCommand(actions, u"EditFirmAction", [&host, &module] { editFirm(host, module); });
    forms::bindCommand(actions, u"DeleteFirmAction", [&host, &module] { deleteFirms(host, module); });
}

void bindDocumentFirmCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module)
{
    // A kind whose word is "Abc" binds "GetFirmAbcAction". The capture refers to the element of
    // docKinds() itself, not to a copy, so that list must live as long as the actions do.
    for (const data::DocKindInfo& kind : data::docKinds())
        forms::bindCommand(actions, QStringLiteral("GetFirm%1Action").arg(QLatin1String(kind.word)),
                           [&host, &module, &kind] { openDocumentFirm(host, module, kind); });
}

} // namespace refbooks
