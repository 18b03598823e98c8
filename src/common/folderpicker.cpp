/*
 * Runs the directory picker and hands back its answer, adding the final slash just when the path
 * lacks one, as a root folder does not.
 */
#include "common/folderpicker.h"

#include "platform/ui/filepicker.h"

void SelectFolder(const QString& Caption, const QString& InitialFolder, QString& Folder)
{
    ui::FileRequest request;
    request.mode = ui::FileRequest::Directory;
    request.caption = Caption;
    request.start = InitialFolder;
    QString chosen = ui::pickFile(request);
    if (chosen.isEmpty())
        return;
    if (!chosen.endsWith(u'/'))
        chosen += u'/';
    Folder = chosen;
}
