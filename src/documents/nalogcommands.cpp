// The commands of the tax-invoice journal: new, edit, copy, delete, a new correction and refresh.
#include "documents/documentcommands.h"

#include "documents/editorcommands.h"
#include "documents/nalogform.h"

namespace documents {

namespace {

// A correction of the journal's current tax invoice; no number is drawn.
void NewNalogKoreg(forms::Host& host, TDBDataModule& module)
{
    TNalogForm form(module, host);
    form.IsNew = true;
    form.LoadDoc();
    form.MakeCorrection();
    form.ShowModal();
}

} // namespace

void bindNalogCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module)
{
    bindEditorCommands<TNalogForm>(actions, host, module, data::DocKind::Nalog, &TNalogForm::InitNewNalog);
    forms::bindCommand(actions, u"NewNalogKoregAction", [&host, &module] { NewNalogKoreg(host, module); });
    forms::bindRefresh(actions, module, data::DocKind::Nalog);
}

} // namespace documents
