/*
 * Builds a new document from a snapshot of a contract or an invoice and hands it over in an
 * editor, unsaved. A command picks its row of the table, and NewBasedOn passes it to CreateBasedOn
 * and shows the editor that comes back. The order inside CreateBasedOn matters: defaults come
 * first, then the master's values over them, then the lines, which may need the header's tax
 * rates, and the totals last.
 */
#include "documents/basedon.h"

#include "data/dbdatamodule.h"
#include "data/reportednumbers.h"
#include "documents/basedonlines.h"
#include "documents/doceditorform.h"
#include "documents/nalogform.h"
#include "documents/rashodform.h"
#include "documents/schetform.h"
#include "documents/vypiskaform.h"
#include "forms/host.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/os/clock.h"

namespace documents {

namespace {

using data::DocKind;
using types::Money;

// Gives each editor class a plain function of one signature, so that the table can hold its
// address and the creator needs to know only the base class.
template <class Form>
std::unique_ptr<DocEditorForm> editorOf(TDBDataModule& module, forms::Host& host)
{
    return std::make_unique<Form>(module, host);
}

QString basisWord(DocKind master) { return master == DocKind::Dog ? QStringLiteral("Дог. ") : QStringLiteral("Рах. "); }

} // namespace

const std::vector<BasedOnMember>& basedOnMembers()
{
    using S = data::ModuleSettings;
    // Built on the first call and unchanged after it. The menu commands keep references to these
    // rows, so the vector must not be altered or rebuilt. The values are positional and follow the
    // field order of BasedOnMember; a null copyLines marks a target without lines.
    static const std::vector<BasedOnMember> members = {
        {"NewDogSchetAction", DocKind::Dog, DocKind::Schet, u's', &S::SchetNumberFromDogovor, {},
         "S_DOGOVOR", true, false, &CopyDogLines, false, &editorOf<TSchetForm>},
        {"NewDogRashodAction", DocKind::Dog, DocKind::Rashod, u'r', &S::RashodNumberFromDogovor, {},
         "R_ORDER_TEXT", false, false, &CopyDogLines, false, &editorOf<TRashodForm>},
        {"NewDogNalogAction", DocKind::Dog, DocKind::Nalog, u'n', &S::NalogNumberFromDogovor,
         {"N_DDATE_SELL"}, "N_ORDER_TEXT", false, false, &CopyDogLines, true, &editorOf<TNalogForm>},
        {"NewDogVypiskaAction", DocKind::Dog, DocKind::Vypiska, u'v', &S::VypiskaNumberFromDogovor, {},
         "V_ORDER_TEXT", false, true, nullptr, false, &editorOf<TVypiskaForm>},
        {"NewSchetRashodAction", DocKind::Schet, DocKind::Rashod, u'r', &S::RashodNumberFromDogovor, {},
         "R_ORDER_TEXT", false, false, &CopySchetLines, false, &editorOf<TRashodForm>},
        {"NewSchetNalogAction", DocKind::Schet, DocKind::Nalog, u'n', &S::NalogNumberFromDogovor,
         {"N_DDATE_SELL"}, "N_ORDER_TEXT", false, false, &CopySchetLines, true, &editorOf<TNalogForm>},
        {"NewSchetVypiskaAction", DocKind::Schet, DocKind::Vypiska, u'v', &S::VypiskaNumberFromDogovor, {},
         "V_ORDER_TEXT", false, true, nullptr, false, &editorOf<TVypiskaForm>},
    };
    return members;
}

// The comparison is exact and case-sensitive. The pointer leads into the static table and stays
// valid.
const BasedOnMember* findBasedOnMember(QAnyStringView action)
{
    for (const BasedOnMember& member : basedOnMembers())
        if (QAnyStringView::compare(action, QLatin1StringView(member.action)) == 0)
            return &member;
    return nullptr;
}

QDate basedOnDueDate(const BasedOnMaster& contract, Money sum, QDate today, int daysBeforeExpiry)
{
    // With a first payment of 500.00, an amount of 500.00 takes term1 and 300.00 takes term2. If
    // the term is 5 March, today is 10 March and daysBeforeExpiry is 5, the result is 15 March; a
    // term that falls today is kept.
    const QDate term = contract.sum1.value_or(Money()) == sum ? contract.term1 : contract.term2;
    // An empty term is the earliest of all.
    if (!term.isValid() || today > term)
        return today.addDays(daysBeforeExpiry);
    return term;
}

std::unique_ptr<DocEditorForm> CreateBasedOn(forms::Host& host, TDBDataModule& module, const BasedOnMember& member,
                                             const BasedOnMaster& master, Money sum)
{
    // Checked before the editor is made and the number is drawn, so a refusal leaves nothing to
    // undo.
    if (!host.CheckMyFirm())
        return nullptr;
    std::unique_ptr<DocEditorForm> form = member.makeEditor(module, host);
    form->IsNew = true;
    form->InsertNewDoc();
    // The pointer to member picks the target's own setting out of the module. If this throws, the
    // unique_ptr destroys the editor.
    const QString number = data::NextDerivedDocNumber(module, member.master, master.key, member.target,
                                                      module.*member.numberFromMaster);

    const QDate today = os::today();
    const EditorKind& kind = form->Kind();
    dataset::MemoryDataSet& header = form->Header();
    // The defaults go in first, so that the master's values written below replace them where both
    // set a column.
    form->InitNewDefaults(number, today);
    const auto field = [&](const char* column) -> dataset::Field& { return header.fieldByName(QLatin1String(column)); };
    for (const char* column : member.todayColumns)
        field(column).setAsDate(today);
    field(data::docKind(member.target).masterLink(member.master)->linkColumn).setAsInteger(master.key);
    field(member.basisColumn).setAsString(basisWord(member.master) + master.number + QStringLiteral(" від ") +
                                          master.dateText);
    header.fieldByName(kind.column("COMP_ID")).setValue(master.firm);
    // The firm list stands on the document's firm, as when a stored document is opened.
    module.FirmQuery->locate(QStringLiteral("F_KEY_ID"), master.firm);
    if (member.amountAsTotal) {
        header.fieldByName(kind.column("TOTAL")).setAsMoney(sum);
        field("F_SNAME").setAsString(master.firmShortName);
    }
    if (member.dueDate)
        header.fieldByName(kind.column("DATE_EX"))
            .setAsDate(basedOnDueDate(master, sum, today, module.SchetDaysBeforeExpiry));
    // Posting puts the values into the in-memory row, and the row is opened again at once for the
    // totals and the user to change.
    header.post();
    header.edit();

    if (member.copyLines) {
        form->CalcTotals();
        member.copyLines(*form, master, sum);
    }
    if (form->AccountsCB)
        module.SelectOwnAccount(master.ownAccount, form->AccountsCB);
    // The lines have only now been added, so the sums must be worked out again to include them.
    if (member.copyLines)
        form->CalcTotals();
    if (member.vatPayerCheck)
        form->CheckVatPayer();
    return form;
}

// The editor lives until ShowModal returns. When CreateBasedOn gives null, nothing is shown.
void NewBasedOn(forms::Host& host, TDBDataModule& module, const BasedOnMember& member, const BasedOnMaster& master,
                Money sum)
{
    if (std::unique_ptr<DocEditorForm> form = CreateBasedOn(host, module, member, master, sum))
        form->ShowModal();
}

} // namespace documents
