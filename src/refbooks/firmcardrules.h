#pragma once

#include <QString>

// What the counterparty card decides from its texts alone, before anything is read or written.
namespace refbooks {

// The values the requisites signature names, in its order; the account, bank and MFO are those of
// the card's current account (empty when the firm has none).
struct FirmRequisites {
    QString code;
    QString address;
    QString taxNumber;
    QString vatCertificate;
    QString phone;
    QString account;
    QString bank;
    QString mfo;
};

// The signature put on documents: one "label: value" per line, joined by the templates' line
// break "^p"; an empty value leaves a line of underscores to write on by hand.
QString firmRequisitesText(const FirmRequisites& values);

// "\r\nНазва фірми повинна бути не менше N символів!" when a full name was typed but is shorter
// than the minimum; empty otherwise (an empty name is the required-field check's to report).
QString firmNameLengthMessage(const QString& fullName, int compNameMin);

// The uniqueness message for the conflicts that count, or empty when none does. A new card adds
// that it cannot be saved.
QString firmUniquenessMessage(bool isNew, bool nameTaken, bool codeTaken);

} // namespace refbooks
