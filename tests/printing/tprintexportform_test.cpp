// The payment orders printed or exported: which are selected, the file, and the counters.
#include "data/datamodule_fixture.h"

#include "platform/dataset/querydataset.h"
#include "platform/os/clock.h"
#include "printing/pdraftpreview.h"
#include "printing/tprintexportform.h"
#include "support/fakehost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using printing::PDraftOutput;
using printing::PDraftSelection;

// One selection is changed step by step and never reset, so what a step expects also rests on the
// settings the earlier steps left behind.
TEST(PDraftSelectionStatement, TheFilterTheOutputAndTheUserMakeTheStatementWithItsParameters)
{
    PDraftSelection s;
    s.ownFirm = 3;
    s.user = QStringLiteral("Оксана");
    // The lambda holds the selection by reference, so a call builds the statement from the
    // settings as they stand at that moment.
    auto sql = [&] { return printing::pdraftSelectionStatement(s); };

    EXPECT_EQ(sql().sql, "SELECT P.* FROM pdraft P WHERE (P_IS_PRINTED=0) AND (P_MY_COMP=:P_MY_COMP) AND "
                         "(P_USERNAME=:P_USERNAME) ORDER BY P_DDATE, P_KEY_ID");
    // Own firm and user name are the two parameters; the counter condition is written into the
    // text as a literal.
    EXPECT_EQ(sql().params.size(), 2u);
    s.output = PDraftOutput::Export;
    s.allUsers = true;
    EXPECT_EQ(sql().sql, "SELECT P.* FROM pdraft P WHERE (P_IS_EXPORTED=0) AND (P_MY_COMP=:P_MY_COMP) "
                         "ORDER BY P_DDATE, P_KEY_ID");
    s.filter = PDraftSelection::Period;
    s.from = QDate(2026, 12, 1);
    s.to = QDate(2026, 12, 22);
    EXPECT_TRUE(sql().sql.contains("(P_DDATE>=:P_DDATE1) AND (P_DDATE<=:P_DDATE2) AND (P_IS_EXPORTED=0)"));
    // The three parameters are the two ends of the period and the own firm. The user adds none,
    // because allUsers is still set from the step before.
    EXPECT_EQ(sql().params.size(), 3u);
    s.filter = PDraftSelection::Selected;
    EXPECT_TRUE(sql().sql.isEmpty()) << "no order chosen: nothing to ask the server";
    s.keys = {7, 3};
    EXPECT_TRUE(sql().sql.contains("(P_IS_EXPORTED=0) AND (P_KEY_ID IN (7,3))")) << sql().sql.toStdString();
    EXPECT_FALSE(sql().sql.contains("P_MY_COMP")) << "a chosen order of any own firm";
    // A long choice has to be split: 1500 keys come out as two IN lists, so a single list holds
    // fewer than 1500. The keys are all 1 because the lists are counted, not their contents.
    s.keys.assign(1500, 1);
    EXPECT_EQ(sql().sql.count("P_KEY_ID IN ("), 2);

    // The message follows the same settings as the statement: the output picks "not exported" or
    // "not printed", and the user is named only when the selection is limited to one.
    s.allUsers = false;
    EXPECT_EQ(printing::noPDraftsMessage(s), "Для користувача \"Оксана\" неекспортованих платіжок немає.\n\rОперація зупинена.");
    s.output = PDraftOutput::Print;
    s.allUsers = true;
    EXPECT_EQ(printing::noPDraftsMessage(s), "Недрукованих платіжок немає.\n\rОперація зупинена.");
}

// Four orders, one template row and a replaced preview, under a clock fixed at 22 December 2026.
// The preview records what it was asked to show and keeps the callback that confirms a print, so a
// test decides when, and how often, printing is confirmed.
class PrintExportForm : public DataModule {
protected:
    void SetUp() override
    {
        // The tests on this fixture queue no answers for the messages they cause, so messages
        // without one have to be allowed.
        messages.allowUnanswered();
        // This name must equal the P_USERNAME of orders 1, 2 and 4, or a selection limited to the
        // current user finds none of them.
        mainForm.userName = QStringLiteral("Оператор");
        host.userName = QStringLiteral("Оператор");
        // The counters set the orders apart: for this user an export finds 1 and 2, a print finds
        // 1 and 4. Order 3 joins either one when all users are chosen.
        const struct {
            int key;
            const char* date;
            const char* user;
            int printed, exported;
        } orders[] = {{1, "2026-12-01", "Оператор", 0, 0}, {2, "2026-12-10", "Оператор", 2, 0},
                      {3, "2026-12-20", "Інший", 0, 0},    {4, "2026-12-22", "Оператор", 0, 1}};
        for (const auto& o : orders)
            exec("INSERT INTO PDRAFT (P_KEY_ID, P_MY_COMP, P_DDATE, P_NUMBER, P_TOTAL, P_USERNAME, P_IS_PRINTED, "
                 "P_IS_EXPORTED, P_F_LNAME) VALUES (:K, 1, :D, :N, 100.5, :U, :P, :E, 'ТОВ «Ромашка»')",
                 {{"K", o.key}, {"D", QString::fromLatin1(o.date)}, {"N", QString::number(o.key)},
                  {"U", QString::fromUtf8(o.user)}, {"P", o.printed}, {"E", o.exported}});
        exec("INSERT INTO FILES_PR (FILE_KEY_ID, FILE_MY_COMP, FILE_KIND, FILE_NAME, FILE_FILENAME) VALUES "
             "(30, 1, 'Платіжка', 'Платіжка (1 копія)', 'plat_1.frf')");
        module = create();
        module->TemplateDir = templates.path() + "/";
        module->ExportDir = out.path() + "/export/";
        // The quoted parts of the mask are kept as they are and dd, mm and yy come from the clock,
        // which gives pdraft_22-12-26.txt.
        module->ExportFileMask = QStringLiteral("\"pdraft_\"dd\"-\"mm\"-\"yy\".txt\"");
        module->ExportFileFormat = 0;
        module->ExportDecimalSeparator = u',';
        // The line template holds three fields with semicolons between them. Order 1 with its
        // total of 100.5 becomes a line starting with 1;100,50; followed by the full name.
        mainForm.exportFormat = {QStringLiteral("_ДорученняНомер_;_ДорученняСума(#)_;_ФірмаПовнаНазва_")};
        printing::setPaymentOrderPreview([this](QWidget*, const QString& layout, dataset::QueryDataSet& q,
                                                  const std::function<void()>& printed) {
            shownLayout = layout;
            shownRows = TDBDataModule::CountRecords(&q);
            print = printed;
        });
    }
    // The preview set in SetUp captures this fixture, so it is taken out before the fixture is
    // destroyed.
    void TearDown() override { printing::setPaymentOrderPreview({}); }

    // Values come in key order, so the first is that of order 1, the second that of order 2. The
    // column is pasted into the text because a column name cannot be a bound parameter.
    std::vector<int> counters(const char* column)
    {
        std::vector<int> values;
        for (const auto& row : rows(QStringLiteral("SELECT %1 FROM PDRAFT ORDER BY P_KEY_ID").arg(column)))
            values.push_back(row[0].toInt());
        return values;
    }
    // Hidden files are listed as well, so a leftover under a dotted name would also show. A folder
    // that was never created gives an empty list.
    QStringList exported() { return QDir(out.filePath("export")).entryList(QDir::Files | QDir::Hidden); }

    std::unique_ptr<TDBDataModule> module;
    testsupport::FakeHost host;
    QTemporaryDir templates, out;
    os::ScopedClock clock{QDateTime(QDate(2026, 12, 22), QTime(14, 5))};
    QString shownLayout;
    // Stays -1 until a preview is shown, which keeps "never called" apart from "called with no
    // rows".
    int shownRows = -1;
    std::function<void()> print;
};

TEST_F(PrintExportForm, AnExportWritesTheUnexportedOrdersOfThisUserOnceAndRaisesExactlyTheirCounters)
{
    TPrintExportForm form(*module, host, PDraftOutput::Export);
    EXPECT_EQ(form.windowTitle(), "Експорт доручень");
    // The form is never shown, so plain isVisible would be false for the panel in any case;
    // isVisibleTo tells whether it would appear together with the form.
    EXPECT_FALSE(form.PrintPanel->isVisibleTo(&form));
    form.ExportBtn->click();
    EXPECT_EQ(messages.last().text, "Експорт виконаний успішно!");
    ASSERT_EQ(exported(), QStringList{"pdraft_22-12-26.txt"});
    QFile file(out.filePath("export/pdraft_22-12-26.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The name is expected with one byte per character, not as UTF-8, the amount with two decimals
    // after the configured comma, and the lines end in CR LF.
    EXPECT_EQ(file.readAll(), QByteArray("1;100,50;\xD2\xCE\xC2 \xAB\xD0\xEE\xEC\xE0\xF8\xEA\xE0\xBB\r\n"
                                         "2;100,50;\xD2\xCE\xC2 \xAB\xD0\xEE\xEC\xE0\xF8\xEA\xE0\xBB\r\n"));
    // Orders 1 and 2 go from 0 to 1. Order 3 belongs to another user and order 4 was exported
    // before, so both keep their values.
    EXPECT_EQ(counters("P_IS_EXPORTED"), (std::vector<int>{1, 1, 0, 1}));

    form.ExportBtn->click();
    EXPECT_EQ(messages.last().text, "Для користувача \"Оператор\" неекспортованих платіжок немає.\n\rОперація зупинена.");
    // Order 3 is the last one with a zero counter. The day is the same, so the mask gives the name
    // already taken and the new file gets the suffix _2.
    form.AllUsersCB->setChecked(true);
    form.ExportBtn->click();
    EXPECT_EQ(exported(), (QStringList{"pdraft_22-12-26.txt", "pdraft_22-12-26_2.txt"})) << "never over the first";
    EXPECT_EQ(counters("P_IS_EXPORTED"), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(PrintExportForm, AFailedCounterUpdateLeavesNoFileAndAnEmptyTemplateStops)
{
    // The constraint makes the database refuse the step from 0 to 1. Order 4 already breaks it,
    // which Firebird accepts because a new CHECK applies to later writes only.
    exec("ALTER TABLE PDRAFT ADD CONSTRAINT PDRAFT_ONCE CHECK (P_IS_EXPORTED < 1)");
    TPrintExportForm form(*module, host, PDraftOutput::Export);
    form.ExportBtn->click();
    EXPECT_TRUE(messages.last().text.startsWith("Помилка запису ознаки експортованих платіжок: "));
    EXPECT_TRUE(exported().isEmpty());
    EXPECT_EQ(counters("P_IS_EXPORTED"), (std::vector<int>{0, 0, 0, 1}));

    mainForm.exportFormat = {QString()};
    form.ExportBtn->click();
    EXPECT_EQ(messages.last().text, "Шаблон експорту порожній: задайте його в настройках програми.");
    EXPECT_TRUE(exported().isEmpty());
}

TEST_F(PrintExportForm, APeriodTakesBothEndsAndAWrongDateSelectsNothing)
{
    TPrintExportForm form(*module, host, PDraftOutput::Print);
    form.AllUsersCB->setChecked(true);
    form.FilterItem[2]->setChecked(true);
    EXPECT_TRUE(form.PeriodGB->isEnabled());
    // Both ends fall exactly on order dates, the 1st on order 1 and the 20th on order 3, so an
    // exclusive end would lose one of them.
    form.EditPDraftDate1->setText("01.12.2026");
    form.EditPDraftDate2->setText("20.12.2026");
    ASSERT_TRUE(form.PreparePDraftQuery());
    EXPECT_EQ(TDBDataModule::CountRecords(&form.orders()), 2) << "1 and 3: 2 was printed before";
    form.EditPDraftDate2->setText("31.02.2026");
    EXPECT_FALSE(form.PreparePDraftQuery());
    EXPECT_EQ(messages.last().text, "'31.02.2026' не є правильною датою.");
}

TEST_F(PrintExportForm, AConfirmedPrintRaisesTheCountersOfExactlyThePreparedOrdersEachTime)
{
    // An empty file is enough: the preview is replaced, so the template has to exist but is not
    // read here.
    QFile(templates.filePath("plat_1.frf")).open(QIODevice::WriteOnly);
    TPrintExportForm form(*module, host, PDraftOutput::Print);
    EXPECT_EQ(form.windowTitle(), "Друк доручень");
    EXPECT_FALSE(form.ExportBtn->isVisibleTo(&form));
    form.PrintBtn->click();
    EXPECT_EQ(shownLayout, templates.filePath("plat_1.frf"));
    EXPECT_EQ(shownRows, 2) << "1 and 4, unprinted, this user's";
    ASSERT_TRUE(print);
    // Order 5 matches the same filter but arrives after the query was prepared. Selecting again at
    // confirmation time would count it too.
    exec("INSERT INTO PDRAFT (P_KEY_ID, P_MY_COMP, P_DDATE, P_USERNAME, P_IS_PRINTED) VALUES (5, 1, '2026-12-22', "
         "'Оператор', 0)");
    // Each confirmation adds one: orders 1 and 4 go from 0 to 2, while order 2 keeps the 2 it
    // started with.
    print();
    print();
    EXPECT_EQ(counters("P_IS_PRINTED"), (std::vector<int>{2, 2, 0, 2, 0})) << "an order saved since is not counted";

    QFile::remove(templates.filePath("plat_1.frf"));
    // Orders 3 and 5 are still unprinted, so the selection is not empty and the message can only
    // concern the removed template.
    form.AllUsersCB->setChecked(true);
    form.PrintBtn->click();
    EXPECT_EQ(messages.last().text, "Файл шаблону не знайдений.\n\rПотрібно перевірити настройки для шаблонів.");
}

TEST_F(PrintExportForm, AnArchivedOrderPrintsUnderThePaymentOrderNamesAndCountsNothing)
{
    QFile(templates.filePath("plat_1.frf")).open(QIODevice::WriteOnly);
    exec("INSERT INTO ARC_PDT (A_KEY_ID, A_MY_COMP, A_NUMBER, A_DDATE, A_TOTAL, A_MF_CURRENCY) VALUES "
         "(1, 1, '77', '2025-03-01', 5, 'USD')");
    int printedHooks = 0;
    // Replaces the preview from SetUp for this test. It counts the callbacks that are not empty,
    // since an archived order must be shown without a way to confirm its print.
    printing::setPaymentOrderPreview([&](QWidget*, const QString&, dataset::QueryDataSet& q,
                                         const std::function<void()>& printed) {
        shownRows = TDBDataModule::CountRecords(&q);
        EXPECT_EQ(q.fieldByName("P_NUMBER").asString(), "77");
        EXPECT_EQ(q.fieldByName("P_MF_CURRENCY").asString(), "USD");
        printedHooks += printed ? 1 : 0;
    });
    printing::printArchivedPDraft(*module, nullptr, 1);
    EXPECT_EQ(shownRows, 1);
    EXPECT_EQ(printedHooks, 0) << "the live order 1 has the same key: nothing may count";
    EXPECT_EQ(counters("P_IS_PRINTED"), (std::vector<int>{0, 2, 0, 0}));
}

TEST_F(PrintExportForm, TheTemplateThePeriodAndItsDatesComeBackAtTheNextOpening)
{
    {
        TPrintExportForm form(*module, host, PDraftOutput::Print);
        form.CBPDraftSelectPeriod->setCurrentIndex(3);
        // The handler is called directly after the index is set. Entry 3 fills in the first day of
        // the current month and today.
        form.CBPDraftSelectPeriodChange();
        EXPECT_EQ(form.EditPDraftDate1->text(), "01.12.2026");
        EXPECT_EQ(form.EditPDraftDate2->text(), "22.12.2026");
        form.ExitBtn->click();
    }
    // The day moves on between the two openings, so the remembered period can be told from
    // remembered dates: its end becomes the 23rd.
    clock.set(QDateTime(QDate(2026, 12, 23), QTime(9, 0)));
    TPrintExportForm again(*module, host, PDraftOutput::Export);
    EXPECT_EQ(again.CBPDraftSelectPeriod->currentIndex(), 3);
    EXPECT_EQ(again.EditPDraftDate2->text(), "23.12.2026") << "the end is always today";
    EXPECT_EQ(again.ShablonDBLookupComboBox->currentData().toInt(), 30);
}

} // namespace
