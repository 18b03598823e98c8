/*
 * Checks the dialog that changes a document's active mark and its own firm, over journals of
 * several kinds. A test stores its rows, lets the data module be created on first use, moves a
 * journal to a document and opens the dialog, which is given the kind but no key. After a save or
 * cancel it compares the table, read by SQL, with the journal's dataset, since both must agree.
 * The cursor of the journal is therefore shared state, and queued answers stand in for the user at
 * message boxes.
 */
#include "documents/propertiesform.h"
#include "documentsfixture.h"

#include "platform/dataset/memorydataset.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/help.h"
#include "support/fakehost.h"
#include "support/modalhandler.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// The properties dialog over the journals of the test's database: the own firms Наша (1) and
// Інша (2).
class DocumentProperties : public DocumentsTest {
protected:
    DocumentProperties() { addOwnFirm(2, QStringLiteral("Інша")); }

    // Created on the first call and kept for the rest of the test. Rows inserted before that call
    // are there when the module starts; rows added later need a journal to be read again.
    TDBDataModule& dataModule()
    {
        if (!module)
            module = create();
        return *module;
    }

    // The locate comes first because the dialog is told only the kind and has to take the document
    // from the journal's current row. EXPECT is used because ASSERT cannot leave a function that
    // returns a value. FormShow() is called directly, so the fields are filled without showing the
    // window.
    std::unique_ptr<TPropertiesForm> open(data::DocKind kind, dataset::DataSet* list, const char* keyColumn, int key)
    {
        EXPECT_TRUE(list->locate(QLatin1String(keyColumn), db::Value(key)));
        auto form = std::make_unique<TPropertiesForm>(dataModule(), host, kind);
        form->FormShow();
        return form;
    }

    // Goes from key to row, so the tests do not depend on the order of firms in the list.
    static void chooseOwnFirm(TPropertiesForm& form, int key)
    {
        form.MyFirmDBLookupComboBox->choose(form.MyFirmDBLookupComboBox->rowOfKey(db::Value(key)));
    }

    // Runs the after-scroll handler directly once the own firm is current. The invoice journal
    // still has to be reopened by the caller before its rows are checked.
    void showOwnFirm(int key)
    {
        ASSERT_TRUE(dataModule().MyFirmQuery->locate(QStringLiteral("M_KEY_ID"), db::Value(key)));
        dataModule().MyFirmQueryAfterScroll();
    }

    // A hit also moves the journal's cursor to that document, so check the current key before
    // calling this.
    static bool inList(dataset::DataSet* list, const char* keyColumn, int key)
    {
        return list->locate(QLatin1String(keyColumn), db::Value(key));
    }

    testsupport::FakeHost host;
    std::unique_ptr<TDBDataModule> module;
};

TEST_F(DocumentProperties, AnInactiveContractStaysInItsJournal)
{
    // D_ACTIVE is not given, and the dialog is still expected to show the contract as active.
    exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_NUMBER, D_DDATE, D_COMP_ID) "
                        "VALUES (8, 1, 'Д-41', '2024-05-02', 2)"));
    dataset::DataSet* dogs = dataModule().DogQuery;
    auto form = open(data::DocKind::Dog, dogs, "D_KEY_ID", 8);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Властивості документу"));
    EXPECT_EQ(form->DocumentLabel->text(), QStringLiteral("Договір №Д-41"));
    EXPECT_TRUE(form->ActiveCB->isChecked());
    EXPECT_EQ(form->MyFirmDBLookupComboBox->currentText(), QStringLiteral("Наша"));
    form->ActiveCB->setChecked(false);
    form->SaveBtn->click();
    EXPECT_EQ(form->result(), ui::mrOk);
    EXPECT_TRUE(messages.messages().empty());
    // Only the active mark may change; the own firm, which nobody touched, is still 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT D_ACTIVE, D_MY_COMP FROM DOG")),
              (std::vector<std::vector<db::Value>>{{0, 1}}));
    EXPECT_EQ(currentKey(dogs, "D_KEY_ID"), 8) << "the journal stands on it";
    EXPECT_EQ(dogs->fieldByName(QStringLiteral("D_ACTIVE")).asInteger(), 0) << "read again, drawn grey";
}

TEST_F(DocumentProperties, AnInvoiceMovedToAnotherOwnFirmLeavesThisJournalForTheOthers)
{
    addInvoice(5, QStringLiteral("5"));
    addInvoice(6, QStringLiteral("6"));
    dataset::DataSet* invoices = dataModule().SchetQuery;
    auto form = open(data::DocKind::Schet, invoices, "S_KEY_ID", 5);
    EXPECT_EQ(form->DocumentLabel->text(), QStringLiteral("Рахунок №5"));
    chooseOwnFirm(*form, 2);
    EXPECT_EQ(form->MyFirmDBLookupComboBox->currentText(), QStringLiteral("Інша"));
    ASSERT_TRUE(form->SaveProperties());
    EXPECT_EQ(scalar(QStringLiteral("SELECT S_MY_COMP FROM SCHET WHERE S_KEY_ID = 5")).toInt(), 2);
    // Moving the invoice must not alter its active mark.
    EXPECT_EQ(scalar(QStringLiteral("SELECT S_ACTIVE FROM SCHET WHERE S_KEY_ID = 5")).toInt(), 1);
    EXPECT_FALSE(inList(invoices, "S_KEY_ID", 5));
    // Two invoices were stored and one moved away, so one remains, without the test reopening the
    // journal itself.
    EXPECT_EQ(invoices->recordCount(), 1);
    // The other half of the move: with own firm 2 current, the reopened journal holds invoice 5
    // and nothing else.
    showOwnFirm(2);
    dataModule().ReopenAndLocate(QStringLiteral("S_KEY_ID"), 5, invoices);
    EXPECT_EQ(currentKey(invoices, "S_KEY_ID"), 5) << "in the other own firm's journal";
    EXPECT_EQ(invoices->recordCount(), 1);
}

TEST_F(DocumentProperties, CancelChangesNothing)
{
    addInvoice(5, QStringLiteral("5"));
    // Takes all columns, so a cancel that wrote even a field the dialog does not show would be
    // noticed.
    const auto before = rows(QStringLiteral("SELECT * FROM SCHET"));
    auto form = open(data::DocKind::Schet, dataModule().SchetQuery, "S_KEY_ID", 5);
    form->ActiveCB->setChecked(false);
    chooseOwnFirm(*form, 2);
    form->CancelBtn->click();
    EXPECT_EQ(form->result(), ui::mrCancel);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM SCHET")), before);
}

TEST_F(DocumentProperties, ALetterIsNamedAfterTheFirmNameItHolds)
{
    // The letter refers to firm 1 but holds a name text of its own, and the label must use that
    // text. The explicit 0 in ML_ACTIVE covers opening a document that is already inactive.
    exec(QStringLiteral("INSERT INTO MAIL_OUT (ML_KEY_ID, ML_MY_COMP, ML_DDATE, ML_COMP_ID, ML_COMP_NAME, ML_ACTIVE) "
                        "VALUES (3, 1, '2024-05-02', 1, 'ТОВ Альфа (2023)', 0)"));
    auto form = open(data::DocKind::MailOut, dataModule().MailOutQuery, "ML_KEY_ID", 3);
    EXPECT_EQ(form->DocumentLabel->text(), QStringLiteral("Пошта для: ТОВ Альфа (2023)"));
    EXPECT_FALSE(form->ActiveCB->isChecked());
}

TEST_F(DocumentProperties, AFailedUpdateIsShownOnceStoresNothingAndKeepsTheDialog)
{
    addInvoice(5, QStringLiteral("5"));
    exec(QStringLiteral("CREATE EXCEPTION NO_MOVE 'рахунок закрито'"));
    // The trigger refuses an update only when the own firm changes. The same dialog can thus fail
    // with firm 2 and would pass with firm 1.
    exec(QStringLiteral("CREATE TRIGGER SCHET_NO_MOVE FOR SCHET ACTIVE BEFORE UPDATE AS BEGIN "
                        "IF (NEW.S_MY_COMP <> OLD.S_MY_COMP) THEN EXCEPTION NO_MOVE; END"));
    auto form = open(data::DocKind::Schet, dataModule().SchetQuery, "S_KEY_ID", 5);
    // Shown for real this time, because the check that the dialog stays open would fail on a
    // window that was never visible.
    form->show();
    form->ActiveCB->setChecked(false);
    chooseOwnFirm(*form, 2);
    messages.answer(ui::mrOk);
    form->SaveBtn->click();
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Помилка запису до бази даних. \r\n")));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("рахунок закрито")));
    EXPECT_TRUE(form->isVisible()) << "the dialog stays open";
    // Both values are the old ones: the active mark is not stored either, although the trigger
    // objects only to the firm.
    EXPECT_EQ(rows(QStringLiteral("SELECT S_ACTIVE, S_MY_COMP FROM SCHET")),
              (std::vector<std::vector<db::Value>>{{1, 1}}));
    // The next write commits nothing of the failed one.
    exec(QStringLiteral("DROP TRIGGER SCHET_NO_MOVE"));
    messages.clear();
    // The check box is still cleared from the first attempt, so this save is expected to give 0
    // for the mark and 1 for the firm. A firm of 2 would be a remainder of the failed write.
    chooseOwnFirm(*form, 1);
    form->SaveBtn->click();
    EXPECT_EQ(form->result(), ui::mrOk);
    EXPECT_EQ(rows(QStringLiteral("SELECT S_ACTIVE, S_MY_COMP FROM SCHET")),
              (std::vector<std::vector<db::Value>>{{0, 1}}));
}

TEST_F(DocumentProperties, ADocumentDeletedMeanwhileIsToldAndTheJournalReadAgain)
{
    addInvoice(5, QStringLiteral("5"));
    addInvoice(6, QStringLiteral("6"));
    dataset::DataSet* invoices = dataModule().SchetQuery;
    auto form = open(data::DocKind::Schet, invoices, "S_KEY_ID", 5);
    // Deleted while the dialog is open, so the journal still lists the invoice and only the save
    // can find it missing.
    exec(QStringLiteral("DELETE FROM SCHET WHERE S_KEY_ID = 5"));
    messages.answer(ui::mrOk);
    form->SaveBtn->click();
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Документ не знайдено: його стер інший користувач."));
    // Save was clicked, yet the result is cancel, because nothing was stored.
    EXPECT_EQ(form->result(), ui::mrCancel);
    EXPECT_EQ(invoices->recordCount(), 1) << "reopened";
    EXPECT_EQ(count(QStringLiteral("SCHET")), 1);
}

TEST_F(DocumentProperties, EveryKindsCommandOpensItsDocumentAndTheHelpButtonItsTopic)
{
    exec(QStringLiteral("INSERT INTO PDRAFT (P_KEY_ID, P_MY_COMP, P_DDATE, P_NUMBER, P_COMP_ID) VALUES (1, 1, '2024-05-02', 'П1', 1)"));
    exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_DDATE, D_NUMBER, D_COMP_ID) VALUES (1, 1, '2024-05-02', 'Д1', 1)"));
    exec(QStringLiteral("INSERT INTO SCHET (S_KEY_ID, S_MY_COMP, S_DDATE, S_NUMBER, S_COMP_ID) VALUES (1, 1, '2024-05-02', 'Р1', 1)"));
    exec(QStringLiteral("INSERT INTO RASHOD (R_KEY_ID, R_MY_COMP, R_DDATE, R_NUMBER, R_COMP_ID) VALUES (1, 1, '2024-05-02', 'В1', 1)"));
    exec(QStringLiteral("INSERT INTO NALOG (N_KEY_ID, N_MY_COMP, N_DDATE, N_NUMBER, N_COMP_ID) VALUES (1, 1, '2024-05-02', 'Н1', 1)"));
    exec(QStringLiteral("INSERT INTO NALOGIN (NIN_KEY_ID, NIN_MY_COMP, NIN_DDATE, NIN_NUMBER, NIN_COMP_ID) VALUES (1, 1, '2024-05-02', 'ВН1', 1)"));
    exec(QStringLiteral("INSERT INTO MAIL_OUT (ML_KEY_ID, ML_MY_COMP, ML_DDATE, ML_COMP_NAME, ML_COMP_ID) VALUES (1, 1, '2024-05-02', 'ТОВ Альфа', 1)"));
    // One document of each kind is stored, so it is the only row in its journal and no locate is
    // needed before the command runs.
    const struct {
        data::DocKind kind;
        const char* label;
    } cases[] = {
        {data::DocKind::PDraft, "Платіжне доручення №П1"}, {data::DocKind::Dog, "Договір №Д1"},
        {data::DocKind::Schet, "Рахунок №Р1"},             {data::DocKind::Rashod, "Видаткова накладна №В1"},
        {data::DocKind::Nalog, "Податкова накладна №Н1"},  {data::DocKind::NalogIn, "Вхідна накладна №ВН1"},
        {data::DocKind::MailOut, "Пошта для: ТОВ Альфа"},
    };
    TDBDataModule& data = dataModule();
    QStringList asked;
    // The viewer is global and this one writes to a local list by reference, so the previous one
    // has to be put back before the test ends.
    const ui::HelpViewer previous = ui::setHelpViewer([&](const QString& topic) {
        asked << topic;
        return true;
    });
    for (const auto& c : cases) {
        // The action's name is built from the word of the kind; the same rule must hold wherever
        // these actions are created.
        const QString name = QStringLiteral("Properties%1Action").arg(QLatin1String(data::docKind(c.kind).word));
        SCOPED_TRACE(name.toStdString());
        ui::ActionList actions;
        actions.add(name)->setEnabled(true);
        documents::bindPropertiesCommand(actions, host, data, c.kind);
        QString shown;
        // The handler acts in place of the user while the dialog is modal, so it must exist before
        // the trigger. The label is copied out here because the dialog may be gone once the
        // command returns.
        testsupport::ScopedModalHandler answer([&](QDialog* dialog) {
            shown = dialog->findChild<QLabel*>(QStringLiteral("DocumentLabel"))->text();
            dialog->findChild<QPushButton*>(QStringLiteral("HelpBtn"))->click();
            QTest::keyClick(dialog, Qt::Key_Escape);
            return dialog->result();
        });
        actions.find(name)->trigger();
        EXPECT_EQ(shown, QString::fromUtf8(c.label));
    }
    ui::setHelpViewer(previous);
    // Seven kinds, one click on help in each, and the same topic every time.
    EXPECT_EQ(asked, QStringList(7, QStringLiteral("PropertiesForm")));
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
