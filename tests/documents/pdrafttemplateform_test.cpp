/*
 * Drives the payment-order template book against the test database and checks what is stored,
 * shown and asked. The fixture fills the tables first and then creates the data module; a test
 * opens a form on that module, calls its action handlers directly and reads PDRAFT_T back with its
 * own SQL. Form and helpers share one cursor, PDraftTemplateQuery, so moving it changes which
 * template is current for the form. Answers to message boxes must be queued before the call that
 * raises them.
 */
#include "documents/pdrafttemplateform.h"
#include "documentsfixture.h"

#include "platform/ui/action.h"
#include "platform/ui/datagrid.h"
#include "support/fakehost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>

namespace {

// The templates book on the test's database: firm 2 has two accounts; templates "Б" and "Г"
// are stored.
class PaymentOrderTemplates : public DocumentsTest {
protected:
    // The rows are stored before create(), so they are in place when the module starts. Account 11
    // belongs to firm 1 and must stay out of the account list once firm 2 is chosen.
    PaymentOrderTemplates()
    {
        exec(QStringLiteral("INSERT INTO FIRM_BNK (FB_KEY_ID, FB_COMP_ID, FB_ACCOUNT) VALUES (11, 1, '2600111')"));
        exec(QStringLiteral("INSERT INTO FIRM_BNK (FB_KEY_ID, FB_COMP_ID, FB_ACCOUNT) VALUES (21, 2, '2600221')"));
        exec(QStringLiteral("INSERT INTO FIRM_BNK (FB_KEY_ID, FB_COMP_ID, FB_ACCOUNT) VALUES (22, 2, '2600222')"));
        addTemplate(QStringLiteral("Б"));
        addTemplate(QStringLiteral("Г"));
        module = create();
    }

    // A stored template gets firm 2, account 21, no budget mark and a first purpose line built
    // from its name, so "Г" holds "Оплата Г". The tests compare against these values, so a change
    // here has to be carried into them.
    void addTemplate(const QString& name)
    {
        exec(QStringLiteral("INSERT INTO PDRAFT_T (PT_SNAME, PT_COMP_ID, PT_ACC_ID, PT_USAGE1, PT_BUDGET) "
                            "VALUES (:N, 2, 21, :U, 0)"),
             {{"N", name}, {"U", QStringLiteral("Оплата ") + name}});
    }

    // The form works on the fixture's module and host by reference, so it must not outlive the
    // test body. ShowCurrentTemplate() is called by hand because the window itself is not shown
    // here.
    std::unique_ptr<TPDraftTemplateForm> book()
    {
        auto form = std::make_unique<TPDraftTemplateForm>(*module, host);
        form->ShowCurrentTemplate();
        return form;
    }

    // ASSERT_TRUE leaves only this helper, not the calling test: after a failed locate the test
    // goes on with the wrong current template, and later failures may only follow from that.
    void choose(TPDraftTemplateForm& form, const QString& name)
    {
        ASSERT_TRUE(module->PDraftTemplateQuery->locate(QStringLiteral("PT_SNAME"), db::Value(name))) << name.toStdString();
    }

    // Selects the rows of these names in the book's list; the current row stays.
    void select(TPDraftTemplateForm& form, const QStringList& names)
    {
        dataset::DataSet& list = *module->PDraftTemplateQuery;
        // Row numbers are counted along the dataset and then used as row indexes in the grid's
        // model, so both must keep the same order.
        std::vector<int> chosen;
        int row = 0;
        for (list.first(); !list.eof(); list.next(), ++row)
            if (names.contains(list.fieldByName(QStringLiteral("PT_SNAME")).asString()))
                chosen.push_back(row);
        // Chosen once the walk is over: a walk takes a single selected row along with the cursor.
        form.DBGrid1->selectionModel()->clearSelection();
        for (int selected : chosen)
            form.DBGrid1->selectionModel()->select(form.DBGrid1->model()->index(selected, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Reads the table and not the module's dataset, which may lag behind it. Expected lists have
    // to be written in the database's sort order.
    QStringList names()
    {
        QStringList stored;
        for (const auto& row : rows(QStringLiteral("SELECT PT_SNAME FROM PDRAFT_T ORDER BY PT_SNAME")))
            stored << row[0].toString();
        return stored;
    }

    QString current() { return module->PDraftTemplateQuery->fieldByName(QStringLiteral("PT_SNAME")).asString(); }

    testsupport::FakeHost host;
    std::unique_ptr<TDBDataModule> module;
};

TEST_F(PaymentOrderTemplates, ANewTemplateKeepsTheChosenReceiverAndLinesAndTheListStandsOnIt)
{
    auto form = book();
    EXPECT_EQ(form->SNameEdit->text(), QStringLiteral("Б")) << "the first template shown";
    EXPECT_TRUE(form->SNameEdit->isReadOnly());
    form->NewTemplateActionExecute();
    EXPECT_TRUE(form->SNameEdit->text().isEmpty());
    EXPECT_FALSE(form->DBGrid1->isEnabled());
    form->SNameEdit->setText(QStringLiteral("В \"оренда\""));
    form->CompanyDBLookupComboBox->setCurrentIndex(form->CompanyDBLookupComboBox->findData(2));
    // Qt emits activated() for a user's choice but not for setCurrentIndex(), so the test sends it
    // itself to let the form react as it would to a real choice.
    emit form->CompanyDBLookupComboBox->activated(form->CompanyDBLookupComboBox->currentIndex());
    EXPECT_EQ(form->AccountDBLookupComboBox->count(), 2) << "the accounts of the chosen firm";
    // The templates stored by the fixture use account 21. Taking 22 makes a key left over from the
    // template shown before fail the checks below.
    form->AccountDBLookupComboBox->setCurrentIndex(form->AccountDBLookupComboBox->findData(22));
    form->UsageEdits[0]->setText(QStringLiteral("Орендна плата"));
    form->UsageEdits[3]->setText(QStringLiteral("рядок 4"));
    form->BudgetPaymentCB->setChecked(true);
    ASSERT_TRUE(form->SaveTemplateActionExecute()) << messages.texts().join('|').toStdString();

    // UsageEdits counts from 0 and the columns from 1, so edits 0 and 3 are expected in PT_USAGE1
    // and PT_USAGE4.
    const auto row = rows(QStringLiteral("SELECT PT_COMP_ID, PT_ACC_ID, PT_USAGE1, PT_USAGE4, PT_BUDGET FROM PDRAFT_T "
                                         "WHERE PT_SNAME = 'В \"оренда\"'"));
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0][0].toInt(), 2);
    EXPECT_EQ(row[0][1].toInt(), 22);
    EXPECT_EQ(row[0][2].toString(), QStringLiteral("Орендна плата"));
    EXPECT_EQ(row[0][3].toString(), QStringLiteral("рядок 4"));
    EXPECT_EQ(row[0][4].toInt(), 1);
    EXPECT_EQ(current(), QStringLiteral("В \"оренда\""));
    EXPECT_TRUE(form->SNameEdit->isReadOnly()) << "browsing again";
    EXPECT_TRUE(form->DBGrid1->isEnabled());
    EXPECT_EQ(form->ReceiverAccountKey(), 22);
}

TEST_F(PaymentOrderTemplates, TheNameDecidesWhetherASaveGoesThrough)
{
    // The cases below write the short word "taken" for this text, and the comparison swaps it
    // back.
    const QString taken = QStringLiteral("Вже існує шаблон з такою назвою.\n\rЗбереження неможливе.");
    struct Case {
        const char* what;
        bool isNew;
        const char* name;
        const char* saved; // the message, or null when saved
        QStringList after;
    };
    const Case cases[] = {
        {"its own unchanged name", false, "Б", nullptr, {"Б", "Г"}},
        {"renamed", false, "Д", nullptr, {"Г", "Д"}},
        {"renamed onto another", false, "Г", "taken", {"Б", "Г"}},
        {"a new one under a taken name", true, "Г", "taken", {"Б", "Г"}},
        {"an empty name", true, "", "Не всі поля заповнені!", {"Б", "Г"}},
    };
    // The table is reset on each pass because a case may change it: after "renamed" it holds "Г"
    // and "Д", and the next case could no longer choose "Б".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM PDRAFT_T"));
        addTemplate(QStringLiteral("Б"));
        addTemplate(QStringLiteral("Г"));
        auto form = book();
        choose(*form, QStringLiteral("Б"));
        if (c.isNew)
            form->NewTemplateActionExecute();
        else
            form->EditTemplateActionExecute();
        form->SNameEdit->setText(QString::fromUtf8(c.name));
        form->UsageEdits[1]->setText(QStringLiteral("змінено"));
        // An answer is queued only where a refusal is expected, since a successful save should ask
        // nothing.
        if (c.saved)
            messages.answer(ui::mrOk);
        const bool saved = form->SaveTemplateActionExecute();
        EXPECT_EQ(saved, c.saved == nullptr);
        if (c.saved) {
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_EQ(messages.last().text, QString::fromUtf8(c.saved) == u"taken" ? taken : QString::fromUtf8(c.saved));
            EXPECT_FALSE(form->SNameEdit->isReadOnly()) << "still editing";
        } else {
            EXPECT_EQ(current(), QString::fromUtf8(c.name)) << "the list stands on the saved name";
            // The row is looked up by the saved name. For the rename from "Б" to "Д" this shows
            // that the changed second purpose line went along with the new name.
            EXPECT_EQ(scalar(QStringLiteral("SELECT PT_USAGE2 FROM PDRAFT_T WHERE PT_SNAME = :N"), {{"N", QString::fromUtf8(c.name)}})
                          .toString(),
                      QStringLiteral("змінено"));
        }
        EXPECT_EQ(names(), c.after);
        // Without this the count of exactly one message would include those of earlier cases.
        messages.clear();
    }
}

TEST_F(PaymentOrderTemplates, AnotherWorkstationsChangeMeanwhileIsNeverOverwritten)
{
    {
        SCOPED_TRACE("a name taken meanwhile elsewhere");
        auto form = book();
        form->NewTemplateActionExecute();
        form->SNameEdit->setText(QStringLiteral("Д"));
        form->UsageEdits[0]->setText(QStringLiteral("наш"));
        // Stored after the form has started its new template, so a check made at the start of
        // editing could not notice it; the save has to find the clash.
        addTemplate(QStringLiteral("Д"));
        messages.answer(ui::mrOk);
        EXPECT_FALSE(form->SaveTemplateActionExecute());
        EXPECT_EQ(messages.last().text, QStringLiteral("Вже існує шаблон з такою назвою.\n\rЗбереження неможливе."));
        // The row must keep the other workstation's "Оплата Д" and not receive "наш".
        EXPECT_EQ(scalar(QStringLiteral("SELECT PT_USAGE1 FROM PDRAFT_T WHERE PT_SNAME = 'Д'")).toString(),
                  QStringLiteral("Оплата Д"));
        messages.clear();
    }
    // "Б" keeps the name and "Е" changes it. Both saves must notice that the row being edited is
    // gone, rather than insert it anew.
    for (const char* newName : {"Б", "Е"}) {
        SCOPED_TRACE(newName);
        auto form = book();
        choose(*form, QStringLiteral("Б"));
        form->EditTemplateActionExecute();
        form->SNameEdit->setText(QString::fromUtf8(newName));
        exec(QStringLiteral("DELETE FROM PDRAFT_T WHERE PT_SNAME = 'Б'"));
        messages.answer(ui::mrOk);
        EXPECT_FALSE(form->SaveTemplateActionExecute());
        EXPECT_EQ(messages.last().text, QStringLiteral("Шаблон не знайдено: його стер інший користувач."));
        // "Д" is left from the block above. A save that inserted the missing row would show up
        // here as a third name.
        EXPECT_EQ(names(), (QStringList{"Г", "Д"})) << "nothing written";
        messages.clear();
        // The next pass chooses "Б" again, so it has to be put back.
        addTemplate(QStringLiteral("Б"));
    }
}

TEST_F(PaymentOrderTemplates, TheSelectedTemplatesGoAtOneQuestionEachByItsOwnName)
{
    // If the names were joined and split at commas, deleting "Оренда, офіс" would also remove
    // "Оренда" and "офіс". The quotes in the last name test it as a value inside a statement.
    for (const char* name : {"Оренда", "офіс", "Оренда, офіс", "Шаблон \"Х\""})
        addTemplate(QString::fromUtf8(name));
    auto form = book();
    ASSERT_EQ(current(), QStringLiteral("Б"));
    select(*form, {"Б", "Оренда, офіс", "Шаблон \"Х\""});
    // The tests call UpdateActions() by hand before they look at the state of an action.
    form->UpdateActions();
    EXPECT_FALSE(form->EditTemplateAction->isEnabled()) << "several selected";
    EXPECT_TRUE(form->DeleteTemplateAction->isEnabled());
    messages.answer(ui::mrYes);
    form->DeleteTemplateActionExecute();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Відновлення буде неможливе! \n\rПродовжити?"));
    // Six templates were stored and three selected; the two whose names are parts of a deleted one
    // survive.
    EXPECT_EQ(names(), (QStringList{"Г", "Оренда", "офіс"}));
    form->UpdateActions();
    EXPECT_TRUE(form->EditTemplateAction->isEnabled());
    EXPECT_FALSE(form->SNameEdit->text().isEmpty()) << "the current template shown";

    messages.answer(ui::mrNo);
    form->DeleteTemplateActionExecute();
    EXPECT_EQ(names().size(), 3);
}

TEST_F(PaymentOrderTemplates, CancelShowsTheStoredTemplateAgain)
{
    auto form = book();
    choose(*form, QStringLiteral("Г"));
    form->EditTemplateActionExecute();
    form->UsageEdits[0]->setText(QStringLiteral("не збережено"));
    form->UpdateActions();
    EXPECT_TRUE(form->SaveTemplateAction->isEnabled());
    form->CancelTemplateActionExecute();
    EXPECT_EQ(form->UsageEdits[0]->text(), QStringLiteral("Оплата Г"));
    // Firm 2 and account 21 are what addTemplate() stores, so the receiver is checked along with
    // the purpose line.
    EXPECT_EQ(form->ReceiverFirmKey(), 2);
    EXPECT_EQ(form->ReceiverAccountKey(), 21);
    form->UpdateActions();
    EXPECT_FALSE(form->SaveTemplateAction->isEnabled());
}

} // namespace
