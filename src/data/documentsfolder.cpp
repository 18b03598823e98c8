/*
 * Resolves the folder anew on each call; a blank DocumentDir counts as none.
 */
#include "data/documentsfolder.h"

#include "data/dbdatamodule.h"

#include <QDir>

namespace data {

QString documentsFolder(const TDBDataModule& module)
{
    QString folder = module.DocumentDir;
    if (folder.trimmed().isEmpty())
        folder = QDir(module.MainForm().DataDir()).filePath(QStringLiteral("documents"));
    // exportFilePath appends a bare file name directly to this result.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace data
