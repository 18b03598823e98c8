/*
 * Sets paid marks and statuses on the documents selected in a journal and keeps the drop-down
 * items checked to match the current row. The bind functions connect actions to this work: a
 * parent command reads the row and checks an item, while an item calls SetPaidFlag or
 * SetDocStatus, which write the values and then reopen the list. The bindings hold the actions,
 * host, module and list by reference or pointer, so these must outlive them.
 */
#include "documents/flagcommands.h"

#include "data/dbdatamodule.h"
#include "data/docflags.h"
#include "data/listqueries.h"
#include "forms/commandbinding.h"
#include "forms/host.h"
#include "forms/selectedvalues.h"
#include "platform/dataset/querydataset.h"
#include "platform/os/clock.h"
#include "platform/text/formatdatetime.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"

#include <optional>

namespace documents {

namespace {

// Tells the kind by the identity of the data set, not by its contents; a list that is none of
// these three journals gives nullopt.
std::optional<data::DocKind> kindOfList(TDBDataModule& module, const dataset::DataSet* list)
{
    for (data::DocKind kind : {data::DocKind::Dog, data::DocKind::Schet, data::DocKind::Rashod})
        if (data::journalQuery(module, kind) == list)
            return kind;
    return std::nullopt;
}

void reopen(TDBDataModule& module, dataset::DataSet* list, data::DocKind kind)
{
    module.ReopenAndLocate(QString::fromLatin1(data::docKind(kind).keyColumn), 0, list);
}

bool hasCurrentRow(const dataset::DataSet* list)
{
    return list && list->isActive() && !list->isEmpty();
}

void refreshPaidMarks(ui::ActionList& actions, const dataset::DataSet* list, const PaidGroup& group)
{
    if (!hasCurrentRow(list))
        return;
    // Any nonzero mark counts as paid, though the items themselves write 1 or 0.
    const bool paid = list->fieldByName(QString::fromLatin1(group.column)).asInteger() != 0;
    forms::command(actions, paid ? group.paid : group.unpaid).setChecked(true);
}

// The first item whose caption trimmed is the row's status; a status none shows (an older date)
// leaves the marks as they were.
void refreshStatusMarks(ui::ActionList& actions, const dataset::DataSet* list, const QString& column,
                        const QStringList& items)
{
    if (!hasCurrentRow(list))
        return;
    const QString status = list->fieldByName(column).asString();
    for (const QString& item : items) {
        ui::Action& action = forms::command(actions, item);
        // The caption is trimmed because SetDocStatus stores the text trimmed: an item captioned
        // "Sent " matches the stored "Sent".
        if (action.text().trimmed() == status) {
            action.setChecked(true);
            return;
        }
    }
}

} // namespace

void SetPaidFlag(forms::Host& host, TDBDataModule& module, dataset::DataSet* DataSet, int Which, int Value)
{
    const std::optional<data::DocKind> kind = kindOfList(module, DataSet);
    // An empty optional is unequal to any kind, so an unknown list leaves here too and *kind is
    // valid below.
    if (kind != data::DocKind::Dog && kind != data::DocKind::Schet)
        return;
    const QString column = *kind == data::DocKind::Schet ? QStringLiteral("S_PAID")
                           : Which == 1                  ? QStringLiteral("D_PAID1")
                                                         : QStringLiteral("D_PAID2");
    data::SetPaidMarks(module, *kind, column, forms::selectedDocuments(host, module, *kind), Value);
    reopen(module, DataSet, *kind);
}

void SetDocStatus(forms::Host& host, TDBDataModule& module, dataset::DataSet* DataSet, const QString& StatusText)
{
    const std::optional<data::DocKind> kind = kindOfList(module, DataSet);
    if (kind != data::DocKind::Dog && kind != data::DocKind::Rashod)
        return;
    const data::KeyList keys = forms::selectedDocuments(host, module, *kind);
    std::optional<data::PostingLetters> letters;
    // Read once, so the comparison and the letter's date can't fall on different days around
    // midnight.
    const QDate today = os::today();
    // The comparison uses the untrimmed text, so it must equal dateToStr exactly; otherwise
    // letters stays empty and the call passes on the status alone.
    if (StatusText == text::dateToStr(today)) {
        const dataset::DataSet* ownFirms = module.MyFirmQuery;
        // The own firm's key falls back to 0 when that list has no current row.
        letters = data::PostingLetters{hasCurrentRow(ownFirms) ? ownFirms->fieldByName(QStringLiteral("M_KEY_ID")).asInteger() : 0,
                                       today, types::Money::fromDouble(module.MailOutPrice), host.UserName()};
    }
    data::SetStatusRows(module, *kind, keys, StatusText.trimmed(), letters);
    reopen(module, DataSet, *kind);
}

void bindPaidCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module, dataset::DataSet* list,
                      const PaidGroup& group)
{
    // The lambdas copy group, but its strings are pointers and must stay alive, as literals do.
    forms::bindCommand(actions, group.parent, [&actions, list, group] { refreshPaidMarks(actions, list, group); });
    forms::bindCommand(actions, group.paid,
                       [&host, &module, list, group] { SetPaidFlag(host, module, list, group.which, 1); });
    forms::bindCommand(actions, group.unpaid,
                       [&host, &module, list, group] { SetPaidFlag(host, module, list, group.which, 0); });
}

void bindStatusCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module, dataset::DataSet* list,
                        const char* parent, const QStringList& items)
{
    const std::optional<data::DocKind> kind = kindOfList(module, list);
    const QString column = kind ? data::statusColumn(*kind) : QString();
    forms::bindCommand(actions, parent, [&actions, list, column, items] {
        refreshStatusMarks(actions, list, column, items);
    });
    for (const QString& item : items) {
        ui::Action* action = &forms::command(actions, item);
        forms::bindCommand(actions, item, [&host, &module, list, action] {
            // The caption is read when the command runs, so the last item passes on the date it
            // shows at that moment.
            SetDocStatus(host, module, list, action->text());
        });
    }
    // constLast requires items to be non-empty.
    forms::showTodayAsCaption(actions, items.constLast());
}

} // namespace documents
