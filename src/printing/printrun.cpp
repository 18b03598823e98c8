/*
 * Runs one print job: fills a .doc or .xls template with a document's data through the office
 * program, saves the copy, then prints or shows it. The print query is opened before the template,
 * since its facts feed the template functions, the row check and the fill. What the fill reports
 * goes to the log hook, and its warnings decide between the two finished outcomes.
 */
#include "printing/printrun.h"

#include "data/dbdatamodule.h"
#include "data/fieldaliases.h"
#include "data/templatefunctions.h"
#include "platform/dataset/querydataset.h"
#include "platform/office/office.h"
#include "printing/excelfill.h"
#include "printing/wordfill.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace printing {

namespace {

QString officeFailure(const office::OfficeError& e) {
    return QStringLiteral("Не вдалося виконати дію в офісній програмі: ") + QString::fromUtf8(e.what());
}

// The saved copy replaces an earlier one; its folder is made when missing.
void prepareOutput(const QString& path) {
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
}

} // namespace

PrintOutcome runPrint(TDBDataModule& module, office::Office& office, const PrintRequest& request,
                      const PrintRunHooks& hooks) {
    if (!QFileInfo(request.templatePath).isFile()) {
        hooks.error(QStringLiteral("Файл шаблону не знайдений.\n\rПотрібно перевірити настройки для шаблонів."));
        return PrintOutcome::Stopped;
    }
    // Lower case lets "Dog.DOC" pass as "doc"; the saved copy then gets the lower-case extension
    // too. Both checks on the template come before any query or office work.
    const QString extension = QFileInfo(request.templatePath).suffix().toLower();
    if (extension != QLatin1String("doc") && extension != QLatin1String("xls")) {
        hooks.error(QStringLiteral("Шаблон «%1» не може бути заповнений: програма заповнює шаблони .doc та .xls.")
                        .arg(QFileInfo(request.templatePath).fileName()));
        return PrintOutcome::Stopped;
    }

    FillSource source;
    source.query = module.QueryPrintExport;
    // Has to run before the context below is made, which takes the document's own currency and
    // account from these facts.
    source.facts = data::openPrintQuery(*module.QueryPrintExport, request.kind, request.key);
    source.aliases = data::aliasesByField(*module.FieldsIBClientDataSet);
    const data::TemplateFunctionContext context = module.TemplateFunctionContextFor(
        source.facts.docOwnCurrency, source.facts.docOwnAccount, request.rates, request.vatRate);
    // Holds the context by reference, so source can be used only within this run.
    source.callFunction = [&](QStringList* log, const QString& argument, const QString& name) {
        return TDBDataModule::CallTemplateFunction(log, argument, name, context);
    };

    FillReport report;
    // Clearing after each pass keeps lines from being logged twice, as the error handler below may
    // flush again.
    auto flush = [&] {
        for (const QString& line : report.log)
            hooks.log(line);
        report.log.clear();
    };
    const QString output = request.outputBase + QLatin1Char('.') + extension;
    try {
        if (extension == QLatin1String("doc")) {
            hooks.log(QStringLiteral("- Підключення Word"));
            auto doc = office.openWriter(request.templatePath);
            hooks.log(QStringLiteral("- Початок обробки шаблону Word"));
            const QString templateText = doc->text();
            const int rows = wordLineRows(templateText, source);
            // Asked only for a real print: with room for 10 rows and a document of 12 lines, the
            // user decides. On No the run ends before prepareOutput, so an earlier saved copy
            // stays.
            if (request.print && source.facts.lineCount > rows &&
                !hooks.confirm(QStringLiteral("Шаблон вміщує %1 рядків товарів, документ має %2. Друкувати все одно?")
                                   .arg(rows)
                                   .arg(source.facts.lineCount))) {
                doc->close();
                return PrintOutcome::Stopped;
            }
            FillProgress progress = hooks.progress;
            fillWordTemplate(*doc, templateText, source, report, progress);
            flush();
            hooks.log(QStringLiteral("- Запис файлу Word"));
            // Removes the earlier copy only now, after the fill, so a fill that throws leaves it
            // in place.
            prepareOutput(output);
            doc->saveAs(output);
            // This hook has no default, and calling an empty std::function would throw, so it is
            // tested first. The log, confirm and error hooks have defaults and are called
            // directly.
            if (request.print && hooks.hasDefaultPrinter && hooks.hasDefaultPrinter()) {
                hooks.log(QStringLiteral("- Друк файлу Word"));
                doc->print();
            }
            doc->close();
        } else {
            hooks.log(QStringLiteral("- Підключення Excel"));
            auto book = office.openCalc(request.templatePath);
            hooks.log(QStringLiteral("- Початок обробки шаблону Excel"));
            FillProgress progress = hooks.progress;
            fillExcelTemplate(*book, source, report, progress);
            flush();
            hooks.log(QStringLiteral("- Запис файлу Excel"));
            prepareOutput(output);
            book->saveAs(output);
            if (request.print && hooks.hasDefaultPrinter && hooks.hasDefaultPrinter()) {
                hooks.log(QStringLiteral("- Друк файлу Excel"));
                book->print();
            }
            book->close();
        }
    } catch (const office::OfficeError& e) {
        // Hands over the lines gathered before the failure, so the log shows how far the fill got.
        // Exceptions of other types pass on to the caller.
        flush();
        hooks.log(QStringLiteral("1: ") + officeFailure(e));
        hooks.error(officeFailure(e));
        return PrintOutcome::Stopped;
    }
    // A missing printer is only reported: the copy is already saved, and the outcome still depends
    // on the warnings alone.
    if (request.print && !(hooks.hasDefaultPrinter && hooks.hasDefaultPrinter()))
        hooks.error(QStringLiteral("Не знайдено принтера за умовчанням. Документ збережено: ") + output);
    if (!request.print && hooks.show)
        hooks.show(output);
    const bool warned = !report.warnings.isEmpty();
    hooks.log(warned ? QStringLiteral("- ВИКОНАНО З ПОПЕРЕДЖЕННЯМИ!") : QStringLiteral("- УСПІШНО!"));
    return warned ? PrintOutcome::DoneWithWarnings : PrintOutcome::Done;
}

} // namespace printing
