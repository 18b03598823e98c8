#pragma once

#include "data/keylist.h"

#include <QString>
#include <functional>

class TDBDataModule;

// The delete of a list's selected rows, as every book does it: the keys and names come from the
// grid's selection, a question names the rows, one write deletes them all.
namespace forms {

// The names of a delete's question; a text of more than 1000 characters is cut there and ends
// with "  ... ".
QString shortenedNames(const QString& names);

// The integer keys of a selection's key text ("12, 7, 30"); a text that is no key list gives none.
data::KeyList keyListOf(const QString& keys);

// Runs the delete's statements in one write transaction, committed when they all ran. A failure
// is rolled back and shown once, "Помилка стирання: " and the server's message; false then.
bool runDelete(TDBDataModule& module, const std::function<void()>& statements);

} // namespace forms
