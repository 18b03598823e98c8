/*
 * Asks for a help topic and shows an error box when the request returns false.
 */
#include "common/helptopic.h"

#include "platform/ui/help.h"
#include "platform/ui/messages.h"

void openHelpTopic(const QString& topic)
{
    if (!ui::showHelpTopic(topic))
        ui::MessageDlg(QStringLiteral("Довідка по темі не знайдена !"), ui::mtError, ui::mbOK);
}
