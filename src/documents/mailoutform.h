#pragma once

#include "documents/doceditorform.h"

// The letter editor: one outgoing letter of the MAIL_OUT table, in a modal window. A letter has
// no number, no lines, no own account and no template.
class TMailOutForm : public documents::DocEditorForm {
    Q_OBJECT
public:
    TMailOutForm(TDBDataModule& module, forms::Host& host, QWidget* parent = nullptr);

    // The defaults of a new letter: today's date only.
    void InitNewMailOut();

    // When the addressee differs from the one the firm box had when it got the focus: the chosen
    // firm's address and full name, read by its key, and while the note is empty the note of
    // dispatch to that address. Run when the box closes up and when it is left.
    void FillFromFirm();
    // The addressee's key when the firm box got the focus.
    int PrevFirmKey = 0;

    ui::DBMemo* AddressDBMemo;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void FirmsLookupCBEnter();
};
