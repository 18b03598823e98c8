// The print dialog with an office in memory.
#include "data/datamodule_fixture.h"

#include "platform/dataset/querydataset.h"
#include "platform/ui/datagrid.h"
#include "printing/printcommands.h"
#include "printing/tprintoleform.h"
#include "support/fakehost.h"
#include "support/fakeoffice.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Own firm 2 has three templates of one kind: 30 can be filled, 31 has a file of an unsupported
// type, and 32 has no file on disk. Document 50 uses template 30. Office, opener and printer check
// are replaced through static setters, so the tests start no outside program and read the results
// from the fake office and the opened list.
class PrintOleForm : public DataModule {
protected:
    void SetUp() override {
        addOwnFirm(2, "Наша");
        exec("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (10, 'Покупець')");
        exec("INSERT INTO FILES_PR (FILE_KEY_ID, FILE_MY_COMP, FILE_KIND, FILE_NAME, FILE_FILENAME) VALUES "
             "(30, 2, 'Рахунок', 'Рахунок', 'schet.xls')");
        exec("INSERT INTO FILES_PR (FILE_KEY_ID, FILE_MY_COMP, FILE_KIND, FILE_NAME, FILE_FILENAME) VALUES "
             "(31, 2, 'Рахунок', 'Старий', 'old.txt')");
        exec("INSERT INTO FILES_PR (FILE_KEY_ID, FILE_MY_COMP, FILE_KIND, FILE_NAME, FILE_FILENAME) VALUES "
             "(32, 2, 'Рахунок', 'Зник', 'gone.doc')");
        exec("INSERT INTO SCHET (S_KEY_ID, S_NUMBER, S_COMP_ID, S_MY_COMP, S_SHABLON) VALUES (50, 'Р-1', 10, 2, 30)");
        module = create();
        module->MyFirmQuery->locate("M_KEY_ID", db::Value(2));
        module->TemplateDir = templates.path() + "/";
        // gone.doc is left out on purpose, as template 32 must point to a missing file. zul.doc
        // has no template row and is reached by its path alone.
        for (const char* name : {"schet.xls", "old.txt", "zul.doc"}) {
            QFile f(templates.filePath(name));
            f.open(QIODevice::WriteOnly);
        }
        auto fake = std::make_shared<testsupport::FakeOffice>();
        fake->sheets["schet.xls"] = {{office::Cell::ofText("№ _СчетНомер_")}};
        fake->writerBodies["zul.doc"] = "Заявка _ЗаявкаДоговорРег_";
        office = fake.get();
        // The factory must hand over an office the caller owns, yet the tests read the fake after
        // the form is done with it. So it returns a thin wrapper that forwards to one shared fake.
        // The raw pointer stays valid while the factory holds its copy, that is, until TearDown
        // replaces it.
        TPrintOleForm::setOfficeFactory([fake] {
            struct Shared : office::Office {
                std::shared_ptr<testsupport::FakeOffice> o;
                std::unique_ptr<office::WriterDocument> openWriter(const QString& p) override { return o->openWriter(p); }
                std::unique_ptr<office::CalcDocument> openCalc(const QString& p) override { return o->openCalc(p); }
                void shutdown() override { o->shutdown(); }
            };
            auto s = std::make_unique<Shared>();
            s->o = fake;
            return s;
        });
        TPrintOleForm::setOpener([this](const QString& path) { opened << path; });
        // A fixed yes keeps the tests independent of the printers set up on the machine.
        TPrintOleForm::setDefaultPrinterCheck([] { return true; });
        printing::openTemplateList(*module, data::DocKind::Schet, false, 30);
    }
    // The setters are static and their functions outlive the test, while the opener captures this
    // fixture, so it has to be replaced here. The printer check captures nothing and may stay.
    void TearDown() override {
        TPrintOleForm::setOfficeFactory([] { return std::make_unique<testsupport::FakeOffice>(); });
        TPrintOleForm::setOpener([](const QString&) {});
    }

    PrintOleJob job(const QString& application = {}) {
        PrintOleJob j;
        j.kind = data::DocKind::Schet;
        j.key = 50;
        // The base carries no extension; the template supplies it, so schet.xls is saved under
        // this name with .xls and zul.doc with .doc.
        j.outputBase = out.filePath("Р-1_Покупець");
        j.applicationTemplate = application;
        return j;
    }

    std::unique_ptr<TDBDataModule> module;
    testsupport::FakeHost host;
    testsupport::FakeOffice* office = nullptr;
    QTemporaryDir templates, out;
    QStringList opened;
};

TEST_F(PrintOleForm, PrintKeepsTheButtonsAShowOpensTheSavedCopyAndClosingEndsTheOffice) {
    TPrintOleForm form(*module, host, job());
    EXPECT_EQ(form.windowTitle(), "Друк документів");
    EXPECT_EQ(form.TemplatesDBGrid->model()->rowCount(), 3) << "every template of the kind is offered";
    // The list starts locked on the template of the document and opens for another choice once the
    // box is clicked.
    EXPECT_FALSE(form.TemplatesDBGrid->isEnabled());
    form.MakeEditableCB->click();
    EXPECT_TRUE(form.TemplatesDBGrid->isEnabled());

    form.PrintBtn->click();
    EXPECT_TRUE(form.PrintBtn->isEnabled());
    EXPECT_TRUE(form.PreviewBtn->isEnabled());
    EXPECT_EQ(form.MemoErrors->toPlainText().split('\n').last(), "- УСПІШНО!");
    EXPECT_EQ(office->savedText.value(out.filePath("Р-1_Покупець.xls")), "№ Р-1");

    // A preview hands the saved copy to the opener and, unlike a print, disables both buttons.
    form.PreviewBtn->click();
    EXPECT_FALSE(form.PrintBtn->isEnabled());
    EXPECT_FALSE(form.PreviewBtn->isEnabled());
    EXPECT_EQ(opened, QStringList{out.filePath("Р-1_Покупець.xls")});
    form.ExitBtn->click();
    // One shutdown in all, although the form has both printed and previewed by now.
    EXPECT_EQ(office->shutdowns, 1);
}

TEST_F(PrintOleForm, TheChosenTemplateIsFilledAndTheOnesItCannotFillAreReported) {
    struct Case { int templateKey; const char* message; };
    const Case cases[] = {
        {31, "Шаблон «old.txt» не може бути заповнений: програма заповнює шаблони .doc та .xls."},
        {32, "Файл шаблону не знайдений.\n\rПотрібно перевірити настройки для шаблонів."},
    };
    for (const Case& c : cases) {
        TPrintOleForm form(*module, host, job());
        // The form fills the template that is current in the module's query, so moving that query
        // is how a row gets chosen here.
        module->FilesPrQuery->locate("FILE_KEY_ID", db::Value(c.templateKey));
        messages.answer(ui::mrOk);
        form.PrintBtn->click();
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
        // The fake office is shared by both rounds, so an empty list shows that neither template
        // led to a saved document.
        EXPECT_TRUE(office->saved.isEmpty());
    }
}

TEST_F(PrintOleForm, TheApplicationPrintFillsTheContractsTemplateWithTheListHidden) {
    TPrintOleForm form(*module, host, job(templates.filePath("zul.doc")));
    // isHidden reports an explicit hide. The form is never shown, so isVisible would be false for
    // these controls even if nobody had hidden them.
    EXPECT_TRUE(form.MakeEditableCB->isHidden());
    EXPECT_TRUE(form.TemplatesDBGrid->isHidden());
    EXPECT_EQ(form.ShablonLabel->text(), templates.filePath("zul.doc"));
    form.PrintBtn->click();
    EXPECT_EQ(office->saved, QStringList{out.filePath("Р-1_Покупець.doc")});
}

} // namespace
