#pragma once

#include <QString>
#include <QStringList>
#include <array>

class TDBDataModule;

namespace documents {

// A payment-order template as its book saves it.
struct PDraftTemplate {
    QString name;
    int firmKey = 0;
    int accountKey = 0;
    std::array<QString, 4> usage;
    bool budget = false;
};

enum class TemplateSave { Saved, NameTaken, NotFound, Failed };

// Inserts the template (an empty storedName) or updates the one stored under storedName, which
// renames it when the name changed; one statement committed at once. The name's key refuses a
// name another template has, even one saved meanwhile elsewhere: NameTaken. An update that
// finds no row (the template was deleted meanwhile) writes nothing: NotFound. Each outcome but
// Saved is shown to the user once here.
TemplateSave savePDraftTemplate(TDBDataModule& module, const PDraftTemplate& record, const QString& storedName);

// Deletes the templates of these names (each bound as a parameter) in one write; false when it
// failed, which was shown.
bool deletePDraftTemplates(TDBDataModule& module, const QStringList& names);

} // namespace documents
