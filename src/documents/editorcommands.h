#pragma once

#include "data/dbdatamodule.h"
#include "data/dockinds.h"
#include "forms/commandbinding.h"
#include "forms/documentdeletes.h"
#include "forms/host.h"
#include "forms/selectedvalues.h"
#include "platform/dataset/memorydataset.h"

#include <QString>

// The journal commands every document editor is opened by, written once: New (the own firm's
// requisites checked first), Edit and Copy of the journal's current row, and the delete of the
// selected rows. `Form` is the kind's editor, `init` its new-document defaults.
namespace documents {

template <class Form, class Init>
void NewDocument(forms::Host& host, TDBDataModule& module, Init init)
{
    if (!host.CheckMyFirm())
        return;
    Form form(module, host);
    form.IsNew = true;
    form.InsertNewDoc();
    (form.*init)();
    form.Header().post();
    form.Header().edit();
    form.ShowModal();
}

template <class Form>
void EditDocument(forms::Host& host, TDBDataModule& module)
{
    Form form(module, host);
    form.IsNew = false;
    form.LoadDoc();
    form.ShowModal();
}

template <class Form, class Init>
void CopyDocument(forms::Host& host, TDBDataModule& module, Init init)
{
    Form form(module, host);
    form.LoadDoc();
    form.IsNew = true;
    (form.*init)();
    form.ShowModal();
}

// "New<word>Action", "Edit<word>Action", "Copy<word>Action" (where the kind has it) and
// "Delete<word>Action" of the kind's journal.
template <class Form, class Init>
void bindEditorCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module, data::DocKind kind,
                        Init init, bool withCopy = true)
{
    const data::DocKindInfo& info = data::docKind(kind);
    const auto name = [&](const char* verb) {
        return QStringLiteral("%1%2Action").arg(QLatin1String(verb), QLatin1String(info.word));
    };
    forms::bindCommand(actions, name("New"), [&host, &module, init] { NewDocument<Form>(host, module, init); });
    forms::bindCommand(actions, name("Edit"), [&host, &module] { EditDocument<Form>(host, module); });
    if (withCopy)
        forms::bindCommand(actions, name("Copy"), [&host, &module, init] { CopyDocument<Form>(host, module, init); });
    forms::bindCommand(actions, name("Delete"), [&host, &module, kind] {
        forms::DeleteDocumentsCommand(module, kind, forms::selectedDocuments(host, module, kind));
    });
}

} // namespace documents
