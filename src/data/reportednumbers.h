#pragma once

#include "data/docnumbering.h"

#include <QString>

class TDBDataModule;

// The number draws a command makes for a new document of the current own firm (the own-firm
// list's row; 1 while the list is empty), dated today. A failure is shown once (a database error
// as a failed write, a counter row that is gone with its own message) and passes on marked as
// reported, which ends the command that asked.
namespace data {

QString NextOwnFirmNumber(TDBDataModule& module, NumberedKind kind);

// The master's sub-counter for documents of the derived kind, the value before the advance (the
// caller adds 1).
int NextMasterIndex(TDBDataModule& module, MasterKind master, int masterKey, NumberedKind derived);

// The number of a document made from the master (data::drawDerivedDocNumber).
QString NextDerivedDocNumber(TDBDataModule& module, MasterKind master, int masterKey, NumberedKind derived,
                             bool numberFromMaster);

} // namespace data
