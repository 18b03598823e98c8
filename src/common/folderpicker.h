#pragma once

#include <QString>

// The folder chooser of the settings and archiving windows: opens at InitialFolder under the
// given caption; on OK, Folder := the folder chosen, ending with its separator; on Cancel
// Folder is left as it was.
void SelectFolder(const QString& Caption, const QString& InitialFolder, QString& Folder);
