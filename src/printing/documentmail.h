#pragma once

#include "data/dockinds.h"

#include <QString>
#include <QStringList>

class TDBDataModule;

namespace ui {
class ActionList;
}

// Documents sent to their counterparty by e-mail: a message to the firm with the saved copies
// attached, handed to the desktop's mail program for the user to finish and send.
namespace printing {

// The Name=Value lines of a firm's message: Addresses split at ";" into "TO_Address",
// "CC_Address" and the rest as "BCC_Address" (each trimmed, each named FirmName), then
// "Subject", "Body" and "Attachment0", "Attachment1", ...
QStringList firmMessageLines(const QString& Addresses, const QString& FirmName, const QString& Body,
                             const QString& Subject, const QStringList& attachments);

// The message to the firm list's current firm with the document's copy attached: FileName + ".doc"
// when it exists, else FileName + ".xls", else none. An empty FileName attaches nothing.
void SendDocumentByEmail(TDBDataModule& module, const QString& FileName);

// The current document of the kind's journal to its firm: the firm is found in the firm list
// and the document's own saved copy attached (never the shared work file). A firm missing from
// the firm book stops the command with a message.
void sendCurrentDocumentByEmail(TDBDataModule& module, data::DocKind kind);

// The saved copies of the firm's documents of the current own firm: for every contract (and its
// exhibition application), invoice, waybill or act and tax invoice of the firm, the ".doc" and
// ".xls" files that exist under the name its print gives it.
QStringList firmDocumentFiles(TDBDataModule& module, int FirmKey, const QString& FirmName);

// The message to the firm with every saved copy of its documents. An empty FirmName is refused.
void SendFirmDocsByEmail(TDBDataModule& module, int FirmKey, const QString& Addresses, const QString& FirmName,
                         const QString& Body, const QString& Subject);

// The e-mail commands of the document journals and of the firm journal.
void bindMailCommands(ui::ActionList& actions, TDBDataModule& module);

} // namespace printing
