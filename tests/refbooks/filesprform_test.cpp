#include "myfirmform_fixture.h"
#include "platform/dataset/querydataset.h"
#include "platform/report/layoutfile.h"
#include "platform/report/reportdesigner.h"
#include "platform/report/reporterror.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbtext.h"
#include "refbooks/filesprform.h"
#include "refbooks/myfirmrules.h"
#include "support/modalhandler.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Adds template rows, the template dialog and row selection to the own-firm fixture. Rows added
// before openBook are there when the book first reads them; later changes by statement go past its
// queries.
class OwnFirmTemplates : public OwnFirmBook {
protected:
    // The database gives the key, and the highest one is read back as the new row's. That holds as
    // long as no row with a larger key has been put in by hand.
    int addTemplate(int firm, const QString& name, const QString& file, const QString& kind = QStringLiteral("Рахунок"))
    {
        exec(QStringLiteral("INSERT INTO FILES_PR (FILE_MY_COMP, FILE_KIND, FILE_NAME, FILE_FILENAME) "
                            "VALUES (:F, :K, :N, :FN)"),
             {{"F", firm}, {"K", kind}, {"N", name}, {"FN", file}});
        return scalar(QStringLiteral("SELECT MAX(FILE_KEY_ID) FROM FILES_PR")).toInt();
    }
    void standOnTemplate(int key) { ASSERT_TRUE(module->FilesPrQuery->locate(QStringLiteral("FILE_KEY_ID"), key)); }
    // The dialog takes the current firm from the book's data source, and an edit also loads the
    // current template row, so both positions must be set before this call.
    std::unique_ptr<TFilesPrForm> dialog(bool isNew)
    {
        auto d = std::make_unique<TFilesPrForm>(*module, host, book->MyFirmDS);
        d->IsNew = isNew ? 1 : 0;
        if (!isNew)
            d->LoadTemplateRecord();
        return d;
    }
    // The rows are added to whatever is selected already; nothing is cleared first.
    void selectTemplateRows(std::initializer_list<int> rows)
    {
        auto* selection = book->TemplatesDBGrid->selectionModel();
        for (int row : rows)
            selection->select(book->TemplatesDBGrid->model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Creates the folder if needed. The path ends in a slash because callers append file names to
    // it directly.
    QString templateFolder()
    {
        const QString folder = mainForm.DataDir() + QStringLiteral("10/");
        QDir().mkpath(folder);
        return folder;
    }
};

TEST_F(OwnFirmTemplates, AFileNameBelongsToOneTemplateOfAFirm)
{
    const int a = addTemplate(alpha, QStringLiteral("А"), QStringLiteral("a.xls"));
    addTemplate(alpha, QStringLiteral("Б"), QStringLiteral("b.xls"));
    openBook();
    const struct {
        int firm;
        int edited; // 0: a new row
        const char* file;
        bool saved;
    } cases[] = {
        {alpha, a, "a.xls", true},  // its own name kept
        {alpha, a, "b.xls", false}, // another template's
        {alpha, 0, "b.xls", false},
        {beta, 0, "a.xls", true}, // another firm may use the same file
    };
    // The cases share one database. The first one saves a.xls over itself, so b.xls stays with the
    // other template for the two refusals. The saved case of beta comes last and leaves the query
    // on its row.
    for (const auto& c : cases) {
        standOnOwnFirm(c.firm);
        if (c.edited)
            standOnTemplate(c.edited);
        auto d = dialog(c.edited == 0);
        d->TplNameEdit->setText(QStringLiteral("Назва"));
        d->TplKindCombo->setCurrentIndex(0);
        d->TplFileEdit->setText(QString::fromLatin1(c.file));
        // An answer is queued only for the cases that must be refused, since a successful save
        // shows no message.
        if (!c.saved)
            messages.answer(ui::mrOk);
        d->SaveBtn->click();
        EXPECT_EQ(d->result() == ui::mrOk, c.saved) << c.file;
        if (!c.saved) {
            EXPECT_EQ(messages.last().text, QStringLiteral("Такий файл вже використовується в шаблонах для даної "
                                                           "фірми.\n\rЗбереження неможливе."));
        }
    }
    // A save also records the user's name in the row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FILE_USERNAME FROM FILES_PR WHERE FILE_MY_COMP = :F"), {{"F", beta}}).toString(),
              QStringLiteral("Марія"));
    // Still the two original rows: the refused new one left nothing behind.
    EXPECT_EQ(templateCount(alpha), 2);
    EXPECT_EQ(currentKey(module->FilesPrQuery, "FILE_MY_COMP"), beta);
}

TEST_F(OwnFirmTemplates, AFileWithAFolderIsRefusedAndADeletedRowIsWrittenAnew)
{
    const int a = addTemplate(alpha, QStringLiteral("А"), QStringLiteral("a.xls"));
    openBook();
    standOnTemplate(a);
    auto d = dialog(false);
    // A path is refused whether it leads out of the template folder or into a subfolder. The
    // dialog stays open, so the same one is used for the next attempt.
    for (const char* file : {"../x.doc", "sub/x.doc"}) {
        d->TplFileEdit->setText(QString::fromLatin1(file));
        messages.answer(ui::mrOk);
        d->SaveBtn->click();
        EXPECT_EQ(messages.last().text, QStringLiteral("Вкажіть лише ім’я файлу з папки шаблонів!"));
        EXPECT_EQ(d->result(), 0);
    }
    d->TplFileEdit->setText(QStringLiteral("a2.xls"));
    // The row disappears behind the open dialog, so the next save finds it gone, asks, and on Yes
    // inserts it.
    exec(QStringLiteral("DELETE FROM FILES_PR"));
    messages.answer(ui::mrYes);
    d->SaveBtn->click();
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Автор: Невідомий користувач стер запис, ")));
    EXPECT_EQ(d->result(), ui::mrOk);
    EXPECT_EQ(scalar(QStringLiteral("SELECT FILE_FILENAME FROM FILES_PR WHERE FILE_MY_COMP = :F"), {{"F", alpha}})
                  .toString(),
              QStringLiteral("a2.xls"));
    EXPECT_NE(currentKey(module->FilesPrQuery, "FILE_KEY_ID"), a) << "written anew under a key of its own";
}

TEST_F(OwnFirmTemplates, TemplatesInUseAreNotDeleted)
{
    const int a = addTemplate(alpha, QStringLiteral("А"), QStringLiteral("a.xls"));
    const int b = addTemplate(alpha, QStringLiteral("Б"), QStringLiteral("b.xls"));
    // Only the second template is used, by an invoice. One used template must be enough to block
    // the whole selection.
    exec(QStringLiteral("INSERT INTO SCHET (S_MY_COMP, S_NUMBER, S_SHABLON) VALUES (:F, 'С-12', :T)"),
         {{"F", alpha}, {"T", b}});
    openBook();
    standOnTemplate(a);
    selectTemplateRows({0, 1});
    // Two answers for two messages: the question whether to delete, then the refusal.
    messages.answer(ui::mrYes).answer(ui::mrOk);
    book->DeleteTemplateActionExecute();
    // The clipboard gets the list of documents, with a line break before the kind and a comma
    // after each number. The message shows the same list ending in dots.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("\r\nРахунок: С-12, "));
    EXPECT_EQ(messages.last().text, QStringLiteral("Стирання неможливе, так як вибрані шаблони використовуються\r\n"
                                                   "документами в програмі.\r\nСписок документів знаходиться в буфері "
                                                   "обміну: \r\n\r\nРахунок: С-12, ..."));
    // The unused template stays as well, so a refused deletion removes nothing, not even in part.
    EXPECT_EQ(templateCount(alpha), 2);

    messages.answer(ui::mrYes);
    standOnTemplate(a);
    // With no row selected the deletion falls back on the current record, which is the unused
    // template, and it goes through.
    book->TemplatesDBGrid->selectionModel()->clearSelection();
    book->DeleteTemplateActionExecute();
    EXPECT_EQ(templateCount(alpha), 1);
}

TEST(TemplateUsage, KindsInOrderEachWithItsNumbers)
{
    refbooks::TemplateUsers users;
    users.contracts = {QStringLiteral("Д1")};
    users.waybills = {QStringLiteral("В1"), QStringLiteral("В2")};
    // Each kind in use gives one part, its numbers each followed by a comma and a space, with a
    // line break between kinds. Kinds without documents are left out, so no users at all give an
    // empty text.
    EXPECT_EQ(refbooks::templateUsageText(users), QStringLiteral("Договір: Д1, \r\nВидаткова: В1, В2, "));
    EXPECT_EQ(refbooks::templateUsageText({}), QString());
}

TEST_F(OwnFirmTemplates, TheDefaultsReplaceTheRowsOrLeaveThemOnAFailure)
{
    addTemplate(alpha, QStringLiteral("Стара"), QStringLiteral("old.doc"));
    openBook();
    // The fifth default row meets a row that holds its key already.
    const int taken = scalar(QStringLiteral("SELECT GEN_ID(FILES_PR_KEY_GEN, 0) FROM RDB$DATABASE")).toInt() + 5;
    // GEN_ID with a step of 0 reads the generator without moving it, so its value plus 5 is the
    // key the fifth insert will draw. Firm 99 keeps the blocking row out of alpha's count.
    exec(QStringLiteral("INSERT INTO FILES_PR (FILE_KEY_ID, FILE_MY_COMP, FILE_NAME) VALUES (:K, 99, 'З')"), {{"K", taken}});
    messages.answer(ui::mrYes).answer(ui::mrOk);
    book->CreateDefsActionExecute();
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Помилка запису до бази даних. \r\n")));
    // Four defaults had gone in before the fifth failed. The single old row shows that they were
    // undone and that its own deletion was undone too.
    EXPECT_EQ(templateCount(alpha), 1);
    EXPECT_EQ(module->FilesPrQuery->fieldByName(QStringLiteral("FILE_NAME")).asString(), QStringLiteral("Стара"));

    exec(QStringLiteral("DELETE FROM FILES_PR WHERE FILE_MY_COMP = 99"));
    messages.answer(ui::mrYes);
    book->CreateDefsActionExecute();
    EXPECT_EQ(templateCount(alpha), 12);
    EXPECT_EQ(module->FilesPrQuery->recordCount(), 12);
}

// Puts a script named xdg-open first in the PATH and four empty files in the template folder, so
// opening a file through the desktop leaves a trace instead of starting a program.
class TemplateFiles : public OwnFirmTemplates {
protected:
    TemplateFiles()
    {
        // The desktop's opener, recording what it was asked to open.
        QFile opener(bin.path() + QStringLiteral("/xdg-open"));
        opener.open(QIODevice::WriteOnly);
        // The script appends each of its arguments as a line to the record file. arg replaces the
        // %1 with that file's path and leaves the %s for the shell's printf.
        opener.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\n").arg(record()).toUtf8());
        opener.close();
        opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        savedPath = qgetenv("PATH");
        // The script's folder goes in front so that it is found before an installed xdg-open. The
        // old PATH stays behind it because the script still needs the shell's tools.
        qputenv("PATH", bin.path().toLocal8Bit() + ':' + savedPath);
        for (const char* name : {"ACT.XLS", "dog.doc", "notes.txt", "plat_1.frf"}) {
            QFile file(templateFolder() + QString::fromLatin1(name));
            file.open(QIODevice::WriteOnly);
        }
    }
    // The environment belongs to the whole process, so later tests would otherwise look for
    // programs in a folder that is gone.
    ~TemplateFiles() override { qputenv("PATH", savedPath); }
    // What the report engine says of a file that is no layout of ours.
    static QString layoutRefusal(const QString& path)
    {
        // The expected text is taken from the engine itself, so the test does not repeat its
        // wording. A file that loads gives an empty string.
        try {
            report::loadLayout(path);
        } catch (const report::ReportError& e) {
            return e.message();
        }
        return {};
    }
    QString record() const { return bin.path() + QStringLiteral("/opened.txt"); }
    // The opener runs as a separate process and may finish after the click returns, so the record
    // file is awaited for up to five seconds, looking every 20 ms. If it never appears, the result
    // is empty.
    QString opened()
    {
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(record()) && waited.elapsed() < 5000)
            QThread::msleep(20);
        QFile file(record());
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    QTemporaryDir bin;
    QByteArray savedPath;
};

TEST_F(TemplateFiles, TheListShowsTheFirmsTemplateFolderOrTheDefaultOne)
{
    exec(QStringLiteral("UPDATE MY_FIRM SET M_TPL_DIR = :D WHERE M_KEY_ID = :K"), {{"D", templateFolder()}, {"K", alpha}});
    // This folder does not exist, so beta must fall back on the data folder.
    exec(QStringLiteral("UPDATE MY_FIRM SET M_TPL_DIR = '/no/such/folder/' WHERE M_KEY_ID = :K"), {{"K", beta}});
    openBook();
    auto d = dialog(true);
    EXPECT_EQ(d->templateFolder(), templateFolder());
    EXPECT_EQ(d->FolderLabel->text(), templateFolder());
    QStringList listed;
    for (int i = 0; i < d->FileListBox1->count(); ++i)
        listed << d->FileListBox1->item(i)->text();
    // notes.txt is in the folder but not in the list, while ACT.XLS is, so files are chosen by
    // extension and its letter case does not matter.
    EXPECT_EQ(listed, (QStringList{"ACT.XLS", "dog.doc", "plat_1.frf"}));
    d->FileListBox1->setCurrentRow(1);
    d->Button1->click();
    EXPECT_EQ(d->TplFileEdit->text(), QStringLiteral("dog.doc"));
    EXPECT_EQ(d->MyFirmDBText->text(), QStringLiteral("ТОВ «Альфа»"));

    standOnOwnFirm(beta);
    auto other = dialog(true);
    EXPECT_EQ(other->templateFolder(), mainForm.DataDir());
    // The label says that no folder is given, although templateFolder() still returns the default
    // one.
    EXPECT_EQ(other->FolderLabel->text(), QStringLiteral("Папка шаблонів не вказана"));
}

TEST_F(TemplateFiles, EditOpensOfficeFilesThroughTheDesktopOnly)
{
    exec(QStringLiteral("UPDATE MY_FIRM SET M_TPL_DIR = :D WHERE M_KEY_ID = :K"), {{"D", templateFolder()}, {"K", alpha}});
    openBook();
    const QString Recommended = QStringLiteral("Після зміни шаблону рекомендується зберегти його під новим ім’ям!");
    // The messages of a case are both the expected texts and the number of answers to queue. The
    // empty plat_1.frf is no valid layout, so the advice is followed by the engine's refusal.
    const struct {
        const char* file;
        QStringList messages;
    } cases[] = {
        {"notes.txt", {Recommended}},
        {"plat_1.frf", {Recommended, layoutRefusal(templateFolder() + QStringLiteral("plat_1.frf"))}},
        {"missing.doc", {QStringLiteral("Файл не знайдено!")}},
        {"../x.doc", {QStringLiteral("Вкажіть лише ім’я файлу з папки шаблонів!")}},
        {"ACT.XLS", {Recommended}},
    };
    for (const auto& c : cases) {
        auto d = dialog(true);
        d->TplFileEdit->setText(QString::fromLatin1(c.file));
        // The collected messages are dropped so that the comparison sees those of this case alone.
        messages.clear();
        for (int i = 0; i < c.messages.size(); ++i)
            messages.answer(ui::mrOk);
        d->EditTemplateBtn->click();
        EXPECT_EQ(messages.texts(), c.messages) << c.file;
    }
    // The record gathers the openings of all the cases, so any other file handed to the desktop
    // would add a line of its own.
    EXPECT_EQ(opened(), templateFolder() + QStringLiteral("ACT.XLS\n")) << "only the office file was opened";
}

TEST_F(TemplateFiles, EditOpensAReportLayoutInTheDesigner)
{
    // The smallest layout that can be recognised again: one band with one object whose text is
    // looked for in the designer. The extension in capitals must still lead to the designer.
    report::Layout layout;
    layout.bands.push_back({});
    layout.bands[0].objects.push_back({});
    layout.bands[0].objects[0].text = QStringLiteral("Платіжне доручення");
    report::saveLayout(layout, templateFolder() + QStringLiteral("PLAT_2.FRF"));
    exec(QStringLiteral("UPDATE MY_FIRM SET M_TPL_DIR = :D WHERE M_KEY_ID = :K"), {{"D", templateFolder()}, {"K", alpha}});
    openBook();
    auto d = dialog(true);
    d->TplFileEdit->setText(QStringLiteral("PLAT_2.FRF"));
    messages.answer(ui::mrOk);
    // Stays empty if no designer opens, so the last check also fails when another dialog, or none,
    // comes up.
    QString shown;
    {
        testsupport::ScopedModalHandler designer([&shown](QDialog* dialog) {
            if (auto* designer = qobject_cast<report::ReportDesigner*>(dialog))
                shown = designer->windowTitle() + QLatin1Char('|') + designer->layout().bands.at(0).objects.at(0).text;
            // Closing as rejected ends the modal designer without accepting anything.
            return int(QDialog::Rejected);
        });
        d->EditTemplateBtn->click();
    }
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Після зміни шаблону рекомендується зберегти його під новим ім’ям!")});
    EXPECT_EQ(shown, QStringLiteral("Дизайнер звіту — PLAT_2.FRF|Платіжне доручення"));
}

} // namespace
