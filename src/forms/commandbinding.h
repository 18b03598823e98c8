#pragma once

#include "platform/dataset/querydataset.h"

#include <QAnyStringView>
#include <QString>
#include <functional>

class TDBDataModule;

namespace data {
enum class DocKind;
}

namespace ui {
class Action;
class ActionList;
} // namespace ui

// What the journals' and books' command files share when they bind their commands.
namespace forms {

// The command of the list by its name; a name the list lacks is a slip of the program and throws.
ui::Action& command(ui::ActionList& actions, QAnyStringView name);

// Gives the command its execute handler; from then on it is shown.
void bindCommand(ui::ActionList& actions, QAnyStringView name, std::function<void()> execute);

// Refresh: the list read again (with the own firm and start date last given to it), on the row
// that was current.
void bindRefresh(ui::ActionList& actions, QAnyStringView name, TDBDataModule& module, dataset::DataSet* list,
                 const QString& keyField);
// The same for a document journal: "Refresh<word>Action" on the kind's list query and key.
void bindRefresh(ui::ActionList& actions, TDBDataModule& module, data::DocKind kind);

// A status item whose caption is today's date, whenever the commands are updated.
void showTodayAsCaption(ui::ActionList& actions, QAnyStringView name);

} // namespace forms
