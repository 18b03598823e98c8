/*
 * Drives the two zul dialogs and the templates page directly, without showing the page, and
 * compares what they write, ask and display with the rows in the database. Each test seeds rows
 * with plain SQL, calls open(), which the module's queries need before a dialog or page uses them,
 * and then clicks Save or runs a page command. The dialogs work on whichever row the module's
 * queries stand on, so moving that row decides what is loaded and where a line is written. Message
 * boxes are answered by replies queued in advance and recorded for checking.
 */
#include "refbookfixture.h"

#include "platform/types/money.h"
#include "platform/ui/action.h"
#include "platform/ui/datagrid.h"
#include "refbooks/zuldef1form.h"
#include "refbooks/zuldef2form.h"
#include "refbooks/zultemplatespage.h"
#include "support/modalhandler.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

const QString NotFilled = QStringLiteral("Не всі поля заповнені!");

// The helpers seed rows behind the module's back with SQL; rows added after open() show up in its
// queries only once these are reopened.
class ZulTemplates : public RefbookWindows {
protected:
    int addTemplate(const QString& name)
    {
        // Only the columns the tests rely on are set. ZULD1_PRICE2 is left out, so a test that
        // needs a second price has to enter it.
        exec(QStringLiteral("INSERT INTO zul_def1 (ZULD1_SNAME, ZULD1_LNAME, ZULD1_PRICE1, ZULD1_REG, ZULD1_FILENAME) "
                            "VALUES (:S, :L, 100, 50, '/zayavky/z.doc')"),
             {{"S", name}, {"L", QStringLiteral("Виставка ") + name}});
        // The highest key is taken for the row just inserted, which holds while keys grow and
        // nothing else inserts in between.
        return scalar(QStringLiteral("SELECT MAX(ZULD1_KEY_ID) FROM zul_def1")).toInt();
    }
    int addLine(int templateKey, const QString& name)
    {
        // :S is bound once and used for both the short and the long name. The price 30 is what the
        // edit later shows as "30".
        exec(QStringLiteral("INSERT INTO zul_def2 (ZULD2_DOG, ZULD2_SNAME, ZULD2_LNAME, ZULD2_PRICE, ZULD2_NUMBER) "
                            "VALUES (:D, :S, :S, 30, 1)"),
             {{"D", templateKey}, {"S", name}});
        return scalar(QStringLiteral("SELECT MAX(ZULD2_KEY_ID) FROM zul_def2")).toInt();
    }
    // A failed ASSERT leaves only this helper, not the calling test, which would then go on from
    // whatever row happens to be current.
    void standOnTemplate(int key) { ASSERT_TRUE(module->ZULdef1_Query->locate(QStringLiteral("ZULD1_KEY_ID"), key)); }
    QString currentTemplate() { return module->ZULdef1_Query->fieldByName(QStringLiteral("ZULD1_SNAME")).asString(); }
    // A table name can't be a bound parameter, so it is pasted into the text; pass literals only.
    int count(const char* table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(); }

    // Fills the required fields with acceptable values, so that a test can spoil exactly one
    // thing. The price has a decimal comma and four decimals, to show that none of them is lost.
    // The second price and the user field stay empty.
    static void fillTemplate(TZULdef1Form& d)
    {
        d.SNameEdit->setText(QStringLiteral("Меблі"));
        d.LNameEdit->setText(QStringLiteral("Міжнародна виставка меблів"));
        d.Price1Edit->setText(QStringLiteral("1234,5678"));
        d.RegEdit->setText(QStringLiteral("50"));
        d.FileEdit->setText(QStringLiteral("/zayavky/mebli.doc"));
    }
    static void fillLine(TZULdef2Form& d)
    {
        d.SNameEdit->setText(QStringLiteral("Стіл"));
        d.LNameEdit->setText(QStringLiteral("Стіл виставковий"));
        d.PriceEdit->setText(QStringLiteral("30,5"));
        d.NumberEdit->setText(QStringLiteral("2"));
    }
    // QApplication::focusWidget() is null unless a window of the application is active, so focus
    // can be checked only after this wait succeeds.
    static void showActive(QWidget& window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST_F(ZulTemplates, RequiredFieldsAreWalkedInOrderAndTheLastEmptyOneKeepsTheFocus)
{
    addTemplate(QStringLiteral("Авто"));
    open();
    struct TemplateCase {
        // Pointers to members let the table name edits before any dialog exists; each one is
        // applied to that round's dialog.
        std::vector<QLineEdit* TZULdef1Form::*> emptied;
        // With two fields emptied this is the later one, e.g. Price1Edit when LNameEdit and
        // Price1Edit are both empty. A check that stopped at the first gap would leave the focus
        // on LNameEdit and fail here.
        QLineEdit* TZULdef1Form::*focused;
    } templateCases[] = {
        {{&TZULdef1Form::SNameEdit}, &TZULdef1Form::SNameEdit},
        {{&TZULdef1Form::LNameEdit, &TZULdef1Form::Price1Edit}, &TZULdef1Form::Price1Edit},
        {{&TZULdef1Form::SNameEdit, &TZULdef1Form::RegEdit}, &TZULdef1Form::RegEdit},
        {{&TZULdef1Form::Price1Edit, &TZULdef1Form::FileEdit}, &TZULdef1Form::FileEdit},
    };
    for (const TemplateCase& c : templateCases) {
        // A new dialog per case, so focus, texts and result don't carry over from the case before.
        TZULdef1Form dialog(*module, host);
        showActive(dialog);
        fillTemplate(dialog);
        for (QLineEdit* TZULdef1Form::*edit : c.emptied)
            (dialog.*edit)->clear();
        // The reply has to be queued before the click, because the message comes up and is
        // answered inside click().
        messages.answer(ui::mrOk);
        dialog.SaveBtn->click();
        // One message even when two fields are empty: the list must hold exactly this one text.
        EXPECT_EQ(messages.texts(), QStringList{NotFilled});
        EXPECT_EQ(messages.last().type, ui::mtError);
        EXPECT_EQ(QApplication::focusWidget(), dialog.*c.focused) << (dialog.*c.focused)->objectName().toStdString();
        EXPECT_EQ(dialog.result(), 0) << "the dialog stays open";
        // Without this the next case would also see this case's text, and its comparison with a
        // one-element list would fail.
        messages.clear();
    }
    struct LineCase {
        std::vector<QLineEdit* TZULdef2Form::*> emptied;
        QLineEdit* TZULdef2Form::*focused;
    } lineCases[] = {
        {{&TZULdef2Form::LNameEdit}, &TZULdef2Form::LNameEdit},
        {{&TZULdef2Form::SNameEdit, &TZULdef2Form::PriceEdit}, &TZULdef2Form::PriceEdit},
        {{&TZULdef2Form::PriceEdit, &TZULdef2Form::NumberEdit}, &TZULdef2Form::NumberEdit},
    };
    for (const LineCase& c : lineCases) {
        TZULdef2Form dialog(*module, host);
        showActive(dialog);
        fillLine(dialog);
        for (QLineEdit* TZULdef2Form::*edit : c.emptied)
            (dialog.*edit)->clear();
        messages.answer(ui::mrOk);
        dialog.SaveBtn->click();
        EXPECT_EQ(messages.texts(), QStringList{NotFilled});
        EXPECT_EQ(QApplication::focusWidget(), dialog.*c.focused) << (dialog.*c.focused)->objectName().toStdString();
        messages.clear();
    }
    // The one template is the row seeded at the start; none of the refused saves wrote anything.
    EXPECT_EQ(count("zul_def1"), 1);
    EXPECT_EQ(count("zul_def2"), 0);
}

TEST_F(ZulTemplates, ANewTemplateIsWrittenWithExactAmountsAndTheListStaysOnTheRowBefore)
{
    addTemplate(QStringLiteral("Авто"));
    const int books = addTemplate(QStringLiteral("Книги"));
    open();
    standOnTemplate(books);
    // IsNew is left as constructed here, and saving adds a row. The second half of the test sets
    // it to 0 to edit the current row instead.
    TZULdef1Form dialog(*module, host);
    fillTemplate(dialog);
    dialog.User1Edit->setText(QStringLiteral("павільйон 2"));
    dialog.SaveBtn->click();
    EXPECT_EQ(dialog.result(), ui::mrOk);
    // No reply was queued, as a successful save must not ask or report anything.
    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_EQ(currentTemplate(), QStringLiteral("Книги")) << "the new template is not selected";
    const auto stored = rows(QStringLiteral("SELECT ZULD1_LNAME, ZULD1_PRICE1, ZULD1_PRICE2, ZULD1_REG, ZULD1_FILENAME, "
                                            "ZULD1_USER1, ZULD1_USERNAME FROM zul_def1 WHERE ZULD1_SNAME = 'Меблі'"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][0].toString(), QStringLiteral("Міжнародна виставка меблів"));
    // The column is read as a double and brought back to Money before comparing, so binary
    // rounding doesn't matter. Money's raw value counts ten-thousandths: 1234,5678 is 12345678.
    EXPECT_EQ(types::Money::fromDouble(stored[0][1].toDouble()), types::Money::fromRaw(12345678));
    EXPECT_EQ(types::Money::fromDouble(stored[0][2].toDouble()), types::Money()) << "an empty price 2 is 0";
    EXPECT_EQ(types::Money::fromDouble(stored[0][3].toDouble()), types::Money::fromUnits(50));
    EXPECT_EQ(stored[0][4].toString(), QStringLiteral("/zayavky/mebli.doc"));
    EXPECT_EQ(stored[0][5].toString(), QStringLiteral("павільйон 2"));
    EXPECT_EQ(stored[0][6].toString(), QStringLiteral("Марія"));

    // Edited: the row loaded into the edits, written back under its key.
    TZULdef1Form edit(*module, host);
    // IsNew is set before loading. The load takes the current row, still "Книги", because saving
    // the new template didn't move the list.
    edit.IsNew = 0;
    edit.LoadZulTemplateRecord();
    EXPECT_EQ(edit.SNameEdit->text(), QStringLiteral("Книги"));
    EXPECT_EQ(edit.Price1Edit->text(), QStringLiteral("100"));
    // Two commas make this no number. The save is refused and the dialog stays usable, so the same
    // object is corrected and saved below.
    edit.Price2Edit->setText(QStringLiteral("1,2,3"));
    messages.answer(ui::mrOk);
    edit.SaveBtn->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Помилка у виразі. Перевірте числа !"));
    EXPECT_EQ(edit.result(), 0);
    edit.Price2Edit->setText(QStringLiteral("75,25"));
    edit.SaveBtn->click();
    EXPECT_EQ(edit.result(), ui::mrOk);
    // 75.25 has an exact binary form, so the double can be compared directly here.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZULD1_PRICE2 FROM zul_def1 WHERE ZULD1_KEY_ID = :K"), {{"K", books}}).toDouble(),
              75.25);
    // Two seeded templates plus "Меблі"; the edit changed its row and added none.
    EXPECT_EQ(count("zul_def1"), 3);
}

TEST_F(ZulTemplates, AFailedWriteIsShownOnceAndTheDialogKeepsWhatWasTyped)
{
    addTemplate(QStringLiteral("Авто"));
    open();
    // Makes the database itself reject the name fillTemplate() types, while the seeded "Авто"
    // satisfies the check. The dialog's own checks pass, so the failure comes from the write.
    exec(QStringLiteral("ALTER TABLE zul_def1 ADD CONSTRAINT zul_def1_test_check CHECK (ZULD1_SNAME <> 'Меблі')"));
    TZULdef1Form dialog(*module, host);
    fillTemplate(dialog);
    messages.answer(ui::mrOk);
    dialog.SaveBtn->click();
    // Fatal, because the next check reads the last message and needs one to exist.
    ASSERT_EQ(messages.messages().size(), 1) << "no second \"Помилка запису: \"";
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Помилка запису до бази даних. \r\n")))
        << messages.last().text.toStdString();
    EXPECT_EQ(dialog.result(), 0) << "the dialog stays open";
    // The typed texts must survive the failure unchanged, the price included with its comma and
    // decimals, so that the user can correct and save again.
    EXPECT_EQ(dialog.SNameEdit->text(), QStringLiteral("Меблі"));
    EXPECT_EQ(dialog.Price1Edit->text(), QStringLiteral("1234,5678"));
    EXPECT_EQ(count("zul_def1"), 1);
}

TEST_F(ZulTemplates, ALineIsWrittenUnderTheCurrentTemplateWithinItsColumnsSizes)
{
    const int cars = addTemplate(QStringLiteral("Авто"));
    const int books = addTemplate(QStringLiteral("Книги"));
    const int wheel = addLine(cars, QStringLiteral("Колесо"));
    open();
    TZULdef2Form dialog(*module, host);
    // The limits are in place right after construction, before any record is loaded.
    EXPECT_EQ(dialog.SNameEdit->maxLength(), 100);
    EXPECT_EQ(dialog.LNameEdit->maxLength(), 250);
    EXPECT_EQ(dialog.UnitsEdit->maxLength(), 20);
    EXPECT_EQ(dialog.GroupCB->lineEdit()->maxLength(), 100);
    EXPECT_EQ(dialog.User1Edit->maxLength(), 250);
    EXPECT_EQ(dialog.PriceEdit->maxLength(), 12);
    EXPECT_EQ(dialog.NumberEdit->maxLength(), 12);

    // Loaded while its own template is current, saved while the other one is: it moves there.
    standOnTemplate(cars);
    dialog.IsNew = 0;
    dialog.LoadZulTemplateItemRecord();
    EXPECT_EQ(dialog.SNameEdit->text(), QStringLiteral("Колесо"));
    EXPECT_EQ(dialog.PriceEdit->text(), QStringLiteral("30"));
    // Typed into the combo box's edit part, so the group need not be in its list.
    dialog.GroupCB->setEditText(QStringLiteral("Запчастини"));
    // The smallest amount Money can hold, raw value 1; rounding to fewer decimals would store 0.
    dialog.NumberEdit->setText(QStringLiteral("0,0001"));
    // Moves the template list while the dialog is open. The save takes the owner from the template
    // current at that moment, so ZULD2_DOG changes from cars to books.
    standOnTemplate(books);
    dialog.SaveBtn->click();
    EXPECT_EQ(dialog.result(), ui::mrOk);
    const auto stored = rows(QStringLiteral("SELECT ZULD2_DOG, ZULD2_GRP, ZULD2_NUMBER, ZULD2_USERNAME FROM zul_def2 "
                                            "WHERE ZULD2_KEY_ID = :K"),
                             {{"K", wheel}});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][0].toInt(), books);
    EXPECT_EQ(stored[0][1].toString(), QStringLiteral("Запчастини"));
    EXPECT_EQ(types::Money::fromDouble(stored[0][2].toDouble()), types::Money::fromRaw(1));
    EXPECT_EQ(stored[0][3].toString(), QStringLiteral("Марія"));
    // After the save the line list shows the goods of books and stands on the moved line, which
    // still has its old key.
    EXPECT_EQ(module->ZULdef2_Query->fieldByName(QStringLiteral("ZULD2_KEY_ID")).asInteger(), wheel);

    // A line deleted meanwhile is asked about and, on Yes, written anew.
    exec(QStringLiteral("DELETE FROM zul_def2"));
    TZULdef2Form again(*module, host);
    again.IsNew = 0;
    // The row was deleted by SQL, and the open query still holds it, so the dialog can load it.
    // Only the save finds that it is gone.
    again.LoadZulTemplateItemRecord();
    messages.answer(ui::mrYes);
    again.SaveBtn->click();
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Невідомий користувач стер запис")));
    EXPECT_EQ(again.result(), ui::mrOk);
    // Looked up by template rather than by the old key, so the check holds whichever key the
    // rewritten line gets.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZULD2_SNAME FROM zul_def2 WHERE ZULD2_DOG = :D"), {{"D", books}}).toString(),
              QStringLiteral("Колесо"));
}

TEST_F(ZulTemplates, DeletingATemplateTakesItsGoodsInOneWriteAndOnlyYesDeletes)
{
    const int cars = addTemplate(QStringLiteral("Авто"));
    const int books = addTemplate(QStringLiteral("Книги"));
    addLine(cars, QStringLiteral("Колесо"));
    addLine(cars, QStringLiteral("Фара"));
    addLine(books, QStringLiteral("Полиця"));
    open();
    ZulTemplatesPage page(*module, host);
    standOnTemplate(cars);
    // On No, the question is the only effect: both counts below stay as seeded.
    messages.answer(ui::mrNo);
    page.DeleteZULdef1ActionExecute();
    EXPECT_EQ(messages.last().text, QStringLiteral("Стерти шаблон(и): Авто?"));
    EXPECT_EQ(messages.last().type, ui::mtConfirmation);
    EXPECT_EQ(count("zul_def1"), 2);
    EXPECT_EQ(count("zul_def2"), 3);

    // A failure deletes nothing and is shown once.
    exec(QStringLiteral("CREATE EXCEPTION zul_test_keep 'Шаблон потрібен'"));
    // Refuses the delete of the template row itself. The goods can survive only if their removal
    // is undone together with the failed template delete.
    exec(QStringLiteral("CREATE TRIGGER zul_test_keep FOR zul_def1 BEFORE DELETE AS BEGIN EXCEPTION zul_test_keep; END"));
    messages.clear();
    standOnTemplate(cars);
    // Replies are used in order: Yes to the question, then OK to the error message. The size of 2
    // below counts exactly these two.
    messages.answer(ui::mrYes).answer(ui::mrOk);
    page.DeleteZULdef1ActionExecute();
    ASSERT_EQ(messages.messages().size(), 2);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Помилка запису до бази даних. \r\n")))
        << messages.last().text.toStdString();
    EXPECT_EQ(count("zul_def2"), 3) << "the goods lines were put back with the template";
    // The trigger must go first, or the confirmed delete that follows would fail as well.
    exec(QStringLiteral("DROP TRIGGER zul_test_keep"));

    standOnTemplate(cars);
    messages.answer(ui::mrYes);
    page.DeleteZULdef1ActionExecute();
    EXPECT_EQ(rows(QStringLiteral("SELECT ZULD1_SNAME FROM zul_def1")).size(), 1u);
    // Both lines of "Авто" went with it, and the line of the other template stayed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZULD2_SNAME FROM zul_def2")).toString(), QStringLiteral("Полиця"));
    EXPECT_EQ(currentTemplate(), QStringLiteral("Книги"));
    EXPECT_EQ(module->ZULdef2_Query->fieldByName(QStringLiteral("ZULD2_SNAME")).asString(), QStringLiteral("Полиця"))
        << "the line list follows the template list";

    // Deleting a line leaves its template alone: one template remains with no goods.
    messages.answer(ui::mrYes);
    page.DeleteZULdef2ActionExecute();
    EXPECT_EQ(messages.last().text, QStringLiteral("Стерти шаблон(и): Полиця?"));
    EXPECT_EQ(count("zul_def2"), 0);
    EXPECT_EQ(count("zul_def1"), 1);
}

TEST_F(ZulTemplates, TheCommandsFollowTheListsAndADoubleClickEdits)
{
    open();
    ZulTemplatesPage page(*module, host);
    // Gives the states in the order New, Edit, Delete for templates, then the same for lines.
    // UpdateActions() has to run first to bring them up to date. An action that has a shortcut
    // counts as false too, so a true means enabled and without one.
    const auto enabled = [&] {
        page.UpdateActions();
        std::vector<bool> states;
        for (ui::Action* a : {page.NewZULdef1Action, page.EditZULdef1Action, page.DeleteZULdef1Action,
                              page.NewZULdef2Action, page.EditZULdef2Action, page.DeleteZULdef2Action})
            states.push_back(a->isEnabled() && a->shortcut().isEmpty());
        return states;
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, false, false, false}))
        << "no template: no line can be added either";

    const int cars = addTemplate(QStringLiteral("Авто"));
    addLine(cars, QStringLiteral("Колесо"));
    // The rows were inserted by SQL after open(), so the query must be reopened before the
    // commands can see them.
    module->ReopenDataSet(true, module->ZULdef1_Query);
    EXPECT_EQ(enabled(), (std::vector<bool>(6, true)));

    QStringList opened;
    {
        // Stands in for the user while this block lasts: notes the title and short name of each
        // dialog that opens, then cancels it so that nothing is written.
        testsupport::ScopedModalHandler dialogs([&](QDialog* d) {
            if (auto* t = qobject_cast<TZULdef1Form*>(d))
                opened << t->windowTitle() + u':' + t->SNameEdit->text();
            if (auto* l = qobject_cast<TZULdef2Form*>(d))
                opened << l->windowTitle() + u':' + l->SNameEdit->text();
            return int(ui::mrCancel);
        });
        // The signal is emitted directly, as the page is never shown and can't receive a real
        // double click.
        emit page.ZULdef1DBGrid->doubleClicked(page.ZULdef1DBGrid->model()->index(0, 0));
        emit page.ZULdef2DBGrid->doubleClicked(page.ZULdef2DBGrid->model()->index(0, 0));
        // The new line's dialog opens with an empty name, hence the last entry ending in a bare
        // colon.
        page.NewZULdef2Action->trigger();
    }
    EXPECT_EQ(opened, (QStringList{QStringLiteral("Шаблон заявки:Авто"), QStringLiteral("Товари заявки:Колесо"),
                                   QStringLiteral("Товари заявки:")}));
}

TEST_F(ZulTemplates, TheApplicationFileIsChosenFromTheFolderOfTheFileNamed)
{
    open();
    TZULdef1Form dialog(*module, host);
    // A Windows path on purpose. The picker must start in "/Zayavky": the drive letter dropped,
    // the backslashes turned and the file name cut off.
    dialog.FileEdit->setText(QStringLiteral("C:\\Zayavky\\stara.doc"));
    testsupport::ScopedFilePicker files([](const ui::FileRequest&) { return QStringLiteral("/home/u/Zayavky/NOVA.DOC"); });
    dialog.FileEditClick();
    ASSERT_EQ(files.requests().size(), 1);
    EXPECT_EQ(files.requests()[0].caption, QStringLiteral("Вибір Файлу заявки"));
    EXPECT_EQ(files.requests()[0].filter, QStringLiteral("MS Word (*.doc)"));
    EXPECT_TRUE(files.requests()[0].caseBlindFilter) << "ZAYAVKA.DOC is a Word file too";
    EXPECT_EQ(files.requests()[0].start, QStringLiteral("/Zayavky"));
    // The chosen path is taken over as it is, with the case of its letters kept.
    EXPECT_EQ(dialog.FileEdit->text(), QStringLiteral("/home/u/Zayavky/NOVA.DOC"));
}

TEST_F(ZulTemplates, ADoubleClickedFieldLinePutsItsAliasOnTheClipboard)
{
    open();
    ZulTemplatesPage page(*module, host);
    ASSERT_EQ(page.ZULfieldsListBox->count(), 11);
    EXPECT_EQ(page.ZULfieldsListBox->item(0)->text(), QStringLiteral("DZUL1_SNAME = ЗаявкаДоговорКороткоеНазвание"));
    // Found by the field name that begins the line, so its position in the list doesn't matter.
    const QList<QListWidgetItem*> total = page.ZULfieldsListBox->findItems(QStringLiteral("DZUL1_TOTAL"), Qt::MatchStartsWith);
    ASSERT_EQ(total.size(), 1);
    // The handler works on the current item, so it is set before the call that stands for the
    // double click.
    page.ZULfieldsListBox->setCurrentItem(total[0]);
    page.ZULfieldsListBoxDblClick();
    // Only the alias is copied, without the field name and wrapped in underscores.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("_ЗаявкаДоговорВсего_"));
}

} // namespace
