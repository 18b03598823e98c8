#pragma once

#include <QString>

// The check of an e-mail address typed into a counterparty's card. It is a plain character and
// shape test, not a full address grammar: what a mail client would refuse outright.

// True when the address (only the part before a first ";" when several are given) has a non-empty
// local part, one "@", and a domain of at least five characters whose first "." has at least two
// characters after it; both parts made only of the characters IsEmailPartValid allows.
bool IsValidEmail(const QString& Address);

// True when every character is a Latin letter, a digit, "-", "." or "_"; an empty text is valid.
bool IsEmailPartValid(const QString& Part);
