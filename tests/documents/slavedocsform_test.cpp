/*
 * Drives the window that lists the documents made from a contract or belonging to a firm, and
 * checks its list, kind filter, commands and field view. Rows are put into the tables by SQL, then
 * the window helper builds the form over a master query and keys and loads its list. A test reads
 * the grid back as text, refreshes the actions for the chosen row and triggers one, then looks at
 * the database, the fake host or the recorded messages. The form works on the module, host and
 * action list held by the fixture, so these have to outlive it.
 */
#include "documents/slavedocsform.h"
#include "documents/documentcommands.h"
#include "documents/documentsfixture.h"

#include "data/fieldaliases.h"
#include "platform/text/locale.h"
#include "platform/ui/action.h"
#include "platform/ui/actionlist.h"
#include "support/fakehost.h"
#include "support/modalhandler.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>

namespace {

using data::DocKind;

class SlaveDocs : public DocumentsTest {
protected:
    // The members below are initialised before this body runs, so the module already exists when
    // contract 7 is stored, and a query opened by then has to be reopened to see it.
    SlaveDocs()
    {
        addOwnFirm(2, QStringLiteral("Інша"));
        exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_NUMBER, D_DDATE, D_COMP_ID, D_TOTAL) "
                            "VALUES (7, 1, 'Д-7', '2024-04-01', 1, 1234567.5)"));
    }

    // A document of the kind for firm 1, made from contract 7 (and from the invoice, when one is given).
    void addDerived(const QString& table, const QString& prefix, int key, int ownFirm, int invoice = 0)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text. The
        // number is the prefix with the key: S_ and 10 give S_10, which tells in the list where a
        // line came from.
        exec(QStringLiteral("INSERT INTO %1 (%2KEY_ID, %2MY_COMP, %2NUMBER, %2DDATE, %2COMP_ID, %2TOTAL, %2DOG_KEY) "
                            "VALUES (:K, :M, :N, '2024-05-02', 1, 10, 7)")
                 .arg(table, prefix),
             {{"K", key}, {"M", ownFirm}, {"N", prefix + QString::number(key)}});
        // An invoice of 0 means none. The link is set by a second statement, so the insert names
        // no invoice column for documents made straight from the contract.
        if (invoice)
            exec(QStringLiteral("UPDATE %1 SET %2SCHET_KEY = :S WHERE %2KEY_ID = :K").arg(table, prefix),
                 {{"S", invoice}, {"K", key}});
    }

    std::unique_ptr<TSlaveDocsForm> window(dataset::DataSet* masters, data::KeyList keys, const QStringList& kinds,
                                           const QString& kind = QStringLiteral("всі"))
    {
        auto form = std::make_unique<TSlaveDocsForm>(*module, host, &actions);
        form->SlaveDocsCB->addItems(kinds);
        form->SlaveDocsCB->setCurrentText(kind);
        form->MasterDataSet = masters;
        form->MasterKeys = std::move(keys);
        // Lets Open, Go and Delete be offered besides Show. ShowSlaveDocs comes last, once the
        // master, its keys and the kinds are in place.
        form->AllowActions = true;
        form->ShowSlaveDocs(kind);
        return form;
    }

    static QStringList listed(const TSlaveDocsForm& form)
    {
        QStringList rows;
        for (int row = 0; row < form.ListStringGrid->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 4; ++column)
                cells << form.ListStringGrid->item(row, column)->text();
            rows << cells.join(u'|');
        }
        return rows;
    }

    static QString enabled(TSlaveDocsForm& form)
    {
        // The enabled state is brought up to date for the current row and page by UpdateActions,
        // so it is called first. Cutting the common prefix turns SlaveDocsActionShow into Show;
        // the names come in the action list's order.
        form.UpdateActions();
        QStringList names;
        for (ui::Action* action : form.ActionList1->actions())
            if (action->isEnabled())
                names << action->objectName().mid(QStringLiteral("SlaveDocsAction").size());
        return names.join(u' ');
    }

    std::unique_ptr<TDBDataModule> module = create();
    testsupport::FakeHost host;
    ui::ActionList actions;
    text::ScopedLocale locale{text::Locale::ukrainian()};
};

TEST_F(SlaveDocs, AContractsDocumentsComeInTheKindsOrderAndTheFilterKeepsOneKind)
{
    // The bank statement is stored before the invoices, so its last place in the list must come
    // from the order of kinds and not of storing.
    addDerived(QStringLiteral("VYPISKA"), QStringLiteral("V_"), 30, 1);
    addDerived(QStringLiteral("SCHET"), QStringLiteral("S_"), 10, 1);
    addDerived(QStringLiteral("SCHET"), QStringLiteral("S_"), 11, 1);
    module->DogQuery->close();
    module->DogQuery->open();
    const QStringList kinds = data::slaveKindWords(data::SlaveMaster::Dog);
    EXPECT_EQ(kinds, (QStringList{"всі", "Рахунок", "Видаткова", "Податкова", "Виписка"}));
    auto form = window(module->DogQuery, {7}, kinds);
    EXPECT_EQ(listed(*form), (QStringList{"Рахунок|S_10 від 02.05.2024|10,00|Наша",
                                          "Рахунок|S_11 від 02.05.2024|10,00|Наша",
                                          "Виписка|V_30 від 02.05.2024|10,00|Наша"}));
    EXPECT_FALSE(form->ListStringGrid->horizontalHeader()->isHidden()) << "the titles once a document is listed";

    form->SlaveDocsCB->setCurrentText(QStringLiteral("Виписка"));
    // Setting the text in code does not emit activated, which Qt sends for a user's choice, so the
    // signal is sent by hand to make the form filter again.
    emit form->SlaveDocsCB->activated(form->SlaveDocsCB->currentIndex());
    EXPECT_EQ(listed(*form), (QStringList{"Виписка|V_30 від 02.05.2024|10,00|Наша"}));

    form->SlaveDocsCB->setCurrentText(QStringLiteral("Податкова"));
    emit form->SlaveDocsCB->activated(form->SlaveDocsCB->currentIndex());
    EXPECT_TRUE(listed(*form).isEmpty());
    EXPECT_TRUE(form->ListStringGrid->horizontalHeader()->isHidden());
    EXPECT_EQ(enabled(*form), QString()) << "no document row, no command";
}

TEST_F(SlaveDocs, AFirmsDocumentsOfEveryOwnFirmAreListedYetOnlyTheCurrentOnesOpen)
{
    addDerived(QStringLiteral("SCHET"), QStringLiteral("S_"), 10, 2);
    exec(QStringLiteral("INSERT INTO PDRAFT (P_KEY_ID, P_MY_COMP, P_NUMBER, P_DDATE, P_COMP_ID, P_TOTAL) "
                        "VALUES (3, 1, '3', '2024-05-03', 1, 5)"));
    auto form = window(module->FirmQuery, {1}, data::slaveKindWords(data::SlaveMaster::Firm));
    EXPECT_EQ(listed(*form), (QStringList{"Договір|Д-7 від 01.04.2024|1\u00a0234\u00a0567,50|Наша",
                                          "Рахунок|S_10 від 02.05.2024|10,00|Інша",
                                          "Платіжка|3 від 03.05.2024|5,00|Наша"}));
    EXPECT_EQ(form->ListStringGrid->item(0, 2)->textAlignment() & Qt::AlignRight, Qt::AlignRight);
    // Row 1 is the invoice of own firm 2, so Open and Go are not offered for it, while Show and
    // Delete still are.
    const struct {
        int row;
        const char* enabled;
    } cases[] = {{0, "Show Open Go Delete"}, {1, "Show Delete"}, {2, "Show Open Go Delete"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        form->ListStringGrid->setCurrentCell(c.row, 0);
        EXPECT_EQ(enabled(*form), QLatin1String(c.enabled));
    }
    form->PageControl1->setCurrentWidget(form->ViewTabSheet);
    EXPECT_EQ(enabled(*form), QString()) << "the commands belong to the list page";
}

TEST_F(SlaveDocs, GoFindsTheDocumentInItsJournalAndOpenRunsItsEditCommand)
{
    addInvoice(10, QStringLiteral("Р-10"));
    addInvoice(12, QStringLiteral("Р-12"), 0, QDate(2023, 12, 1)); // before the journals' start date
    // No WHERE clause: both invoices become the contract's. The journal is reopened after it to
    // read the rows as they now stand.
    exec(QStringLiteral("UPDATE SCHET SET S_DOG_KEY = 7"));
    module->SchetQuery->close();
    module->SchetQuery->open();
    QList<int> edited;
    ui::Action* edit = actions.add(QStringLiteral("EditSchetAction"));
    // Records the key the journal stands on at the moment the command runs, so the check below
    // also proves that the journal was moved first.
    edit->setOnExecute([&](ui::Action&) { edited << currentKey(module->SchetQuery, "S_KEY_ID"); });
    auto form = window(module->DogQuery, {7}, data::slaveKindWords(data::SlaveMaster::Dog));
    ASSERT_EQ(form->SlaveRows().size(), 2u);
    // The order of the two invoices in the list is not assumed: older is the row of invoice 12,
    // and 1 - older the row of invoice 10.
    const int older = form->SlaveRows()[0].key == 12 ? 0 : 1;

    // Open: the journal on the invoice, put forward, its editor; the window stays.
    ASSERT_TRUE(module->SchetQuery->locate(QStringLiteral("S_KEY_ID"), db::Value(10)));
    // The locate before this just shows that invoice 10 is in the journal; back on the first row,
    // finding it is left to the command.
    module->SchetQuery->first();
    form->ListStringGrid->setCurrentCell(1 - older, 0);
    form->UpdateActions();
    form->SlaveDocsActionOpen->trigger();
    EXPECT_EQ(edited, QList<int>{10});
    EXPECT_EQ(host.shownJournals, QList<const dataset::DataSet*>{module->SchetQuery});

    // The invoice before the start date is not in the journal: nothing moves, nothing opens.
    form->ListStringGrid->setCurrentCell(older, 0);
    form->UpdateActions();
    form->SlaveDocsActionOpen->trigger();
    EXPECT_EQ(edited.size(), 1);
    EXPECT_EQ(host.shownJournals.size(), 1);
    EXPECT_EQ(currentKey(module->SchetQuery, "S_KEY_ID"), 10);

    // Go: the journal on it, and the window closes.
    form->ListStringGrid->setCurrentCell(1 - older, 0);
    // Shown first, as a window that was not shown is not visible either, and the check that it
    // closed would prove nothing.
    form->show();
    form->UpdateActions();
    form->SlaveDocsActionGo->trigger();
    EXPECT_EQ(host.shownJournals.size(), 2);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(edited.size(), 1);
}

TEST_F(SlaveDocs, DeletingAnInvoiceRowWarnsOfItsDependentsThenAsksThenRebuildsTheList)
{
    addInvoice(10, QStringLiteral("Р-10"), 1);
    exec(QStringLiteral("UPDATE SCHET SET S_DOG_KEY = 7"));
    // The waybill is made from contract 7 and invoice 10, so the firm's list has the contract in
    // row 0, the invoice in row 1 and the waybill in row 2.
    addDerived(QStringLiteral("RASHOD"), QStringLiteral("R_"), 20, 1, 10);
    auto form = window(module->FirmQuery, {1}, data::slaveKindWords(data::SlaveMaster::Firm));
    ASSERT_EQ(listed(*form).size(), 3);
    form->ListStringGrid->setCurrentCell(1, 0);
    ASSERT_EQ(form->SlaveRows()[1].key, 10);
    // Both questions come up inside the trigger, so the answers are queued beforehand, in the
    // order asked: the warning about dependents, then the final confirmation.
    messages.answer(ui::mrYes).answer(ui::mrYes);
    form->UpdateActions();
    form->SlaveDocsActionDelete->trigger();
    ASSERT_EQ(messages.messages().size(), 2);
    EXPECT_TRUE(messages.messages()[0].text.contains(QStringLiteral("посилаються на рахунки")));
    EXPECT_TRUE(messages.messages()[0].text.contains(QStringLiteral("Видаткова: \t№ R_20")));
    EXPECT_EQ(messages.messages()[1].text, QStringLiteral("Відновлення буде неможливе! \n\rСтерти?"));
    EXPECT_EQ(listed(*form), (QStringList{"Договір|Д-7 від 01.04.2024|1\u00a0234\u00a0567,50|Наша"}))
        << "the invoice went with its waybill";
    EXPECT_EQ(count(QStringLiteral("SCHET_T")), 0);
}

TEST_F(SlaveDocs, FromAnEditorTheFirmsDocumentsAreForViewingOnly)
{
    addInvoice(10, QStringLiteral("Р-10"));
    QString offered;
    QStringList shown;
    // The window runs modally inside ShowFirmSlaveDocs, so the handler must be in place before the
    // call and take its readings while the dialog is open.
    testsupport::ScopedModalHandler modal([&](QDialog* dialog) {
        auto* form = static_cast<TSlaveDocsForm*>(dialog);
        shown = listed(*form);
        offered = enabled(*form);
        EXPECT_EQ(form->SlaveDocsCB->currentText(), QStringLiteral("Рахунок"));
        EXPECT_EQ(form->SlaveDocsCB->count(), 7);
        return int(ui::mrCancel);
    });
    documents::ShowFirmSlaveDocs(host, *module, 1, QStringLiteral("Рахунок"), nullptr);
    EXPECT_EQ(modal.runs(), 1);
    EXPECT_EQ(shown, (QStringList{"Рахунок|Р-10 від 01.05.2024|0,00|Наша"}));
    EXPECT_EQ(offered, QStringLiteral("Show"));
}

TEST_F(SlaveDocs, TheFieldViewPutsTheConfiguredAliasesFirstThenTheDictionaryThenTheColumns)
{
    const std::vector<data::DocFieldRow> columns = {
        {"S_NUMBER", "Р-1"}, {"S_NOTES", ""}, {"S_EXTRA", "x"}, {"F_SNAME", "Альфа"}, {"S_TOTAL", "12"}, {"F_ODD", "y"}};
    // An empty alias means the dictionary does not know the column, and the view then shows the
    // column's own name, as with S_EXTRA and F_ODD.
    const auto aliasOf = [](const QString& column) {
        return column == "S_NUMBER"  ? QStringLiteral("Номер")
               : column == "F_SNAME" ? QStringLiteral("Фірма")
               : column == "S_TOTAL" ? QStringLiteral("Сума")
               : column == "S_NOTES" ? QStringLiteral("Примітки")
                                     : QString();
    };
    // In the second case the configured aliases lead, yet in the order of their columns: Сума is
    // named first, but F_SNAME stands before S_TOTAL, so Фірма comes first. In the third, Сум does
    // not match Сума.
    const struct {
        const char* configured;
        std::vector<data::DocFieldRow> view;
    } cases[] = {
        {"", {{"Номер", "Р-1"}, {"Фірма", "Альфа"}, {"Сума", "12"}, {"S_EXTRA", "x"}, {"F_ODD", "y"}}},
        {"Сума///Фірма", {{"Фірма", "Альфа"}, {"Сума", "12"}, {"Номер", "Р-1"}, {"S_EXTRA", "x"}, {"F_ODD", "y"}}},
        // An empty text stays out even when configured; a line is a whole alias.
        {"Примітки\r\nСум", {{"Номер", "Р-1"}, {"Фірма", "Альфа"}, {"Сума", "12"}, {"S_EXTRA", "x"}, {"F_ODD", "y"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configured);
        EXPECT_EQ(data::orderDocFields(columns, QString::fromUtf8(c.configured), aliasOf), c.view);
    }
}

TEST_F(SlaveDocs, ShowListsTheDocumentsFieldsByTheFieldDictionary)
{
    addInvoice(10, QStringLiteral("Р-10"));
    const QString firmAlias = TDBDataModule::FieldAliasOf(QStringLiteral("F_SNAME"), QString());
    const QString numberAlias = TDBDataModule::FieldAliasOf(QStringLiteral("S_NUMBER"), QString());
    ASSERT_FALSE(firmAlias.isEmpty());
    ASSERT_FALSE(numberAlias.isEmpty());
    module->SlaveDocsFields = firmAlias;
    auto form = window(module->FirmQuery, {1}, data::slaveKindWords(data::SlaveMaster::Firm), QStringLiteral("Рахунок"));
    form->UpdateActions();
    form->SlaveDocsActionShow->trigger();
    EXPECT_EQ(form->PageControl1->currentWidget(), form->ViewTabSheet);
    QStringList names;
    for (int row = 0; row < form->ValueListEditor1->rowCount(); ++row)
        names << form->ValueListEditor1->item(row, 0)->text();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.first(), firmAlias);
    EXPECT_EQ(form->ValueListEditor1->item(0, 1)->text(), QStringLiteral("Альфа"));
    EXPECT_TRUE(names.contains(numberAlias));
    // When S_KEY_ID is not listed, indexOf gives -1 and the number of names serves as the bound,
    // so the check then holds wherever the alias stands.
    EXPECT_LT(names.indexOf(numberAlias), names.indexOf(QStringLiteral("S_KEY_ID")) < 0 ? names.size()
                                                                                        : names.indexOf(QStringLiteral("S_KEY_ID")));
    EXPECT_EQ(names.count(firmAlias), 1);
}

} // namespace
