// The commands of the invoice journal: new, edit, copy, delete and refresh.
#include "documents/documentcommands.h"

#include "data/dbdatamodule.h"
#include "documents/schetform.h"
#include "forms/commandbinding.h"
#include "forms/documentdeletes.h"
#include "forms/host.h"
#include "forms/selectedvalues.h"
#include "platform/dataset/memorydataset.h"

namespace documents {

namespace {

void NewSchet(forms::Host& host, TDBDataModule& module)
{
    if (!host.CheckMyFirm())
        return;
    TSchetForm form(module, host);
    form.IsNew = true;
    form.InsertNewDoc();
    form.InitNewSchet();
    form.Header().post();
    form.Header().edit();
    form.ShowModal();
}

void EditSchet(forms::Host& host, TDBDataModule& module)
{
    TSchetForm form(module, host);
    form.IsNew = false;
    form.LoadDoc();
    form.ShowModal();
}

void CopySchet(forms::Host& host, TDBDataModule& module)
{
    TSchetForm form(module, host);
    form.LoadDoc();
    form.IsNew = true;
    form.InitNewSchet();
    form.ShowModal();
}

} // namespace

void bindSchetCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module)
{
    forms::bindCommand(actions, u"NewSchetAction", [&host, &module] { NewSchet(host, module); });
    forms::bindCommand(actions, u"EditSchetAction", [&host, &module] { EditSchet(host, module); });
    forms::bindCommand(actions, u"CopySchetAction", [&host, &module] { CopySchet(host, module); });
    forms::bindCommand(actions, u"DeleteSchetAction", [&host, &module] {
        forms::DeleteDocumentsCommand(module, data::DocKind::Schet,
                                      forms::selectedDocuments(host, module, data::DocKind::Schet));
    });
    forms::bindRefresh(actions, u"RefreshSchetAction", module, module.SchetQuery, QStringLiteral("S_KEY_ID"));
}

} // namespace documents
