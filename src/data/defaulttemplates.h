#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class TDBDataModule;

namespace data {

// A row of FILES_PR as a new own firm receives it: the document kind, the name shown and the
// template file, relative to the firm's template folder.
struct DefaultTemplate {
    const char* kind;
    const char* name;
    const char* fileName;
};

// The twelve template rows of a new own firm, in the order they are written.
const std::array<DefaultTemplate, 12>& defaultTemplates();

// The document kinds a template row may have, in the order the template dialog offers them.
const QStringList& templateKinds();

// The four template sets of the data folder: the first digit says whether the firm charges VAT,
// the second whether it charges advertising tax.
const QStringList& templateSetFolders();
// The set ("00/", "10/", "11/", "01/") for a firm's VAT and advertising-tax percents; none for a
// negative one.
std::optional<QString> templateSetFolder(double vatPercent, double adTaxPercent);

// The folder an own firm's templates are read from: the stored folder as this workstation reaches
// it, or, when none is stored, the data folder's set for the firm's taxes ("00/" for percents that
// name none).
QString ownFirmTemplateFolder(const QString& dataDir, const QString& storedFolder, double vatPercent,
                              double adTaxPercent);

// Replaces the own firm's template rows by the defaults, on the data module's write query inside
// the write the caller holds open (a data::UpdateScope), so they commit or roll back with it.
void writeDefaultTemplates(TDBDataModule& module, int firmKey, const QString& userName);

// The same in a write of its own: committed once, rolled back whole on any failure, which goes
// on to the caller.
void replaceWithDefaultTemplates(TDBDataModule& module, int firmKey, const QString& userName);

} // namespace data
