/*
 * Exercises the waybill editor from a new document through save, reopening, unlinking from its
 * master and the journal's commands. Tests type into the form's working copy, header and lines,
 * and only SaveDoc() or the Save button carries it to RASHOD and RASHOD_T, which are then read
 * back by SQL. Handlers that normally follow a change of focus are called by hand. Rows written
 * behind the data module's back require the journal to be reopened before an editor is opened on
 * them. Message answers and modal handlers must be in place before the step that needs them.
 */
#include "documents/rashodform.h"
#include "editorfixture.h"

#include "documents/documentcommands.h"
#include "platform/os/clock.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcombobox.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/help.h"
#include "platform/ui/helpwindow.h"
#include "support/modalhandler.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

namespace {

using types::Money;

// The parse result is dereferenced without a check, so pass only literals that are valid amounts.
Money m(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

using Rows = std::vector<std::vector<db::Value>>;

class WaybillEditor : public EditorTest<TRashodForm> {
protected:
    std::unique_ptr<TRashodForm> newWaybill() { return newDocument(&TRashodForm::InitNewRashod); }

    // A waybill of the own firm for firm 1 with `lines` lines of 10.00 × 1 each.
    void addWaybill(int key, const QString& number, int lines = 0)
    {
        // Header totals follow from the line count: with 2 lines they are 20 net, 4 VAT and 24 in
        // total; with none they are zero. The key is given by the caller and does not come from
        // the generator, and no template or master is set.
        exec(QStringLiteral("INSERT INTO RASHOD (R_KEY_ID, R_MY_COMP, R_DDATE, R_NUMBER, R_COMP_ID, R_VAT_VAL, "
                            "R_NR_VAL, R_TOTAL, R_TOTAL_NET, R_VAT, R_NR, R_MF_ACC, R_MF_CURR, R_DOV_NAME, R_DOV_NUM, "
                            "R_DOV_DATE, R_TERMS, R_ORDER_TEXT) VALUES (:K, 1, '2024-05-01', :N, 1, 20, 0, :T, :NET, "
                            ":VAT, 0, '2600100', 'UAH', 'Іваненко І. І.', 'ДВ-12', '2024-04-30', 'Кредит', "
                            "'Замовлення 7')"),
             {{"K", key}, {"N", number}, {"T", 12.0 * lines}, {"NET", 10.0 * lines}, {"VAT", 2.0 * lines}});
        for (int line = 1; line <= lines; ++line)
            exec(QStringLiteral("INSERT INTO RASHOD_T (RT_RASHOD, RT_SNAME, RT_LNAME, RT_UNIT, RT_PRICE, RT_NUMBER, "
                                "RT_TOTAL_NET, RT_VAT, RT_TOTAL) VALUES (:K, :S, :L, 'шт.', 10, 1, 10, 2, 12)"),
                 {{"K", key}, {"S", QStringLiteral("Т%1").arg(line)}, {"L", QStringLiteral("Товар %1").arg(line)}});
    }

    // The kind decides whether the editor offers the template. The name is the kind and the key
    // together, such as "Акт 4", so two templates of one kind stay distinct.
    void addTemplate(int key, const char* kind)
    {
        exec(QStringLiteral("INSERT INTO FILES_PR (FILE_KEY_ID, FILE_MY_COMP, FILE_KIND, FILE_NAME) "
                            "VALUES (:K, 1, :KIND, :N)"),
             {{"K", key}, {"KIND", QString::fromUtf8(kind)}, {"N", QStringLiteral("%1 %2").arg(kind).arg(key)}});
    }

    // Enters a line as a user would: fill, post, then leave the panel. Panel1Exit() is called
    // directly because no focus moves in the test.
    static void addLine(TRashodForm& form, const std::vector<std::pair<const char*, db::Value>>& values)
    {
        dataset::MemoryDataSet& lines = form.Lines();
        lines.append();
        for (const auto& [column, value] : values)
            lines.fieldByName(QLatin1String(column)).setValue(value);
        lines.post();
        form.Panel1Exit();
    }

    // The three parts are pasted into the statement as they are, so a caller can add an ORDER BY
    // after the condition, as the check of the lines does. Pass only text built by the tests.
    Rows stored(const QString& columns, const QString& table, const QString& where)
    {
        return rows(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns, table, where));
    }
};

// Every column the save writes, typed through the working copy as the controls write it, and
// what the database holds after the insert and after an update.
TEST_F(WaybillEditor, EveryWrittenColumnAndTheLinesRoundTripWhileAnotherWorkstationInserts)
{
    // The contract belongs to firm 2 while the waybill is first saved for firm 1; the two columns
    // are stored independently.
    exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_NUMBER, D_DDATE, D_COMP_ID) "
                        "VALUES (8, 1, 'Д-8', '2024-04-01', 2)"));
    addTemplate(3, "Видаткова");
    addTemplate(4, "Акт");
    // Both values of a column differ, so a column forgotten by the insert or by the update fails
    // under its own name. On update the contract and invoice keys go to 0, which is how the editor
    // stores an unlinked master.
    const struct {
        const char* column;
        db::Value inserted;
        db::Value updated;
    } typed[] = {
        {"R_DDATE", QDate(2024, 6, 3), QDate(2024, 6, 4)},
        {"R_NUMBER", "В-1", "В-1/2"},
        {"R_COMP_ID", 1, 2},
        {"R_ORDER_TEXT", "Замовлення 15", "Замовлення 16"},
        {"R_DOG_KEY", 8, 0},
        {"R_SCHET_KEY", 5, 0},
        {"R_TERMS", "Кредит", "За готівку"},
        {"R_DOV_NAME", "Петренко П. П.", "Сидоренко С. С."},
        {"R_DOV_DATE", QDate(2024, 6, 1), QDate(2024, 6, 2)},
        {"R_DOV_NUM", "ДВ-1", "ДВ-2"},
        {"R_NOTES", "Перша", "Друга"},
        {"R_VAT_VAL", 20.0, 7.0},
        {"R_NR_VAL", 5.0, 0.0},
        {"R_SHABLON", 3, 4},
        {"R_VAT_RATE", "20", "01"},
    };
    auto form = newWaybill();
    for (const auto& c : typed)
        setHeader(*form, c.column, c.inserted);
    // The lines are entered as Б, then А, and read back sorted by name. They give 10.00 × 2 =
    // 20.00 and 1.50 × 1 = 1.50, so 21.50 net.
    addLine(*form, {{"RT_SNAME", "Б"}, {"RT_LNAME", "Болти"}, {"RT_UNIT", "кг"}, {"RT_PRICE", 10.0},
                    {"RT_NUMBER", 2.0}, {"RT_GRP", "Метизи"}, {"RT_USER1", "п1"}, {"RT_USER2", "п2"}});
    addLine(*form, {{"RT_SNAME", "А"}, {"RT_LNAME", "Анкери"}, {"RT_UNIT", "шт."}, {"RT_PRICE", 1.5},
                    {"RT_NUMBER", 1.0}});
    // Another workstation stores a waybill meanwhile, through the generator.
    exec(QStringLiteral("INSERT INTO RASHOD (R_MY_COMP, R_NUMBER, R_COMP_ID, R_DDATE) VALUES (1, 'чужа', 1, '2024-06-01')"));
    // This row takes its key after our editor was opened. Had the editor reserved a key at
    // opening, ours would be the lower one.
    const int theirs = scalar(QStringLiteral("SELECT R_KEY_ID FROM RASHOD WHERE R_NUMBER = 'чужа'")).toInt();
    ASSERT_TRUE(form->SaveDoc());
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
    const int ours = form->SavedKey;
    // The key is expected to be taken at the save, right after the other workstation's. The next
    // check makes sure our lines did not land under their waybill.
    EXPECT_EQ(ours, theirs + 1);
    EXPECT_EQ(count(QStringLiteral("RASHOD_T"), QStringLiteral("RT_RASHOD = %1").arg(theirs)), 0);

    const QString where = QStringLiteral("R_KEY_ID = %1").arg(ours);
    // Reads the columns one by one so that a failure names its column. The account and currency
    // are not in the table of typed values, since they come from the account box: index 1, chosen
    // before the update, stands for 2600200 in USD.
    const auto verifyHeader = [&](bool update) {
        for (const auto& c : typed)
            EXPECT_EQ(stored(QLatin1String(c.column), QStringLiteral("RASHOD"), where).at(0).at(0),
                      update ? c.updated : c.inserted)
                << c.column;
        EXPECT_EQ(stored(QStringLiteral("R_MY_COMP, R_MF_ACC, R_MF_CURR, R_USERNAME"), QStringLiteral("RASHOD"), where),
                  (Rows{{1, update ? "2600200" : "2600100", update ? "USD" : "UAH", "tester"}}));
    };
    verifyHeader(false);
    // 21.50 net, 4.30 VAT at 20 %, 1.075 advertising tax at 5 %.
    EXPECT_EQ(stored(QStringLiteral("R_TOTAL_NET, R_VAT, R_NR, R_TOTAL"), QStringLiteral("RASHOD"), where),
              (Rows{{21.5, 4.3, 1.075, 26.88}}));
    // The amounts of a line are not rounded to two decimals: А gives 1.50 + 0.30 + 0.075 = 1.875.
    // With the 25.00 of Б this makes the 26.875 behind the header's total. Columns that were not
    // typed are expected as null.
    EXPECT_EQ(stored(QStringLiteral("RT_SNAME, RT_LNAME, RT_UNIT, RT_PRICE, RT_NUMBER, RT_TOTAL_NET, RT_VAT, "
                                    "RT_TOTAL, RT_GRP, RT_USER1, RT_USER2, RT_USERNAME"),
                     QStringLiteral("RASHOD_T"), QStringLiteral("RT_RASHOD = %1 ORDER BY RT_SNAME").arg(ours)),
              (Rows{{"А", "Анкери", "шт.", 1.5, 1.0, 1.5, 0.3, 1.875, nullptr, nullptr, nullptr, "tester"},
                    {"Б", "Болти", "кг", 10.0, 2.0, 20.0, 4.0, 25.0, "Метизи", "п1", "п2", "tester"}}));
    form->done(ui::mrOk);

    // Reopened: every column changed, one line left of three, the other account.
    auto again = editStored(ours);
    for (const auto& c : typed)
        setHeader(*again, c.column, c.updated);
    // The delete button works on the current line, so А has to be located first. Б is then the one
    // line left, and first() makes it current for the change of quantity.
    again->Lines().locate(QStringLiteral("RT_SNAME"), db::Value(QStringLiteral("А")));
    again->DeleteTovarBtnClick();
    again->Lines().first();
    again->Lines().edit();
    again->Lines().fieldByName(QStringLiteral("RT_NUMBER")).setAsMoney(m("3"));
    again->Lines().post();
    again->AccountsCB->setCurrentIndex(1);
    ASSERT_TRUE(again->SaveDoc());
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(again->SavedKey, ours);
    verifyHeader(true);
    // 30.00 net at 7 %, no advertising tax.
    EXPECT_EQ(stored(QStringLiteral("R_TOTAL_NET, R_VAT, R_NR, R_TOTAL"), QStringLiteral("RASHOD"), where),
              (Rows{{30.0, 2.1, 0.0, 32.1}}));
    // Only the quantity was typed into this line, yet its total is 30.00 + 2.10 = 32.10: the
    // header's new rates reach the lines too. А must be gone from the table, not just from the
    // working copy.
    EXPECT_EQ(stored(QStringLiteral("RT_SNAME, RT_PRICE, RT_NUMBER, RT_TOTAL"), QStringLiteral("RASHOD_T"),
                     QStringLiteral("RT_RASHOD = %1").arg(ours)),
              (Rows{{"Б", 10.0, 3.0, 32.1}}));
    // The other workstation's waybill and ours; the second save updated the row and did not add
    // one.
    EXPECT_EQ(count(QStringLiteral("RASHOD")), 2);
}

TEST_F(WaybillEditor, OneTemplateOfEachKindMakesTwoSoANewWaybillHasNoneAndTheSaveAsksForOne)
{
    addTemplate(3, "Видаткова");
    addTemplate(4, "Акт");
    addTemplate(5, "Рахунок");
    auto form = newWaybill();
    // Templates 3 and 4 are of kinds that suit a waybill and 5 is not. With two candidates the
    // editor leaves the choice open, hence the null below.
    EXPECT_EQ(TDBDataModule::CountRecords(&form->Templates()), 2) << "both kinds, and only they";
    EXPECT_TRUE(form->Header().fieldByName(QStringLiteral("R_SHABLON")).isNull());
    setHeader(*form, "R_COMP_ID", 1);
    // The firm and a sum are filled in so that the missing template is the only reason left for a
    // refusal.
    addLine(*form, {{"RT_SNAME", "А"}, {"RT_PRICE", 1.0}, {"RT_NUMBER", 1.0}});
    messages.answer(ui::IDOK);
    EXPECT_FALSE(form->SaveDoc());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Не вибрано шаблон документу !"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("Помилка"));
    messages.clear();
    setHeader(*form, "R_SHABLON", 4);
    EXPECT_TRUE(form->SaveDoc());
    EXPECT_EQ(scalar(QStringLiteral("SELECT R_SHABLON FROM RASHOD")).toInt(), 4);

    // With only the act, a new waybill takes it.
    exec(QStringLiteral("DELETE FROM FILES_PR WHERE FILE_KEY_ID = 3"));
    // Template 4 is now the one candidate, so it is preset. The kind does not matter for this,
    // only that there is no second one.
    auto single = newWaybill();
    EXPECT_EQ(single->Header().fieldByName(QStringLiteral("R_SHABLON")).asInteger(), 4);
}

TEST_F(WaybillEditor, ANewWaybillIsDatedTodayAsIsItsPowerOfAttorneyAndStandsOnNoMaster)
{
    // Fixes the present for the whole test, so the expected dates do not depend on the day it
    // runs.
    const os::ScopedClock clock(QDateTime(QDate(2026, 12, 24), QTime(23, 59)));
    auto form = newWaybill();
    const dataset::MemoryDataSet& header = form->Header();
    EXPECT_EQ(header.fieldByName(QStringLiteral("R_NUMBER")).asString(), QStringLiteral("1"));
    EXPECT_EQ(header.fieldByName(QStringLiteral("R_DDATE")).asDate(), QDate(2026, 12, 24));
    EXPECT_EQ(header.fieldByName(QStringLiteral("R_DOV_DATE")).asDate(), QDate(2026, 12, 24));
    EXPECT_EQ(header.fieldByName(QStringLiteral("R_VAT_VAL")).asMoney(), m("20"));
    EXPECT_EQ(header.fieldByName(QStringLiteral("R_VAT_RATE")).asString(), QStringLiteral("20"));
    EXPECT_TRUE(header.fieldByName(QStringLiteral("R_DOG_KEY")).isNull());
    EXPECT_TRUE(header.fieldByName(QStringLiteral("R_SCHET_KEY")).isNull());
    EXPECT_TRUE(form->AccountsCB->isEnabled());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Видаткова накладна (Акт виконаних робіт)"));

    // Validation: the invoice's checks without the due date.
    messages.answer(ui::mrOk);
    // Nothing was typed, so both checks fail, and their texts are expected together in one message
    // with a line each.
    EXPECT_FALSE(form->SaveDoc());
    EXPECT_EQ(messages.last().text, QStringLiteral("\r\nНе вибрана фірма!\r\nНе вказана сума!"));
    messages.clear();
    // Queued before closing, so that a question about the unsaved waybill gets an answer.
    messages.answer(ui::mrNo);
    form->done(ui::mrCancel);
}

TEST_F(WaybillEditor, TheMastersLabelTheContractWinningAndUnlinkingFreesTheAccountNowAndWhenReopened)
{
    exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_NUMBER, D_DDATE, D_COMP_ID) "
                        "VALUES (8, 1, 'Д-2026/41', '2026-11-02', 2)"));
    // The invoice is for Альфа and the contract for Бета, so the firm's name in the label also
    // tells which master was used.
    addInvoice(5, QStringLiteral("РФ-318"), 0, QDate(2026, 12, 15));
    addWaybill(7, QStringLiteral("В-7"), 1);
    const struct {
        const char* what;
        int contract;
        int invoice;
        const char* label; // full text
    } cases[] = {
        {"an invoice", 0, 5, "рах. РФ-318 від 15.12.2026, Альфа"},
        {"a contract and an invoice", 8, 5, "дог. Д-2026/41 від 02.11.2026, Бета"},
        {"a contract", 8, 0, "дог. Д-2026/41 від 02.11.2026, Бета"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both keys are set on each pass, with 0 in the table turned into null. The previous pass
        // has left the waybill unlinked and with another account, and this restores its link.
        exec(QStringLiteral("UPDATE RASHOD SET R_DOG_KEY = :D, R_SCHET_KEY = :S WHERE R_KEY_ID = 7"),
             {{"D", c.contract ? db::Value(c.contract) : db::Value()}, {"S", c.invoice ? db::Value(c.invoice) : db::Value()}});
        // The update went past the data module, so without the reopening the journal would still
        // hold the old keys.
        dataModule().ReopenDataSet(true, dataModule().RashodQuery);
        auto form = editStored(7);
        const QString full = QString::fromUtf8(c.label);
        EXPECT_EQ(form->MasterDocLabelLabel->toolTip(), full);
        // The label is cut after 30 characters and the tooltip keeps the whole text. The invoice's
        // text has 33 characters, so the label ends in "Ал..." instead of "Альфа".
        EXPECT_EQ(form->MasterDocLabelLabel->text(), full.size() > 30 ? full.left(30) + QStringLiteral("...") : full);
        EXPECT_TRUE(form->ClearDocBtn->isEnabled());
        EXPECT_FALSE(form->AccountsCB->isEnabled()) << "the master's account";

        messages.answer(ui::mrYes);
        form->ClearDocBtn->click();
        EXPECT_EQ(messages.last().text, QStringLiteral("Розірвати зв’язок з документом: \r\n") + full + QStringLiteral(" ?"));
        messages.clear();
        EXPECT_TRUE(form->MasterDocLabelLabel->text().isEmpty());
        EXPECT_TRUE(form->AccountsCB->isEnabled()) << "unlinked, it chooses its own account";
        // Only possible because unlinking has freed the box; while a master is set, its account
        // applies.
        form->AccountsCB->setCurrentIndex(1);
        ASSERT_TRUE(form->SaveDoc());
        form->done(ui::mrOk);
        // The unlinked keys are expected as 0, whereas a copied waybill below has null in both
        // columns.
        EXPECT_EQ(stored(QStringLiteral("R_DOG_KEY, R_SCHET_KEY, R_MF_ACC"), QStringLiteral("RASHOD"),
                         QStringLiteral("R_KEY_ID = 7")),
                  (Rows{{0, 0, "2600200"}}));

        auto reopened = editStored(7);
        EXPECT_TRUE(reopened->AccountsCB->isEnabled());
        EXPECT_EQ(reopened->AccountsCB->currentIndex(), 1);
        EXPECT_TRUE(reopened->MasterDocLabelLabel->text().isEmpty());
        EXPECT_FALSE(reopened->ClearDocBtn->isEnabled());
        // Filling the controls on opening must not count as a change, or closing the editor would
        // ask about saving.
        EXPECT_FALSE(reopened->IsModified());
    }
}

TEST_F(WaybillEditor, TheJournalCommandsNewEditCopyAndDelete)
{
    exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_NUMBER, D_DDATE, D_COMP_ID) "
                        "VALUES (8, 1, 'Д-8', '2024-04-01', 2)"));
    addTemplate(3, "Акт");
    addTemplate(4, "Видаткова");
    addWaybill(5, QStringLiteral("В-5"), 2);
    // Gives the original a master, a template and a status. The copy must drop the contract and
    // keep the template.
    exec(QStringLiteral("UPDATE RASHOD SET R_DOG_KEY = 8, R_SHABLON = 3, R_STATUS = '+' WHERE R_KEY_ID = 5"));
    TDBDataModule& data = dataModule();
    data.ReopenDataSet(true, data.RashodQuery);
    ui::ActionList actions;
    // All twelve actions are added before the commands are bound to them, though the test triggers
    // only New, Edit, Copy and Delete.
    for (const char* name : {"NewRashodAction", "EditRashodAction", "CopyRashodAction", "DeleteRashodAction",
                             "RefreshRashodAction", "StatusRashodAction", "S1_RAction", "S2_RAction", "S3_RAction",
                             "S4_RAction", "S5_RAction", "S6_RAction"})
        actions.add(QString::fromLatin1(name))->setEnabled(true);
    ui::DataGrid grid;
    grid.setDataSet(data.RashodQuery);
    // The host hands out this grid for the waybill journal. It keeps a plain pointer, so the grid
    // has to live as long as commands are run.
    host.grids[data.RashodQuery] = &grid;
    documents::bindRashodCommands(actions, host, data);
    const auto run = [&](const char* name) { actions.find(QString::fromLatin1(name))->trigger(); };
    // The returned object keeps the handler installed while it lives. Callers hold it in a block
    // of its own, so it does not answer dialogs of later commands.
    const auto saving = [] {
        return testsupport::ScopedModalHandler([](QDialog* dialog) {
            dialog->findChild<QPushButton*>(QStringLiteral("SaveBtn"))->click();
            return dialog->result();
        });
    };

    // Copy: the power of attorney, terms, order text, lines and template kept; a new number, today
    // as both dates, no master.
    {
        auto save = saving();
        data.RashodQuery->locate(QStringLiteral("R_KEY_ID"), db::Value(5));
        run("CopyRashodAction");
    }
    // Any row other than 5 is the copy, as its key is not known beforehand.
    const Rows copy = stored(QStringLiteral("R_KEY_ID, R_NUMBER, R_DDATE, R_DOV_DATE, R_DOV_NAME, R_DOV_NUM, R_TERMS, "
                                            "R_ORDER_TEXT, R_SHABLON, R_DOG_KEY, R_SCHET_KEY"),
                             QStringLiteral("RASHOD"), QStringLiteral("R_KEY_ID <> 5"));
    ASSERT_EQ(copy.size(), 1u);
    const int copyKey = copy[0][0].toInt();
    // The first value is the key just read, so it matches by itself. The number is "1" and not
    // derived from "В-5", and the source's dates of April and May 2024 give way to today.
    EXPECT_EQ(copy[0], (std::vector<db::Value>{copyKey, "1", os::today(), os::today(), "Іваненко І. І.", "ДВ-12",
                                               "Кредит", "Замовлення 7", 3, nullptr, nullptr}));
    EXPECT_EQ(count(QStringLiteral("RASHOD_T"), QStringLiteral("RT_RASHOD = %1").arg(copyKey)), 2);
    EXPECT_EQ(currentKey(data.RashodQuery, "R_KEY_ID"), copyKey) << "the journal stands on the copy";

    // New: saved once a firm and a total are there.
    {
        // Fills the working copy directly. The template must be chosen because two suit a waybill,
        // and the total is typed without any lines; TotalDBEExit() stands in for leaving that
        // field.
        testsupport::ScopedModalHandler fill([](QDialog* dialog) {
            auto* form = qobject_cast<TRashodForm*>(dialog);
            form->Header().fieldByName(QStringLiteral("R_COMP_ID")).setAsInteger(2);
            form->Header().fieldByName(QStringLiteral("R_TOTAL")).setAsMoney(m("120"));
            form->Header().fieldByName(QStringLiteral("R_SHABLON")).setAsInteger(4);
            form->TotalDBEExit();
            form->SaveBtn->click();
            return dialog->result();
        });
        run("NewRashodAction");
    }
    // The copy took number "1", so the new waybill gets "2".
    EXPECT_EQ(stored(QStringLiteral("R_NUMBER, R_TOTAL"), QStringLiteral("RASHOD"), QStringLiteral("R_COMP_ID = 2")),
              (Rows{{"2", 120.0}}));
    // Stays false for the rest of the test, and the later Delete still works: an incomplete own
    // firm does not block it.
    host.myFirmFilled = false;
    run("NewRashodAction");
    // The counter runs from the start of the test, so a further command above that checks the own
    // firm would change this number.
    EXPECT_EQ(host.myFirmChecks, 2) << "refused while the own firm is incomplete";

    // Edit, Esc on an unchanged waybill: nothing asked, nothing written.
    {
        // No answer is queued here, so the empty message list shows that closing an unchanged
        // waybill asks nothing.
        testsupport::ScopedModalHandler escape([](QDialog* dialog) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return dialog->result();
        });
        data.RashodQuery->locate(QStringLiteral("R_KEY_ID"), db::Value(5));
        run("EditRashodAction");
    }
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();

    // Delete the copy.
    data.RashodQuery->locate(QStringLiteral("R_KEY_ID"), db::Value(copyKey));
    messages.answer(ui::mrYes);
    run("DeleteRashodAction");
    // Three waybills existed, the original, the copy and the new one; two remain, and the lines of
    // the copy go with it.
    EXPECT_EQ(count(QStringLiteral("RASHOD")), 2);
    EXPECT_EQ(count(QStringLiteral("RASHOD_T"), QStringLiteral("RT_RASHOD = %1").arg(copyKey)), 0);
}

TEST_F(WaybillEditor, ThePowerOfAttorneysDateComesFromThePickerAndTheTermsFromTheirList)
{
    addWaybill(5, QStringLiteral("В-5"));
    auto form = editStored(5);
    // Plays the date picker. The chosen day is passed through CalendarDate in the data module and
    // accepted with mrOk, so both are needed for the click below to change the field.
    testsupport::ScopedModalHandler pick([this](QDialog*) {
        dataModule().CalendarDate = QDate(2024, 5, 20);
        return int(ui::mrOk);
    });
    QTest::mouseClick(form->DovDateDBEdit, Qt::LeftButton);
    EXPECT_EQ(form->Header().fieldByName(QStringLiteral("R_DOV_DATE")).asDate(), QDate(2024, 5, 20));
    EXPECT_EQ(form->TermsOfSaleDBComboBox->count(), 5);
    EXPECT_EQ(form->TermsOfSaleDBComboBox->currentText(), QStringLiteral("Кредит"));
    // A date that came from the picker must count as a change, as a typed one does.
    EXPECT_TRUE(form->IsModified());
}

TEST_F(WaybillEditor, HelpShowsTheEditorsPage)
{
    // Opens the real help pages from the source tree, so a missing or renamed page fails here.
    ui::HelpWindow help(QStringLiteral(KVX_SOURCE_DIR "/data/help"));
    const auto previous = ui::setHelpViewer([&help](const QString& topic) { return help.showTopic(topic); });
    auto form = newWaybill();
    form->BitBtn2->click();
    EXPECT_TRUE(help.browser()->source().toLocalFile().endsWith(QLatin1String("RashodForm.html")));
    EXPECT_TRUE(messages.messages().empty());
    // The viewer refers to the local help window, so it is replaced before that window is
    // destroyed.
    ui::setHelpViewer(previous);
    messages.answer(ui::mrNo);
    form->done(ui::mrCancel);
}

} // namespace
