#pragma once

#include <QString>

class TDBDataModule;

namespace data {

// The folder printed copies and exported registers go to: the own firm's documents folder, or
// the data folder's "documents/" when it has none; always ending with "/".
QString documentsFolder(const TDBDataModule& module);

} // namespace data
