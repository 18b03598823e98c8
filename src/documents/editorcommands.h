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

// "Edit<word>Action" and "Delete<word>Action" of the kind's journal.
template <class Form>
void bindEditAndDeleteCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module, data::DocKind kind)
{
    const QString word = QLatin1String(data::docKind(kind).word);
    forms::bindCommand(actions, QStringLiteral("Edit%1Action").arg(word),
                       [&host, &module] { EditDocument<Form>(host, module); });
    forms::bindCommand(actions, QStringLiteral("Delete%1Action").arg(word), [&host, &module, kind] {
        forms::DeleteDocumentsCommand(module, kind, forms::selectedDocuments(host, module, kind));
    });
}

// "New<word>Action", "Edit<word>Action", "Copy<word>Action" (where the kind has it) and
// "Delete<word>Action" of the kind's journal.
template <class Form, class Init>
void bindEditorCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module, data::DocKind kind,
                        Init init, bool withCopy = true)
{
    const QString word = QLatin1String(data::docKind(kind).word);
    forms::bindCommand(actions, QStringLiteral("New%1Action").arg(word),
                       [&host, &module, init] { NewDocument<Form>(host, module, init); });
    bindEditAndDeleteCommands<Form>(actions, host, module, kind);
    if (withCopy)
        forms::bindCommand(actions, QStringLiteral("Copy%1Action").arg(word),
                           [&host, &module, init] { CopyDocument<Form>(host, module, init); });
}

} // namespace documents
