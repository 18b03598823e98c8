#pragma once

#include "documents/doceditorform.h"

// The bank statement editor: one statement of the VYPISKA table, in a modal window. A statement
// is made from a contract or an invoice, which gives its firm, basis and own account: here they
// are shown and kept. It has no lines, totals, template or master label.
//
// A new statement, as its creator makes it: IsNew = true; InsertNewDoc(); the header's fields
// filled (V_NUMBER, V_DDATE, V_COMP_ID with F_SNAME, V_DOG_KEY or V_SCHET_KEY, V_ORDER_TEXT,
// V_TOTAL); the row posted and put into edit state again; the master's own account selected with
// Module().SelectOwnAccount(account, AccountsCB); ShowModal(). Edit: IsNew = false; LoadDoc();
// ShowModal().
class TVypiskaForm : public documents::DocEditorForm {
    Q_OBJECT
public:
    TVypiskaForm(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);

    // The firm and the basis, shown only.
    ui::DBText* DBText5;
    ui::DBText* DBText6;

private:
    void buildForm();
};
