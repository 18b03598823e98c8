/*
 * Turns the answer to one message box into permission to close, changing the caller's result only
 * after a successful save.
 */
#include "forms/closequestion.h"

#include "platform/ui/messages.h"

#include <QString>

namespace forms {

bool mayCloseModified(const std::function<bool()>& save, int& result)
{
    switch (ui::MessageDlg(QStringLiteral("В документ були внесені зміни !\n\rЗаписати?"), ui::mtConfirmation,
                           ui::mbYesNoCancel)) {
    case ui::mrYes:
        if (!save())
            return false;
        result = ui::mrOk;
        return true;
    case ui::mrNo:
        return true;
    // Any answer other than Yes or No keeps the editor open.
    default:
        return false;
    }
}

} // namespace forms
