// The commands of the tax-invoice journal: new, edit, copy, delete, a new correction and refresh.
#include "documents/documentcommands.h"

#include "data/dbdatamodule.h"
#include "data/dockinds.h"
#include "documents/nalogform.h"
#include "forms/commandbinding.h"
#include "forms/documentdeletes.h"
#include "forms/host.h"
#include "forms/selectedvalues.h"
#include "platform/dataset/memorydataset.h"

namespace documents {

namespace {

void NewNalog(forms::Host& host, TDBDataModule& module)
{
    if (!host.CheckMyFirm())
        return;
    TNalogForm form(module, host);
    form.IsNew = true;
    form.InsertNewDoc();
    form.InitNewNalog();
    form.Header().post();
    form.Header().edit();
    form.ShowModal();
}

void EditNalog(forms::Host& host, TDBDataModule& module)
{
    TNalogForm form(module, host);
    form.IsNew = false;
    form.LoadDoc();
    form.ShowModal();
}

void CopyNalog(forms::Host& host, TDBDataModule& module)
{
    TNalogForm form(module, host);
    form.LoadDoc();
    form.IsNew = true;
    form.InitNewNalog();
    form.ShowModal();
}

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
    forms::bindCommand(actions, u"NewNalogAction", [&host, &module] { NewNalog(host, module); });
    forms::bindCommand(actions, u"EditNalogAction", [&host, &module] { EditNalog(host, module); });
    forms::bindCommand(actions, u"CopyNalogAction", [&host, &module] { CopyNalog(host, module); });
    forms::bindCommand(actions, u"NewNalogKoregAction", [&host, &module] { NewNalogKoreg(host, module); });
    forms::bindCommand(actions, u"DeleteNalogAction", [&host, &module] {
        const data::KeyList keys =
            forms::selectedKeys(host, host.GridOfList(module.NalogQuery), QStringLiteral("N_KEY_ID"));
        forms::DeleteDocumentsCommand(module, data::DocKind::Nalog, keys);
    });
    forms::bindRefresh(actions, module, data::DocKind::Nalog);
}

} // namespace documents
