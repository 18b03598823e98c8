#pragma once

#include "data/dockinds.h"
#include "data/doctotals.h"
#include "printing/fillsource.h"

#include <functional>

class TDBDataModule;

namespace office {
class Office;
}

namespace printing {

// One document to print through a template, as a print command prepares it.
struct PrintRequest {
    data::DocKind kind = data::DocKind::Schet;
    int key = 0;
    QString templatePath; // the file to fill
    QString outputBase;   // the saved copy without its extension
    bool print = true;    // false: saved and shown in the desktop's office program
    data::TaxRates rates;
    QString vatRate;
};

// What a run asks of its window.
struct PrintRunHooks {
    std::function<void(const QString& line)> log = [](const QString&) {};
    FillProgress progress;
    // A question with Yes and No; true for Yes.
    std::function<bool(const QString& question)> confirm = [](const QString&) { return true; };
    // An error message to the user.
    std::function<void(const QString& text)> error = [](const QString&) {};
    std::function<bool()> hasDefaultPrinter;
    // Opens the saved copy in the desktop's program for it.
    std::function<void(const QString& path)> show;
};

enum class PrintOutcome { Done, DoneWithWarnings, Stopped };

// The template is filled with the document, saved as outputBase + its extension, then printed
// and closed, or shown. The log ends "- УСПІШНО!" only for a clean run; lines left out, a
// function's error or a marker without data end it "- ВИКОНАНО З ПОПЕРЕДЖЕННЯМИ!".
PrintOutcome runPrint(TDBDataModule& module, office::Office& office, const PrintRequest& request,
                      const PrintRunHooks& hooks);

} // namespace printing
