// The subordinate-documents window opened from the firm, contract and invoice journals and, for
// viewing only, from the editors.
#include "documents/documentcommands.h"

#include "data/dbdatamodule.h"
#include "documents/slavedocsform.h"
#include "forms/commandbinding.h"
#include "forms/host.h"
#include "forms/selectedvalues.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/modal.h"

#include <QComboBox>

namespace documents {

namespace {

// Only the texts and the chosen position are copied. The index stays right because the items are
// added in the same order, and -1 carries over as no choice.
void copyKinds(const QComboBox& from, QComboBox& to)
{
    to.clear();
    for (int i = 0; i < from.count(); ++i)
        to.addItem(from.itemText(i));
    to.setCurrentIndex(from.currentIndex());
}

void showOverSelection(forms::Host& host, TDBDataModule& module, ui::ActionList& actions, dataset::QueryDataSet* masters,
                       const QString& keyField, const QComboBox& kinds)
{
    TSlaveDocsForm form(module, host, &actions);
    copyKinds(kinds, *form.SlaveDocsCB);
    // The master keys and dataset are set before ShowSlaveDocs(), which builds the list from them.
    // AllowActions is set before it too, because the list ends by updating the actions.
    form.MasterKeys = forms::selectedKeys(host, host.GridOfList(masters), keyField);
    form.MasterDataSet = masters;
    form.AllowActions = true;
    form.ShowSlaveDocs(form.SlaveDocsCB->currentText());
    ui::runModal(&form);
}

} // namespace

void bindSlaveDocsCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module,
                           const SlaveDocsCombos& combos)
{
    const struct {
        const char* command;
        dataset::QueryDataSet* masters;
        const char* keyField;
        const QComboBox* kinds;
    } sources[] = {{"SlaveDocsFirmAction", module.FirmQuery, "F_KEY_ID", combos.firm},
                   {"SlaveDocsDogAction", module.DogQuery, "D_KEY_ID", combos.dog},
                   {"SlaveDocsSchetAction", module.SchetQuery, "S_KEY_ID", combos.schet}};
    // The array ends with this function, so each handler takes copies of the pointers and its own
    // QString of the key field. The combo boxes themselves are not copied: they must outlive the
    // actions, and their choice is read when the command runs.
    for (const auto& source : sources)
        forms::bindCommand(actions, source.command,
                           [&host, &module, &actions, masters = source.masters,
                            keyField = QString::fromLatin1(source.keyField), kinds = source.kinds] {
                               showOverSelection(host, module, actions, masters, keyField, *kinds);
                           });
}

void ShowFirmSlaveDocs(forms::Host& host, TDBDataModule& module, int firmKey, const QString& kindWord,
                       QWidget* parent)
{
    // No main actions are passed, so this window has no editor command to start.
    TSlaveDocsForm form(module, host, nullptr, parent);
    form.SlaveDocsCB->addItems(data::slaveKindWords(data::SlaveMaster::Firm));
    form.SlaveDocsCB->setCurrentText(kindWord);
    form.MasterDataSet = module.FirmQuery;
    form.MasterKeys = {firmKey};
    form.ShowSlaveDocs(kindWord);
    form.AllowActions = false;
    // The list was built before AllowActions was switched off, so the actions are updated once
    // more; after that only Show can be enabled.
    form.UpdateActions();
    ui::runModal(&form);
}

} // namespace documents
