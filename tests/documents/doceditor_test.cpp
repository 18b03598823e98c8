/*
 * Checks the document editor with the invoice kind: loading, change detection, typed totals,
 * required fields, templates and copies. Each test stores its invoices by SQL, then open() finds
 * one in the journal, loads it into a working copy and takes a snapshot to compare with. The tests
 * change that copy in memory and ask the editor about it. open() does not reopen the journal, so
 * invoices are stored before its first call in a test.
 */
#include "documents/doceditor.h"
#include "documentsfixture.h"

#include "platform/dataset/memorydataset.h"

#include <functional>

namespace {

using documents::DocEditor;
using types::Money;

// The text must be a valid amount, as the parse result is dereferenced unchecked.
Money m(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

// The invoice editor's pattern on a stored invoice, without its window.
class InvoiceEditorPattern : public DocumentsTest {
protected:
    // The steps depend on each other: the journal's cursor selects the invoice, the working copy
    // has to exist before it is loaded, and the snapshot comes last so that a freshly opened
    // editor counts as unmodified.
    std::unique_ptr<DocEditor> open(int key)
    {
        if (!module)
            module = create();
        EXPECT_TRUE(module->SchetQuery->locate(QStringLiteral("S_KEY_ID"), db::Value(key)));
        auto editor = std::make_unique<DocEditor>(*module, documents::schetEditorKind());
        editor->CreateWorkingCopy();
        editor->LoadWorkingCopy();
        // The account is kept beside the header and is compared too. Set after the snapshot it
        // would count as a change, as the case "the own account alone" shows.
        editor->OwnAccount = editor->Header().fieldByName(QStringLiteral("S_MF_ACC")).asString();
        editor->TakeSnapshot();
        return editor;
    }

    static dataset::Field& head(DocEditor& editor, const char* column)
    {
        return editor.Header().fieldByName(QString::fromUtf8(column));
    }

    // Gives name|group|unit|quantity|price|total of each line, in the data set's order. The walk
    // moves the cursor and leaves it past the last line.
    static QStringList lineTexts(DocEditor& editor)
    {
        QStringList texts;
        dataset::MemoryDataSet& lines = editor.Lines();
        for (lines.first(); !lines.eof(); lines.next())
            texts << QStringLiteral("%1|%2|%3|%4|%5|%6")
                         .arg(lines.fieldByName(QStringLiteral("ST_SNAME")).asString(),
                              lines.fieldByName(QStringLiteral("ST_GRP")).asString(),
                              lines.fieldByName(QStringLiteral("ST_UNIT")).asString(),
                              lines.fieldByName(QStringLiteral("ST_NUMBER")).asString(),
                              lines.fieldByName(QStringLiteral("ST_PRICE")).asString(),
                              lines.fieldByName(QStringLiteral("ST_TOTAL")).asString());
        return texts;
    }

    // Created by the first open() and shared by the later ones in the same test; the editors work
    // on it, so they must not outlive it.
    std::unique_ptr<TDBDataModule> module;
};

TEST_F(InvoiceEditorPattern, LoadCopiesTheRowAndItsLinesByPosition)
{
    addInvoice(4, QStringLiteral("РФ-4"), 3);
    // The key is set to 0 rather than null, to check below that 0 also means no contract.
    exec(QStringLiteral("UPDATE SCHET SET S_NOTES = 'примітка', S_DOG_KEY = 0 WHERE S_KEY_ID = 4"));
    auto editor = open(4);
    dataset::MemoryDataSet& header = editor->Header();
    // The loaded copy is still an unposted insert, although it holds a stored invoice.
    EXPECT_EQ(header.state(), dataset::DataSet::State::Insert);
    ASSERT_EQ(header.fieldCount(), module->SchetQuery->fieldCount());
    // Values are copied by position, so the names are compared at each index as well: a shifted
    // column would otherwise put a value into the wrong field.
    for (int i = 0; i < header.fieldCount(); ++i) {
        EXPECT_EQ(header.field(i).fieldName(), module->SchetQuery->field(i).fieldName());
        EXPECT_EQ(header.field(i).asString(), module->SchetQuery->field(i).asString()) << i;
    }
    EXPECT_FALSE(header.field(0).isRequired());
    EXPECT_EQ(head(*editor, "F_SNAME").asString(), QStringLiteral("Альфа"));
    EXPECT_EQ(editor->Lines().recordCount(), 3);
    // Three lines of 12 each, 10 net and 2 VAT.
    EXPECT_EQ(editor->Lines().aggregate(QStringLiteral("Total")).asMoney(), m("36"));
    EXPECT_EQ(editor->LoadedChangeTime.toTimestamp(), module->SchetQuery->fieldByName(QStringLiteral("S_CHNG_DDATE")).asTimestamp());
    EXPECT_FALSE(editor->OwnAccountLocked()) << "an unlinked invoice (0) chooses its account";
    EXPECT_FALSE(editor->IsModified());
}

TEST_F(InvoiceEditorPattern, WhatCountsAsAChange)
{
    // The stored 10.001 has a third decimal on purpose. Changed to 10.004 it differs by 0.003 and
    // passes as unchanged; changed to 10.011 it differs by 0.01 and counts.
    addInvoice(4, QStringLiteral("4"), 2);
    exec(QStringLiteral("UPDATE SCHET SET S_DOGOVOR = 'умова', S_NR_VAL = 10.001 WHERE S_KEY_ID = 4"));
    const struct {
        const char* what;
        std::function<void(DocEditor&)> change;
        bool modified;
    } cases[] = {
        {"nothing", [](DocEditor&) {}, false},
        {"a number by less than half a hundredth",
         [](DocEditor& e) { head(e, "S_NR_VAL").setAsMoney(m("10.004")); }, false},
        {"a number by a hundredth", [](DocEditor& e) { head(e, "S_NR_VAL").setAsMoney(m("10.011")); }, true},
        {"blanks around a text", [](DocEditor& e) { head(e, "S_DOGOVOR").setAsString(QStringLiteral("  умова ")); },
         false},
        {"a text", [](DocEditor& e) { head(e, "S_DOGOVOR").setAsString(QStringLiteral("умови")); }, true},
        {"the own account alone", [](DocEditor& e) { e.OwnAccount = QStringLiteral("2600200"); }, true},
        {"a line's text alone",
         [](DocEditor& e) {
             // Takes the last of two lines, so a comparison that stopped at the first would fail,
             // and a text column that moves no sum, so comparing totals alone would fail too.
             e.Lines().last();
             e.Lines().edit();
             e.Lines().fieldByName(QStringLiteral("ST_USER1")).setAsString(QStringLiteral("нотатка"));
             e.Lines().post();
         },
         true},
        {"a line less", [](DocEditor& e) { e.Lines().deleteRecord(); }, true},
        {"a new document", [](DocEditor& e) { e.IsNew = true; }, true},
    };
    // Each case opens its own editor, so a change made by one does not reach the next; the stored
    // invoice stays as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto editor = open(4);
        c.change(*editor);
        EXPECT_EQ(editor->IsModified(), c.modified);
    }
}

TEST_F(InvoiceEditorPattern, StoredTotalsOffByAHundredthAskFromTheStart)
{
    // One line makes a net total of 10.00. Recalculating after the snapshot moves the header from
    // 10.004 by 0.004, which is no change, and from 10.01 by a full hundredth, which is one.
    addInvoice(4, QStringLiteral("4"), 1);
    addInvoice(5, QStringLiteral("5"), 1);
    exec(QStringLiteral("UPDATE SCHET SET S_TOTAL_NET = 10.004 WHERE S_KEY_ID = 4"));
    exec(QStringLiteral("UPDATE SCHET SET S_TOTAL_NET = 10.01 WHERE S_KEY_ID = 5"));
    for (const auto& [key, modified] : {std::pair{4, false}, std::pair{5, true}}) {
        auto editor = open(key);
        editor->CalcTotals();
        EXPECT_EQ(editor->IsModified(), modified) << key;
    }
}

TEST_F(InvoiceEditorPattern, ATypedTotalBecomesOneLineOnlyWhenItDiffersAtCents)
{
    addInvoice(1, QStringLiteral("1"), 0);
    addInvoice(2, QStringLiteral("2"), 1);
    addInvoice(3, QStringLiteral("3"), 2);
    exec(QStringLiteral("UPDATE SCHET_T SET ST_PRICE = 10.0004 WHERE ST_SCHET = 2"));
    // With VAT at 20 the net price is the typed total divided by 1.2: 60 gives 50 and 30 gives 25.
    // For 100 it is 83.3333, and 83.3333 × 1.2 = 99.99996 still shows as 100 at four decimals. One
    // existing line is kept and repriced; none, or several, become a single generic line.
    const struct {
        int invoice;
        const char* typed;
        bool differs;
        QStringList lines;
        const char* total;
    } cases[] = {
        // No lines: one line whose price is the net part at five decimals, held at four.
        {1, "100", true, {QStringLiteral("Товар ...|АВТОМАТИЧНО|шт.|1|83,3333|100")}, "100"},
        // 10.0004 × 1.2 = 12.00048: the same total at cents, so passing by changes no line.
        {2, "12", false, {QStringLiteral("Т001||шт.|1|10,0004|12,0005")}, "12"},
        // One line keeps its names, unit and group; quantity 1 and the price change.
        {2, "60", true, {QStringLiteral("Т001||шт.|1|50|60")}, "60"},
        {3, "30", true, {QStringLiteral("Товар ...|АВТОМАТИЧНО|шт.|1|25|30")}, "30"},
        // 0 changes nothing.
        {3, "0", true, {QStringLiteral("Т001||шт.|1|10|12"), QStringLiteral("Т002||шт.|1|10|12")}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto editor = open(c.invoice);
        // Totals are calculated from the lines first and the typed one is set over the result, as
        // TypedTotalDiffers compares the header with the lines.
        editor->CalcTotals();
        head(*editor, "S_TOTAL").setAsMoney(m(c.typed));
        EXPECT_EQ(editor->TypedTotalDiffers(), c.differs);
        // Lines are replaced only on a difference. A typed 0 does differ from 24, yet
        // SetTotalAsOneLine leaves both lines alone and the header keeps the 0.
        if (editor->TypedTotalDiffers())
            editor->SetTotalAsOneLine(head(*editor, "S_TOTAL").asMoney());
        EXPECT_EQ(lineTexts(*editor), c.lines);
        EXPECT_EQ(head(*editor, "S_TOTAL").asMoney(), m(c.total));
    }
}

TEST_F(InvoiceEditorPattern, RequiredFieldsInOrderWithOneLineEach)
{
    addInvoice(4, QStringLiteral("4"), 1);
    auto editor = open(4);
    EXPECT_TRUE(editor->MissingFields().empty());
    // Four fields are emptied, each in the way its type allows: cleared text and date, a firm of 0
    // and a zero amount.
    head(*editor, "S_NUMBER").clear();
    head(*editor, "S_COMP_ID").setAsInteger(0);
    head(*editor, "S_TOTAL").setAsMoney(Money());
    head(*editor, "S_DATE_EX").clear();
    const auto missing = editor->MissingFields();
    QStringList controls;
    // Comparing the control names in a list checks the order as well as the set of fields.
    for (const auto* field : missing)
        controls << QString::fromLatin1(field->control);
    EXPECT_EQ(controls, (QStringList{"NumberDBE", "FirmsLookupCB", "TotalDBE", "ValidDateDBE"}));
    // Each message starts with its own line break, the first one included.
    EXPECT_EQ(DocEditor::MissingText(missing), QStringLiteral("\r\nНе вказаний номер документу!\r\nНе вибрана фірма!"
                                                              "\r\nНе вказана сума!\r\nНе вказана дата платежу!"));
    // The firm was already missing as 0, so clearing it adds nothing; only the document date
    // raises the count from four to five.
    head(*editor, "S_COMP_ID").clear();
    head(*editor, "S_DDATE").clear();
    EXPECT_EQ(editor->MissingFields().size(), 5u) << "an empty firm counts as none";
}

TEST_F(InvoiceEditorPattern, TheTemplateCheckAndDefaultByHowManyTemplatesTheFirmHas)
{
    addInvoice(4, QStringLiteral("4"), 1);
    // No templates leaves nothing to choose, one is chosen by itself, and with two the user has to
    // decide. Only the last case reports a missing template.
    for (int templates : {0, 1, 2}) {
        SCOPED_TRACE(templates);
        // The table is emptied on each pass, so the count is exactly the number inserted below.
        exec(QStringLiteral("DELETE FROM FILES_PR"));
        for (int i = 1; i <= templates; ++i)
            exec(QStringLiteral("INSERT INTO FILES_PR (FILE_KEY_ID, FILE_MY_COMP, FILE_KIND, FILE_NAME) "
                                "VALUES (:K, 1, 'Рахунок', :N)"),
                 {{"K", 10 + i}, {"N", QStringLiteral("Шаблон %1").arg(i)}});
        // Another kind's and another firm's templates do not count.
        exec(QStringLiteral("INSERT INTO FILES_PR (FILE_KEY_ID, FILE_MY_COMP, FILE_KIND, FILE_NAME) VALUES "
                            "(:K, 1, 'Договір', 'Д')"), {{"K", 20 + templates}});
        exec(QStringLiteral("INSERT INTO FILES_PR (FILE_KEY_ID, FILE_MY_COMP, FILE_KIND, FILE_NAME) VALUES "
                            "(:K, 2, 'Рахунок', 'Ч')"), {{"K", 30 + templates}});
        auto editor = open(4);
        EXPECT_EQ(editor->TemplateMissing(), templates == 2);
        editor->IsNew = true;
        editor->InitNewDefaults(QStringLiteral("77"), QDate(2025, 2, 3));
        // The only template has key 10 + 1 = 11 and becomes the default. With none or two the
        // field stays at 0.
        EXPECT_EQ(head(*editor, "S_SHABLON").asInteger(), templates == 1 ? 11 : 0);
        EXPECT_EQ(editor->TemplateMissing(), templates == 2);
    }
}

TEST_F(InvoiceEditorPattern, ACopyIsNewWithTheSourcesLinesAndNoMasterOrCounters)
{
    // The contract belongs to firm 2 while the invoice is for firm 1, so the label below shows
    // whose firm it names.
    exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_NUMBER, D_DDATE, D_COMP_ID) "
                        "VALUES (8, 1, 'Д-8 довгий номер договору', '2024-04-01', 2)"));
    addInvoice(4, QStringLiteral("4"), 2);
    // The rates are set to 7, unlike the own firm's 20, so that a copy which kept the source's
    // rates would be noticed.
    exec(QStringLiteral("UPDATE SCHET SET S_DOG_KEY = 8, S_LAST_NLG = 3, S_LAST_RSH = 2, S_LAST_VPS = 1, "
                        "S_VAT_VAL = 7, S_VAT_RATE = '7' WHERE S_KEY_ID = 4"));
    auto editor = open(4);
    // A link to a contract locks the account; in the first test a key of 0 left it free.
    EXPECT_TRUE(editor->OwnAccountLocked());
    EXPECT_EQ(editor->MasterLabelText(), QStringLiteral("дог. Д-8 довгий номер договору від 01.04.2024, Бета"));

    // A copy is the loaded document itself, marked as new and then given defaults. Number, date,
    // rates, contract and counters are replaced, while the lines and the firm stay.
    editor->IsNew = true;
    editor->InitNewDefaults(QStringLiteral("РФ-12"), QDate(2025, 2, 3));
    EXPECT_EQ(head(*editor, "S_NUMBER").asString(), QStringLiteral("РФ-12"));
    EXPECT_EQ(head(*editor, "S_DDATE").asDate(), QDate(2025, 2, 3));
    EXPECT_EQ(head(*editor, "S_VAT_VAL").asMoney(), m("20")) << "the own firm's current rates";
    EXPECT_EQ(head(*editor, "S_VAT_RATE").asString(), QStringLiteral("20"));
    EXPECT_TRUE(head(*editor, "S_DOG_KEY").isNull());
    for (const char* counter : {"S_LAST_NLG", "S_LAST_RSH", "S_LAST_VPS"})
        EXPECT_EQ(head(*editor, counter).asInteger(), 0) << counter;
    EXPECT_FALSE(editor->OwnAccountLocked()) << "a copy chooses its account";
    EXPECT_EQ(editor->MasterLabelText(), QString());
    EXPECT_EQ(editor->Lines().recordCount(), 2);
    EXPECT_EQ(head(*editor, "S_COMP_ID").asInteger(), 1);

    // Unlinking also works when no contract is left: the key then reads as 0.
    editor->UnlinkMaster();
    EXPECT_EQ(head(*editor, "S_DOG_KEY").asInteger(), 0);
}

} // namespace
