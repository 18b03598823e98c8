// Paid marks and statuses set from the contract, invoice and waybill journals on their selection.
#include "mainwindowfixture.h"

#include "data/docflags.h"
#include "mainwindow/journaltabs.h"
#include "platform/db/statement.h"
#include "platform/ini/inifile.h"
#include "platform/ui/datagrid.h"

#include <QItemSelectionModel>
#include <QMenu>

using namespace mainwindow;

namespace {

// Adds to the main window tests the contracts to work on, a way to select rows by key and run a
// command on them, and short readers of what the database then holds.
class FlagsTest : public MainWindowTest {
protected:
    // Four contracts, odd keys for firm 1 and even keys for firm 2. Key 3, for example, is number
    // Д-3 of 3 February 2024 for firm 1. D_STATUS is not given, so it starts as NULL.
    void addContracts()
    {
        exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME, F_LNAME, F_ADDR1) VALUES (1, 'Альфа', "
                            "'ТОВ \"Альфа\"', 'Київ, вул. Січова, 1')"));
        exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME, F_LNAME, F_ADDR1) VALUES (2, 'Бета', "
                            "'ПП Бета', 'Львів, пл. Ринок, 2')"));
        for (int key = 1; key <= 4; ++key)
            exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_NUMBER, D_DDATE, D_COMP_ID, D_PAID1, D_PAID2) "
                                "VALUES (:K, 1, :N, :D, :F, 0, 0)"),
                 {{"K", key}, {"N", QStringLiteral("Д-%1").arg(key)}, {"D", QDate(2024, 2, key)},
                  {"F", key % 2 ? 1 : 2}});
    }

    // The rows of the keys selected, the first of them current.
    void select(ui::DataGrid* grid, dataset::DataSet* list, const QString& keyField, std::initializer_list<int> keys)
    {
        std::vector<int> rows;
        // locate moves the current row, so the row numbers are all gathered before the current row
        // and the selection are set.
        for (int key : keys) {
            ASSERT_TRUE(list->locate(keyField, db::Value(key)));
            rows.push_back(list->currentRow());
        }
        // The current row is set before the selection is cleared, so whatever that move selects is
        // dropped and just the wanted rows remain.
        list->setCurrentRow(rows.front());
        grid->selectionModel()->clearSelection();
        // The rows are added one by one in the order of the keys, as the letters are expected in
        // that order.
        for (int row : rows)
            grid->selectionModel()->select(grid->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    void selectContracts(std::initializer_list<int> keys)
    {
        select(form->DBGridDog(), module->DogQuery, QStringLiteral("D_KEY_ID"), keys);
    }

    void run(const char* command)
    {
        // Without this the action could still have the state of an earlier tab or row.
        form->UpdateActions();
        ui::Action* action = form->Action(QLatin1String(command));
        // Triggering a disabled action silently does nothing, and the test would then blame the
        // database for it.
        ASSERT_TRUE(action->isVisible() && action->isEnabled()) << command;
        action->trigger();
    }

    // A block of PSQL, whose variables are no parameters of ours.
    void execRaw(const QString& sql)
    {
        // The block has its own transaction, committed at the end, so a form opened later sees its
        // rows.
        writing.start();
        db::Statement statement(attachment, writing);
        statement.prepare(sql, db::ParameterMode::Raw);
        statement.execute();
        writing.commit();
    }

    // The first column of each row, in the order of the query.
    std::vector<int> ints(const QString& sql)
    {
        std::vector<int> values;
        for (const auto& row : rows(sql))
            values.push_back(row.at(0).toInt());
        return values;
    }

    // One string for each row, its fields joined by "|". A NULL reads as empty text here, the same
    // as an empty string: contract 4 without a status gives "4|".
    QStringList texts(const QString& sql)
    {
        QStringList values;
        for (const auto& row : rows(sql)) {
            QStringList fields;
            for (const db::Value& value : row)
                fields << value.toString();
            values << fields.join(u'|');
        }
        return values;
    }

    QString column(const QString& sql) { return scalar(sql).toString(); }

    int letters() { return scalar(QStringLiteral("SELECT COUNT(*) FROM MAIL_OUT")).toInt(); }

};

TEST_F(FlagsTest, PaidMarksGoOnEverySelectedRowAndNoOther)
{
    addContracts();
    // The invoices get the same four keys as the contracts, so one selection and one expected
    // result serve both journals.
    for (int key = 1; key <= 4; ++key)
        exec(QStringLiteral("INSERT INTO SCHET (S_KEY_ID, S_MY_COMP, S_DDATE, S_COMP_ID, S_PAID) VALUES (:K, 1, "
                            "'2024-02-01', 1, 0)"),
             {{"K", key}});
    open(DogTab);
    const struct {
        int tab;
        const char* item;
        const char* table;
        const char* column;
        int value;
    } cases[] = {
        {DogTab, "P11_DAction", "DOG", "D_PAID1", 1}, {DogTab, "P12_DAction", "DOG", "D_PAID1", 0},
        {DogTab, "P21_DAction", "DOG", "D_PAID2", 1}, {DogTab, "P22_DAction", "DOG", "D_PAID2", 0},
        {SchetTab, "P1_SAction", "SCHET", "S_PAID", 1}, {SchetTab, "P2_SAction", "SCHET", "S_PAID", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        form->SetActivePage(c.tab);
        const bool contracts = c.tab == DogTab;
        const QString key = contracts ? QStringLiteral("D_KEY_ID") : QStringLiteral("S_KEY_ID");
        // Every row the opposite first, so the command's value shows.
        exec(QStringLiteral("UPDATE %1 SET %2 = %3").arg(c.table, c.column).arg(1 - c.value));
        // The UPDATE went straight to the database, so the open list must be read again before its
        // rows are selected.
        form->Action(contracts ? u"RefreshDogAction" : u"RefreshSchetAction")->trigger();
        select(contracts ? form->DBGridDog() : form->DBGridSchet(), contracts ? module->DogQuery : module->SchetQuery, key,
               {3, 1, 2});
        run(c.item);
        // Keys 1 to 3 take the value and key 4, not selected, keeps the opposite. For P11_DAction
        // the column starts as 0, 0, 0, 0 and ends as 1, 1, 1, 0.
        EXPECT_EQ(ints(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(c.column, c.table, key)),
                  (std::vector<int>{c.value, c.value, c.value, 1 - c.value}));
        EXPECT_EQ((contracts ? module->DogQuery : module->SchetQuery)->fieldByName(key).asInteger(), 3)
            << "the list reopened on the row that was current";
    }
    // Paid marks never write a letter, on contracts or on invoices.
    EXPECT_EQ(letters(), 0);
}

TEST_F(FlagsTest, AStatusIsTheItemsCaptionTrimmedAndWritesNoLetter)
{
    addContracts();
    open(DogTab);
    const struct {
        const char* item;
        const char* stored;
    } cases[] = {{"S1_DAction", "+"}, {"S2_DAction", ""}, {"S3_DAction", "-"}, {"S4_DAction", "?"}, {"S5_DAction", "~"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Contract 3 is left out and must keep its NULL through all five rounds, while the other
        // three change from one status to the next. The list gives the stored text: the blank
        // caption of S2_DAction is stored as an empty string.
        selectContracts({2, 1, 4});
        run(c.item);
        EXPECT_EQ(texts(QStringLiteral("SELECT D_STATUS FROM DOG ORDER BY D_KEY_ID")),
                  (QStringList{c.stored, c.stored, QString(), c.stored}));
    }
    EXPECT_EQ(letters(), 0);
}

TEST_F(FlagsTest, TodaysDateOnThreeContractsWritesALetterForEachInTheSelectionsOrder)
{
    addContracts();
    open(DogTab);
    // Set on the module directly, without the settings file; each letter must carry it as its
    // total.
    module->MailOutPrice = 1.5;
    selectContracts({3, 1, 2});
    form->UpdateActions();
    // The item's caption is today's date, and that same text becomes the status.
    EXPECT_EQ(form->Action(u"S6_DAction")->text(), QStringLiteral("15.03.2024"));
    run("S6_DAction");
    EXPECT_EQ(texts(QStringLiteral("SELECT D_STATUS FROM DOG ORDER BY D_KEY_ID")),
              (QStringList{"15.03.2024", "15.03.2024", "15.03.2024", ""}));
    // Ordered by the letters' keys, which shows the order they were written in: contracts 3, 1, 2
    // as selected, not 1, 2, 3. Contracts 3 and 1 belong to firm 1 and contract 2 to firm 2, so
    // each letter must take the name and address of its own contract's firm.
    EXPECT_EQ(texts(QStringLiteral("SELECT ML_MY_COMP, ML_COMP_ID, ML_COMP_NAME, ML_COMP_ADDR, ML_NOTES, ML_ACTIVE, "
                                   "ML_USERNAME FROM MAIL_OUT ORDER BY ML_KEY_ID")),
              (QStringList{
                  "1|1|ТОВ \"Альфа\"|Київ, вул. Січова, 1|Відправлення дог.№Д-3 від 03.02.2024 на фірму ТОВ \"Альфа\"|1|" +
                      form->UserName(),
                  "1|1|ТОВ \"Альфа\"|Київ, вул. Січова, 1|Відправлення дог.№Д-1 від 01.02.2024 на фірму ТОВ \"Альфа\"|1|" +
                      form->UserName(),
                  "1|2|ПП Бета|Львів, пл. Ринок, 2|Відправлення дог.№Д-2 від 02.02.2024 на фірму ПП Бета|1|" +
                      form->UserName()}));
    // The letters are dated by the test clock, 15 March, and not by the contracts' dates in
    // February.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MAIL_OUT WHERE ML_DDATE = '2024-03-15' AND ML_TOTAL = 1.5"))
                  .toInt(),
              3);
    EXPECT_EQ(module->DogQuery->fieldByName(QStringLiteral("D_KEY_ID")).asInteger(), 3);
}

TEST_F(FlagsTest, AWaybillsLetterNamesTheDocument)
{
    exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_LNAME, F_ADDR1) VALUES (1, 'ТОВ Альфа', 'Київ')"));
    exec(QStringLiteral("INSERT INTO RASHOD (R_KEY_ID, R_MY_COMP, R_NUMBER, R_DDATE, R_COMP_ID) "
                        "VALUES (5, 1, 'В-5', '2024-03-01', 1)"));
    open(RashodTab);
    select(form->DBGridRashod(), module->RashodQuery, QStringLiteral("R_KEY_ID"), {5});
    // A waybill's letter says "док." where a contract's says "дог."; the rest of the sentence is
    // built alike.
    run("S6_RAction");
    EXPECT_EQ(column(QStringLiteral("SELECT R_STATUS FROM RASHOD")), QStringLiteral("15.03.2024"));
    EXPECT_EQ(column(QStringLiteral("SELECT ML_NOTES FROM MAIL_OUT")),
              QStringLiteral("Відправлення док.№В-5 від 01.03.2024 на фірму ТОВ Альфа"));
}

TEST_F(FlagsTest, TheLettersPriceIsTheSettingWhateverTheDecimalSeparator)
{
    addContracts();
    open(DogTab);
    for (QChar separator : {u',', u'.'}) {
        SCOPED_TRACE(QString(separator).toStdString());
        text::Locale locale = text::Locale::ukrainian();
        locale.decimalSeparator = separator;
        // Goes out of scope at the end of each round, so the next one starts from the fixture's
        // locale again.
        text::ScopedLocale scoped(locale);
        form->Ini().writeString(QStringLiteral("Options"), QStringLiteral("Mail Out Price"),
                                QStringLiteral("2") + separator + u'5');
        // The price is read from the settings here; writing the ini file alone would leave the
        // module with the old one.
        module->LoadSettings();
        // Leaves no letter of the round before, so the single value read below belongs to this
        // one.
        exec(QStringLiteral("DELETE FROM MAIL_OUT"));
        selectContracts({1});
        run("S6_DAction");
        // Money counts in ten-thousandths: 2.5 is 25000 raw, both from "2,5" and from "2.5".
        EXPECT_EQ(scalar(QStringLiteral("SELECT ML_TOTAL FROM MAIL_OUT")).toMoney(), types::Money::fromRaw(25000));
    }
}

TEST_F(FlagsTest, AFailedLetterLeavesNoStatusAndNoLetterAndIsShownOnce)
{
    addContracts();
    exec(QStringLiteral("CREATE EXCEPTION NO_LETTERS 'Листи не приймаються'"));
    exec(QStringLiteral("CREATE TRIGGER MAIL_OUT_REFUSED FOR MAIL_OUT BEFORE INSERT POSITION 5 AS "
                        "BEGIN IF (NEW.ML_COMP_ID = 2) THEN EXCEPTION NO_LETTERS; END"));
    open(DogTab);
    // The trigger refuses letters to firm 2, that is, the one for contract 2 in the middle of the
    // selection. Contract 1 would pass on its own, so its status and letter must be undone
    // together with the rest.
    selectContracts({1, 2, 3});
    messages.answer(ui::mrOk);
    run("S6_DAction");
    // One message for the whole write, not one for each contract.
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Помилка запису до бази даних. \r\n")));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Листи не приймаються")));
    // COALESCE tells a NULL from an empty string, which texts shows alike. "none" means that no
    // status was written, not even an empty one.
    EXPECT_EQ(texts(QStringLiteral("SELECT COALESCE(D_STATUS, 'none') FROM DOG ORDER BY D_KEY_ID")),
              (QStringList{"none", "none", "none", "none"}));
    EXPECT_EQ(letters(), 0);

    // The write path is free again: the next status goes through.
    run("S1_DAction");
    // The status "+" writes no letter, so the trigger, still in place, does not hinder it.
    EXPECT_EQ(column(QStringLiteral("SELECT D_STATUS FROM DOG WHERE D_KEY_ID = 1")), QStringLiteral("+"));
}

TEST_F(FlagsTest, AContractDeletedMeanwhileGetsNeitherStatusNorLetter)
{
    addContracts();
    open(DogTab);
    selectContracts({1, 2, 3});
    // Deleted past the form: the open list still shows contract 2 and its row stays in the
    // selection.
    exec(QStringLiteral("DELETE FROM DOG WHERE D_KEY_ID = 2"));
    run("S6_DAction");
    // The missing contract does not stop the others. Contract 4 is there but was not selected, so
    // its status stays empty.
    EXPECT_EQ(texts(QStringLiteral("SELECT D_KEY_ID, D_STATUS FROM DOG ORDER BY D_KEY_ID")),
              (QStringList{"1|15.03.2024", "3|15.03.2024", "4|"}));
    EXPECT_EQ(texts(QStringLiteral("SELECT ML_NOTES FROM MAIL_OUT ORDER BY ML_KEY_ID")),
              (QStringList{"Відправлення дог.№Д-1 від 01.02.2024 на фірму ТОВ \"Альфа\"",
                           "Відправлення дог.№Д-3 від 03.02.2024 на фірму ТОВ \"Альфа\""}));
}

TEST_F(FlagsTest, MoreThanAThousandContractsTakeTheirStatusAndLettersInOneWrite)
{
    exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_LNAME) VALUES (1, 'ТОВ Альфа')"));
    // Each contract's number is its key, so a letter's text tells which contract it belongs to.
    execRaw(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1200) DO BEGIN "
                        "INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_NUMBER, D_DDATE, D_COMP_ID) VALUES (:I, 1, :I, "
                        "'2024-02-01', 1); I = I + 1; END END"));
    open(DogTab);
    // The keys run downwards, against the order the rows were inserted in. If the write went by
    // the database's order, the first letter would name contract 1 and not 1200.
    data::KeyList keys;
    for (int key = 1200; key >= 1; --key)
        keys.push_back(key);
    // Called on the data layer itself, with the letters' company, date, price and user given here
    // and not taken from the form.
    data::SetStatusRows(*module, data::DocKind::Dog, keys, QStringLiteral("15.03.2024"),
                        data::PostingLetters{1, QDate(2024, 3, 15), types::Money::fromUnits(1), QStringLiteral("Тест")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DOG WHERE D_STATUS = '15.03.2024'")).toInt(), 1200);
    EXPECT_EQ(letters(), 1200);
    EXPECT_EQ(column(QStringLiteral("SELECT FIRST 1 ML_NOTES FROM MAIL_OUT ORDER BY ML_KEY_ID")),
              QStringLiteral("Відправлення дог.№1200 від 01.02.2024 на фірму ТОВ Альфа"))
        << "in the order of the keys";
}

TEST_F(FlagsTest, ADropDownChecksTheCurrentRowsMarkAsItOpens)
{
    addContracts();
    exec(QStringLiteral("UPDATE DOG SET D_PAID1 = 1, D_STATUS = '?' WHERE D_KEY_ID = 1"));
    exec(QStringLiteral("UPDATE DOG SET D_STATUS = '14.03.2024' WHERE D_KEY_ID = 3"));
    open(DogTab);
    form->UpdateActions();
    // Gives the names of the checked items, joined by spaces, so a second mark left on by mistake
    // shows as well as a missing one.
    const auto checked = [this](std::initializer_list<const char*> items) {
        QStringList names;
        for (const char* item : items)
            if (form->Action(QLatin1String(item))->isChecked())
                names << QLatin1String(item);
        return names.join(u' ');
    };
    const auto status = [&] {
        return checked({"S1_DAction", "S2_DAction", "S3_DAction", "S4_DAction", "S5_DAction", "S6_DAction"});
    };

    ASSERT_TRUE(module->DogQuery->locate(QStringLiteral("D_KEY_ID"), db::Value(1)));
    // The signal is sent by hand: the marks are refreshed as on opening, without a menu on the
    // screen that would wait for a choice.
    emit form->Menu(u"Paid1DogPopupMenu")->aboutToShow();
    EXPECT_EQ(checked({"P11_DAction", "P12_DAction"}), QStringLiteral("P11_DAction"));
    emit form->Menu(u"StatusDogMenu")->aboutToShow();
    EXPECT_EQ(status(), QStringLiteral("S4_DAction"));

    // Never set: " "; the command itself (the toolbar button) refreshes as its drop-down does.
    ASSERT_TRUE(module->DogQuery->locate(QStringLiteral("D_KEY_ID"), db::Value(2)));
    // Contract 2 has D_PAID1 = 0 and a NULL status. The first checks the unpaid item, and the NULL
    // counts as the blank status of S2_DAction.
    run("Paid1DogAction");
    EXPECT_EQ(checked({"P11_DAction", "P12_DAction"}), QStringLiteral("P12_DAction"));
    run("StatusDogAction");
    EXPECT_EQ(status(), QStringLiteral("S2_DAction"));

    // Yesterday's date is none of the items: the marks stay as they were.
    ASSERT_TRUE(module->DogQuery->locate(QStringLiteral("D_KEY_ID"), db::Value(3)));
    emit form->Menu(u"StatusDogPopupMenu")->aboutToShow();
    // S2_DAction is left over from contract 2; contract 3 holds 14.03.2024 while the clock says 15
    // March, so nothing matches and nothing is changed.
    EXPECT_EQ(status(), QStringLiteral("S2_DAction"));

    // Today's date checks the sixth item; past midnight the item shows the new day, and the
    // row's date, yesterday's now, checks none.
    exec(QStringLiteral("UPDATE DOG SET D_STATUS = '15.03.2024' WHERE D_KEY_ID = 4"));
    // The new status went past the form, so the list is read again before contract 4 is located.
    form->Action(u"RefreshDogAction")->trigger();
    ASSERT_TRUE(module->DogQuery->locate(QStringLiteral("D_KEY_ID"), db::Value(4)));
    emit form->Menu(u"StatusDogPopupMenu")->aboutToShow();
    EXPECT_EQ(status(), QStringLiteral("S6_DAction"));
    clock.set(QDateTime(QDate(2024, 3, 16), QTime(0, 5)));
    form->UpdateActions();
    // Both journals' date items follow the clock, whichever tab is active.
    EXPECT_EQ(form->Action(u"S6_DAction")->text(), QStringLiteral("16.03.2024"));
    EXPECT_EQ(form->Action(u"S6_RAction")->text(), QStringLiteral("16.03.2024"));
    // Contract 2 comes first to move the mark to S2_DAction. Contract 4 still holds 15.03.2024,
    // which is no longer today's date, so opening the menu on it must leave that mark alone. Had
    // the old date still matched, S6_DAction would be checked.
    ASSERT_TRUE(module->DogQuery->locate(QStringLiteral("D_KEY_ID"), db::Value(2)));
    emit form->Menu(u"StatusDogPopupMenu")->aboutToShow();
    ASSERT_TRUE(module->DogQuery->locate(QStringLiteral("D_KEY_ID"), db::Value(4)));
    emit form->Menu(u"StatusDogPopupMenu")->aboutToShow();
    EXPECT_EQ(status(), QStringLiteral("S2_DAction"));
}

} // namespace
