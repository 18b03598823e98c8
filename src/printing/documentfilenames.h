#pragma once

#include "data/dockinds.h"

#include <QString>

class TDBDataModule;

namespace printing {

// A text fit for a file name on every system the documents folder may be shared with: slashes
// become "-", the characters Windows refuses and blanks "_", "<" and ">" brackets, the Ukrainian
// letters і ї є ґ their Russian look-alikes, and dots go.
QString MakeSafeFileName(const QString& text);

// The folder printed copies go to: the own firm's documents folder, or the data folder's
// "documents/" when it has none; always ending with "/".
QString documentsFolder(const TDBDataModule& module);

// The saved copy of a document, without extension: the documents folder joined with
// prefix + number + "_" + the firm's short name (an application: prefix + short name + "_" +
// number) made safe, or "temp_" + this computer's name when the kind's switch is off. The firm
// of a document whose firm is gone gives empty parts.
QString documentFileName(TDBDataModule& module, data::DocKind kind, int key, bool application = false);

} // namespace printing
