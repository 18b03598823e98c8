#pragma once

#include "platform/types/money.h"

#include <QString>
#include <optional>

namespace dataset {
class DataSet;
}

// How the goods book reads its figures and names a copy.
namespace refbooks {

// Price and factor edits take at most this many characters.
inline constexpr int FigureEditLength = 12;

// A price as typed: empty is 0; a text that is no amount (a lone separator, "1,2,3") is none.
std::optional<types::Money> tovarPrice(const QString& text);
// A factor as typed: empty or 0 is 1; a text that is no whole number, or beyond one, is none.
std::optional<int> tovarFactor(const QString& text);
// The short name of a copy: the name and "_", cut to one character less than the column holds.
QString duplicateName(const QString& name, int maxLength);
// The quick find of the goods: each text column in the list's order, the rows whose value begins
// with the text whatever the case; the first column with such a row stops it there. Nothing
// found leaves the list where it was.
void findTovar(dataset::DataSet& goods, const QString& text);

} // namespace refbooks
