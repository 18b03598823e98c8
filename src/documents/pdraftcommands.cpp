// The commands of the payment-order journal: new, edit, copy, delete, the marks and refresh; the
// new order for the current firm of the firms tab; the templates book and the archive.
#include "documents/documentcommands.h"

#include "data/dbdatamodule.h"
#include "data/dockinds.h"
#include "documents/archivedraftsform.h"
#include "documents/pdraftform.h"
#include "documents/pdrafttemplateform.h"
#include "forms/commandbinding.h"
#include "forms/documentdeletes.h"
#include "forms/host.h"
#include "forms/selectedvalues.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/modal.h"

#include <QApplication>

namespace documents {

namespace {

// If CheckMyFirm fails, no form is built. IsNew has to be set before ShowModal, because FormShow
// reads it to decide whether to take the next number and today's date.
void NewPDraft(forms::Host& host, TDBDataModule& module)
{
    if (!host.CheckMyFirm())
        return;
    TPDraftForm form(module, host, QApplication::activeWindow());
    form.IsNew = true;
    form.ShowModal();
}

// LoadPDraft reads the row PDraftQuery stands on, so the journal's current order is the one
// edited. With IsNew false the stored number and date are kept.
void EditPDraft(forms::Host& host, TDBDataModule& module)
{
    TPDraftForm form(module, host, QApplication::activeWindow());
    form.LoadPDraft();
    form.IsNew = false;
    form.ShowModal();
}

// PrepareCopy must follow LoadPDraft, as it clears the printed and exported marks that the load
// has just set. It also turns IsNew on, so the copy gets its own number and date when shown.
void CopyPDraft(forms::Host& host, TDBDataModule& module)
{
    TPDraftForm form(module, host, QApplication::activeWindow());
    form.LoadPDraft();
    form.PrepareCopy();
    form.ShowModal();
}

// The receiver is the firm FirmQuery stands on at the moment of the command.
void NewForPDraftFirm(forms::Host& host, TDBDataModule& module)
{
    TPDraftForm form(module, host, QApplication::activeWindow());
    form.IsNew = true;
    form.ShowReceiverFirm(module.FirmQuery->fieldByName(QStringLiteral("F_KEY_ID")).asInteger());
    form.ShowReceiverAccount(0);
    form.ShowModal();
}

// "Очистити Друк" and "Очистити Експ": the mark's count of the selected orders back to 0.
void ClearMark(forms::Host& host, TDBDataModule& module, const QString& column)
{
    // The selection is taken first, since reopening the journal below replaces the rows it was
    // made on.
    const data::KeyList keys = forms::selectedDocuments(host, module, data::DocKind::PDraft);
    // The statement ends at the open bracket because ExecUpdateForKeys supplies the key list. The
    // column name is put in as plain text, so callers must pass a fixed column name, as the two
    // bindings below do.
    module.ExecUpdateForKeys(QStringLiteral("UPDATE pdraft SET %1=0 WHERE P_KEY_ID IN (").arg(column), keys);
    module.ReopenAndLocate(QStringLiteral("P_KEY_ID"), 0, module.PDraftQuery);
}

void EditPDraftTemplates(forms::Host& host, TDBDataModule& module)
{
    TPDraftTemplateForm book(module, host, QApplication::activeWindow());
    // An empty book has no current row to show, so it opens without one.
    if (!module.PDraftTemplateQuery->isEmpty())
        book.ShowCurrentTemplate();
    ui::runModal(&book);
}

void ShowPDraftArchive(forms::Host& host, TDBDataModule& module)
{
    TArchiveDraftsForm archive(module, host, QApplication::activeWindow());
    ui::runModal(&archive);
}

} // namespace

// The lambdas hold host and module by reference, so both must outlive the actions. Rows and
// selections are read when a command runs, not when it is bound.
void bindPDraftCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module)
{
    forms::bindCommand(actions, u"NewPDraftAction", [&host, &module] { NewPDraft(host, module); });
    forms::bindCommand(actions, u"EditPDraftAction", [&host, &module] { EditPDraft(host, module); });
    forms::bindCommand(actions, u"CopyPDraftAction", [&host, &module] { CopyPDraft(host, module); });
    forms::bindCommand(actions, u"NewForPDraftFirmAction", [&host, &module] { NewForPDraftFirm(host, module); });
    forms::bindCommand(actions, u"DeletePDraftAction", [&host, &module] {
        forms::DeleteDocumentsCommand(module, data::DocKind::PDraft,
                                      forms::selectedDocuments(host, module, data::DocKind::PDraft));
    });
    forms::bindCommand(actions, u"MakeNonPrintedPDraftAction",
                       [&host, &module] { ClearMark(host, module, QStringLiteral("P_IS_PRINTED")); });
    forms::bindCommand(actions, u"MakeNonExportedPDraftAction",
                       [&host, &module] { ClearMark(host, module, QStringLiteral("P_IS_EXPORTED")); });
    forms::bindCommand(actions, u"EditPDraftTemplatesAction", [&host, &module] { EditPDraftTemplates(host, module); });
    forms::bindCommand(actions, u"ArcPDraftAction", [&host, &module] { ShowPDraftArchive(host, module); });
    forms::bindRefresh(actions, module, data::DocKind::PDraft);
}

} // namespace documents
