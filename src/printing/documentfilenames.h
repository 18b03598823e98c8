#pragma once

#include "data/dockinds.h"
#include "data/documentsfolder.h"

#include <QString>

class TDBDataModule;

namespace printing {

// A text fit for a file name on every system the documents folder may be shared with: slashes
// become "-", the characters Windows refuses and blanks "_", "<" and ">" brackets, the Ukrainian
// letters і ї є ґ their Russian look-alikes, and dots go.
QString MakeSafeFileName(const QString& text);

using data::documentsFolder;

// Whether the kind's print saves each document under a name of its own (its "Save ... to File"
// switch); otherwise every print goes to the one work file "temp_" + this computer's name.
bool savesOwnCopy(const TDBDataModule& module, data::DocKind kind, bool application = false);

// The documents folder joined with the safe name of a document's own copy, without extension.
QString ownCopyFileName(const TDBDataModule& module, data::DocKind kind, const QString& number, const QString& firm,
                        bool application = false);

// The saved copy of a document, without extension: the documents folder joined with
// prefix + number + "_" + the firm's short name (an application: prefix + short name + "_" +
// number) made safe, or "temp_" + this computer's name when the kind's switch is off. The firm
// of a document whose firm is gone gives empty parts.
QString documentFileName(TDBDataModule& module, data::DocKind kind, int key, bool application = false);

} // namespace printing
