#pragma once

#include "data/dockinds.h"
#include "data/modulesettings.h"
#include "documents/basedonmaster.h"
#include "platform/types/money.h"

#include <QAnyStringView>
#include <QChar>
#include <QDate>
#include <memory>
#include <vector>

class TDBDataModule;

namespace forms {
class Host;
}

// Documents made from a contract or an invoice: an invoice, a waybill or act, a tax invoice or a
// bank statement, built in the target editor's working copy from the master and shown unsaved.
// The seven ways are one creator driven by the table of members below.
namespace documents {

class DocEditor;
class DocEditorForm;

// One way of making a document from a master.
struct BasedOnMember {
    const char* action;     // the command: "NewDogSchetAction"
    data::DocKind master;   // a contract or an invoice
    data::DocKind target;
    QChar letter;           // the kind in the sum chooser's caption: 's', 'r', 'n', 'v'
    // "Number From Dogovor" of the target's section: numbered after the master.
    bool data::ModuleSettings::*numberFromMaster;
    // Dates besides the document's own that take today; the basis text ("Дог. 12 від 01.02.2024")
    // goes into basisColumn.
    std::vector<const char*> todayColumns;
    const char* basisColumn;
    // The invoice's due date from the contract's payment terms.
    bool dueDate;
    // A statement: the amount is its total and the master's firm name is shown; it has no lines,
    // rates or template.
    bool amountAsTotal;
    // The goods (none for a statement).
    void (*copyLines)(DocEditor& target, const BasedOnMaster& master, types::Money sum);
    // The tax invoice's check of the firm's VAT-payer mark, before it is shown.
    bool vatPayerCheck;
    // The target's editor, made for a new document.
    std::unique_ptr<DocEditorForm> (*makeEditor)(TDBDataModule& module, forms::Host& host);
};

// Every member, the contract's first.
const std::vector<BasedOnMember>& basedOnMembers();
// The member of that command; null for none.
const BasedOnMember* findBasedOnMember(QAnyStringView action);

// The due date of an invoice made from the contract for the amount: the first payment's term when
// the amount is exactly the first payment (an empty one counts as 0), else the second's; a term
// before today, or none, gives today + daysBeforeExpiry.
QDate basedOnDueDate(const BasedOnMaster& contract, types::Money sum, QDate today, int daysBeforeExpiry);

// The target's editor with the new document made from the master for the amount, not shown:
// null when the own firm's requisites are not filled (CheckMyFirm told so; no number drawn). A
// master deleted meanwhile, or a number that cannot be drawn, is told and passes on as a reported
// error: no editor then either.
std::unique_ptr<DocEditorForm> CreateBasedOn(forms::Host& host, TDBDataModule& module, const BasedOnMember& member,
                                             const BasedOnMaster& master, types::Money sum);

// CreateBasedOn, then the editor shown; it saves and positions its journal itself.
void NewBasedOn(forms::Host& host, TDBDataModule& module, const BasedOnMember& member, const BasedOnMaster& master,
                types::Money sum);

} // namespace documents
