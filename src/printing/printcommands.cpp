/*
 * Connects the print and export actions to their dialogs. A document command goes through
 * printCurrentDocument, which reads the current row of the kind's journal into a PrintOleJob,
 * reopens the template list for that kind and runs the print form on the job. The two
 * payment-order commands skip the journal row and open TPrintExportForm, told only whether to
 * print or to export.
 */
#include "printing/printcommands.h"

#include "printing/tprintexportform.h"

#include "data/dbdatamodule.h"
#include "forms/commandbinding.h"
#include "platform/dataset/field.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/modal.h"
#include "printing/documentfilenames.h"
#include "printing/tprintoleform.h"

namespace printing {

namespace {

// A kind without a journal here gives nullptr, which printCurrentDocument takes as nothing to
// print.
dataset::QueryDataSet* journalOf(TDBDataModule& module, data::DocKind kind) {
    switch (kind) {
    case data::DocKind::Dog: return module.DogQuery;
    case data::DocKind::Schet: return module.SchetQuery;
    case data::DocKind::Rashod: return module.RashodQuery;
    case data::DocKind::Nalog: return module.NalogQuery;
    default: return nullptr;
    }
}

} // namespace

void openTemplateList(TDBDataModule& module, data::DocKind kind, bool correction, int templateKey) {
    const data::DocPrintInfo* print = data::docPrintInfo(kind);
    std::vector<const char*> kinds = print->templateKinds;
    // An empty correction kind means that corrections use the ordinary templates; otherwise it
    // replaces the whole list instead of adding to it.
    if (correction && *print->correctionTemplateKind)
        kinds = {print->correctionTemplateKind};
    QStringList tests;
    // Parameters are numbered from 1, and the loop that sets them below must count the same way:
    // two kinds give FILE_KIND1 and FILE_KIND2.
    for (size_t i = 0; i < kinds.size(); ++i)
        tests << QStringLiteral("(FLS.FILE_KIND=:FILE_KIND%1)").arg(i + 1);
    // This query belongs to the module and is shared: TPrintExportForm puts its own statement into
    // it, so the list has to be reopened for each use.
    dataset::QueryDataSet* list = module.FilesPrQuery;
    list->close();
    list->setSql(QStringLiteral("SELECT FLS.* FROM files_pr FLS WHERE (FLS.FILE_MY_COMP=:M_KEY_ID) AND (%1) "
                                "ORDER BY FILE_NAME")
                     .arg(tests.join(QStringLiteral(" OR "))));
    // Without a current own firm the key stays 0, and only templates stored under firm 0 are
    // listed.
    int ownFirm = 0;
    if (module.MyFirmQuery->isActive() && !module.MyFirmQuery->isEmpty())
        ownFirm = module.MyFirmQuery->fieldByName(QStringLiteral("M_KEY_ID")).value().toInt();
    list->setParam(QStringLiteral("M_KEY_ID"), db::Value(ownFirm));
    for (size_t i = 0; i < kinds.size(); ++i)
        list->setParam(QStringLiteral("FILE_KIND%1").arg(i + 1), db::Value(QString::fromUtf8(kinds[i])));
    list->open();
    if (!list->locate(QStringLiteral("FILE_KEY_ID"), db::Value(templateKey)))
        list->first();
}

void printCurrentDocument(TDBDataModule& module, forms::Host& host, data::DocKind kind, bool application) {
    dataset::QueryDataSet* journal = journalOf(module, kind);
    if (!journal || !journal->isActive() || journal->isEmpty())
        return;
    const data::DocKindInfo& doc = data::docKind(kind);
    // Journals name their columns differently per kind, so fields are looked up by suffix through
    // the kind's column().
    auto field = [&](const char* suffix) -> dataset::Field& { return journal->fieldByName(doc.column(suffix)); };
    PrintOleJob job;
    job.kind = kind;
    job.key = field("KEY_ID").value().toInt();
    job.rates = {field("VAT_VAL").value().toMoney(), field("NR_VAL").value().toMoney()};
    job.vatRate = field("VAT_RATE").asString();
    // The kind is tested first, so K_NALOG_KEY is looked up only in the tax invoices' journal. A
    // key above 0 there makes the document a correction.
    const bool correction = kind == data::DocKind::Nalog && field("K_NALOG_KEY").value().toInt() > 0;
    openTemplateList(module, kind, correction, field("SHABLON").value().toInt());
    job.outputBase = documentFileName(module, kind, job.key, application);
    if (application)
        job.applicationTemplate = journal->fieldByName(QStringLiteral("DZUL1_FILENAME")).asString();
    TPrintOleForm form(module, host, job);
    ui::runModal(&form);
}

void bindPrintCommands(ui::ActionList& actions, forms::Host& host, TDBDataModule& module) {
    struct Command {
        const char* name;
        data::DocKind kind;
        bool application;
    };
    static const Command commands[] = {
        {"PrintDogAction", data::DocKind::Dog, false},       {"PrintSchetAction", data::DocKind::Schet, false},
        {"PrintRashodAction", data::DocKind::Rashod, false}, {"PrintNalogAction", data::DocKind::Nalog, false},
        {"PrintZULdogAction", data::DocKind::Dog, true},
    };
    // The command is copied into the handler, while module and host are held by reference and must
    // outlive the actions.
    for (const Command& c : commands)
        forms::bindCommand(actions, QLatin1String(c.name), [&module, &host, c] {
            printCurrentDocument(module, host, c.kind, c.application);
        });
    // The pairs live only as long as this loop, so output is captured by value. A new form is
    // built for each run and reads its settings afresh.
    for (const auto& [name, output] : {std::pair{"PrintPDraftAction", PDraftOutput::Print},
                                       std::pair{"ExportSelectedPDraftAction", PDraftOutput::Export}})
        forms::bindCommand(actions, QLatin1String(name), [&module, &host, output] {
            TPrintExportForm form(module, host, output);
            form.exec();
        });
}

} // namespace printing
