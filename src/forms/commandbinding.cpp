/*
 * Looks up actions of a command list by name and gives them their handlers. The lookups all go
 * through command(), so a wrong name throws while the commands are being bound, not when the user
 * clicks. The refresh for a document kind derives the action's name, the list and the key column
 * from that kind, then hands over to the general one.
 */
#include "forms/commandbinding.h"

#include "data/dbdatamodule.h"
#include "data/dockinds.h"
#include "data/listqueries.h"
#include "platform/os/clock.h"
#include "platform/text/formatdatetime.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"

#include <stdexcept>

namespace forms {

ui::Action& command(ui::ActionList& actions, QAnyStringView name)
{
    ui::Action* action = actions.find(name);
    if (!action)
        throw std::logic_error("no command " + name.toString().toStdString());
    return *action;
}

void bindCommand(ui::ActionList& actions, QAnyStringView name, std::function<void()> execute)
{
    command(actions, name).setOnExecute([execute = std::move(execute)](ui::Action&) { execute(); });
}

void bindRefresh(ui::ActionList& actions, QAnyStringView name, TDBDataModule& module, dataset::DataSet* list,
                 const QString& keyField)
{
    // Runs at each execute: module is held by reference and list as a pointer, so both must
    // outlive the handler, while keyField is copied.
    bindCommand(actions, name, [&module, list, keyField] { module.ReopenAndLocate(keyField, 0, list); });
}

void bindRefresh(ui::ActionList& actions, TDBDataModule& module, data::DocKind kind)
{
    const data::DocKindInfo& info = data::docKind(kind);
    bindRefresh(actions, QStringLiteral("Refresh%1Action").arg(QLatin1String(info.word)), module,
                data::journalQuery(module, kind), QString::fromLatin1(info.keyColumn));
}

void showTodayAsCaption(ui::ActionList& actions, QAnyStringView name)
{
    command(actions, name).setOnUpdate([](ui::Action& a) { a.setText(text::dateToStr(os::today())); });
}

} // namespace forms
