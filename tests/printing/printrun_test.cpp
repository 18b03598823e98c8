// One print run on a database document and an office in memory.
#include "data/datamodule_fixture.h"

#include "printing/printrun.h"
#include "support/fakeoffice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the print of one stored invoice with three lines against a fake office, and records what
// the run logs, reports, asks and shows through its hooks.
class PrintRun : public DataModule {
protected:
    void SetUp() override {
        // Firm 2 is the invoice's own firm (S_MY_COMP) and firm 10 its buyer; the lines refer to
        // the invoice by its key 50.
        addOwnFirm(2, "Наша");
        exec("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (10, 'Покупець')");
        exec("INSERT INTO SCHET (S_KEY_ID, S_NUMBER, S_COMP_ID, S_MY_COMP, S_SHABLON) VALUES (50, 'Р-1', 10, 2, 0)");
        for (int n = 1; n <= 3; ++n)
            exec("INSERT INTO SCHET_T (ST_SCHET, ST_LNAME) VALUES (50, :N)", {{"N", QStringLiteral("Товар %1").arg(n)}});
        module = create();
        // The template files are empty, since the run needs them to exist while their content
        // comes from the fake office, which is keyed by file name. "missing.doc" is left out on
        // purpose for the test of a template that is not found.
        for (const char* name : {"schet.doc", "schet.xls", "SCHET.DOC", "schet.txt"}) {
            QFile f(templates.filePath(name));
            f.open(QIODevice::WriteOnly);
        }
        // Room for two lines against the document's three, which brings up the question about
        // lines left out.
        office.writerBodies["schet.doc"] = "№ _СчетНомер_: [_СчетТоварПолноеНазвание1_] [_СчетТоварПолноеНазвание2_]";
        office.writerBodies["SCHET.DOC"] = office.writerBodies["schet.doc"];
        office.sheets["schet.xls"] = {{office::Cell::ofText("_СчетТоварПолноеНазвание1_")},
                                      {office::Cell::ofText("_СчетТоварПолноеНазваниеNNN_")}};
        hooks.log = [this](const QString& line) { log << line; };
        hooks.error = [this](const QString& text) { errors << text; };
        // The hooks read answer and printer when they are called, so a test can change either
        // after SetUp.
        hooks.confirm = [this](const QString& q) { questions << q; return answer; };
        hooks.hasDefaultPrinter = [this] { return printer; };
        hooks.show = [this](const QString& path) { shown << path; };
    }

    printing::PrintOutcome run(const char* file, bool print) {
        printing::PrintRequest request;
        request.kind = data::DocKind::Schet;
        request.key = 50;
        request.templatePath = templates.filePath(file);
        // The base has no extension: the saved copy takes the template's, .doc or .xls.
        request.outputBase = out.filePath("docs/Р-1_Покупець");
        request.print = print;
        return printing::runPrint(*module, office, request, hooks);
    }

    std::unique_ptr<TDBDataModule> module;
    testsupport::FakeOffice office;
    QTemporaryDir templates, out;
    printing::PrintRunHooks hooks;
    QStringList log, errors, questions, shown;
    bool answer = true;
    bool printer = true;
};

TEST_F(PrintRun, ADocTemplateIsFilledSavedAndPrintedAfterTheQuestionOfLinesLeftOut) {
    // Lines left out make the outcome a warning even after the user agrees to print; they are not
    // reported as an error.
    EXPECT_EQ(run("schet.doc", true), printing::PrintOutcome::DoneWithWarnings);
    ASSERT_EQ(questions, QStringList{"Шаблон вміщує 2 рядків товарів, документ має 3. Друкувати все одно?"});
    const QString saved = out.filePath("docs/Р-1_Покупець.doc");
    EXPECT_EQ(office.savedText.value(saved), "№ Р-1: [Товар 1] [Товар 2]");
    EXPECT_TRUE(log.contains("- Друк файлу Word"));
    EXPECT_EQ(log.last(), "- ВИКОНАНО З ПОПЕРЕДЖЕННЯМИ!");
    EXPECT_TRUE(errors.isEmpty());

    // Refusing the question must stop the run before anything is saved. The log is cleared so that
    // only the second run's lines are checked.
    answer = false;
    log.clear();
    EXPECT_EQ(run("schet.doc", true), printing::PrintOutcome::Stopped);
    EXPECT_FALSE(log.contains("- Запис файлу Word"));
}

TEST_F(PrintRun, AnXlsTemplateIsShownFromItsSavedCopyAndACleanRunSucceeds) {
    EXPECT_EQ(run("schet.xls", false), printing::PrintOutcome::Done);
    const QString saved = out.filePath("docs/Р-1_Покупець.xls");
    EXPECT_EQ(shown, QStringList{saved});
    // Three rows from a template of two.
    EXPECT_EQ(office.savedText.value(saved), "Товар 1\nТовар 2\nТовар 3");
    EXPECT_EQ(log.last(), "- УСПІШНО!");
    EXPECT_FALSE(log.contains("- Друк файлу Excel"));
}

TEST_F(PrintRun, TemplatesItCannotFillAndAnOfficeThatFailsAreReported) {
    struct Case { const char* file; bool dead; const char* message; };
    const Case cases[] = {
        {"missing.doc", false, "Файл шаблону не знайдений.\n\rПотрібно перевірити настройки для шаблонів."},
        {"schet.txt", false, "Шаблон «schet.txt» не може бути заповнений: програма заповнює шаблони .doc та .xls."},
        {"schet.xls", true, "Не вдалося виконати дію в офісній програмі: офісна програма завершилася"},
    };
    // Each case must give exactly one error. "schet.txt" does exist, so its refusal comes from the
    // extension, and "schet.xls" is a good template, so its failure comes from the office alone.
    for (const Case& c : cases) {
        errors.clear();
        log.clear();
        office.dead = c.dead;
        EXPECT_EQ(run(c.file, true), printing::PrintOutcome::Stopped) << c.file;
        EXPECT_EQ(errors, QStringList{QString::fromUtf8(c.message)}) << c.file;
        EXPECT_FALSE(log.contains("- УСПІШНО!"));
    }
    office.dead = false;
    errors.clear();
    // This template also holds only two of the three lines, so the run may end with warnings; just
    // a stop would mean that the extension was refused.
    EXPECT_NE(run("SCHET.DOC", false), printing::PrintOutcome::Stopped) << "extensions compare without case";
}

TEST_F(PrintRun, WithoutADefaultPrinterTheSavedCopyIsNamed) {
    // The missing printer does not fail the run: the copy is saved, the outcome stays Done, and
    // the error hook tells where the file is.
    printer = false;
    EXPECT_EQ(run("schet.xls", true), printing::PrintOutcome::Done);
    EXPECT_EQ(errors, QStringList{"Не знайдено принтера за умовчанням. Документ збережено: " +
                                  out.filePath("docs/Р-1_Покупець.xls")});
}

} // namespace
