// The advanced search: its statements, the search on the engine, the history and the pick.
#include "refbooks/refbookfixture.h"

#include "platform/dataset/field.h"
#include "platform/ini/inifile.h"
#include "platform/ui/datagrid.h"
#include "refbooks/searchadvancedform.h"
#include "refbooks/searchkinds.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using refbooks::SearchRequest;

// Flattens the bound parameters, in the order the statement holds them, into one text such as
// "A=1; B=2". A test can then check its beginning and its end without caring how the dates in
// between are written out.
QString params(const refbooks::SearchStatement& statement)
{
    QStringList texts;
    for (const auto& [name, value] : statement.params)
        texts << name + "=" + value.toString();
    return texts.join("; ");
}

TEST(SearchStatements, EachKindWithItsConditions)
{
    SearchRequest invoices;
    invoices.text = "Оплата 50%";
    invoices.fields[0] = 2;  // "Примітки"
    // The second list opens with "---", so its indexes run one ahead of the first list's: 4 here
    // is the caption that 3 would give in fields[0].
    invoices.fields[1] = 4;  // "---", "Дата", "Номер", "Примітки", "Фірма: Коротка назва"
    invoices.from = {2026, 1, 1};
    invoices.to = {2026, 12, 31};
    invoices.ownFirm = db::Value(1);
    invoices.allUsers = false;
    invoices.user = "Марія";
    invoices.amountRange = true;
    // Only the lower bound is filled, so the statement must get S_TOTAL>= with no matching upper
    // condition. The decimal comma is read as a number, which is why the parameter below comes out
    // as 100.
    invoices.amountFrom = "100,00";
    const refbooks::SearchStatement schet = buildSearchStatement(*refbooks::searchKindOf("SchetQuery"), invoices);
    // The text is compared letter for letter, double spaces included. The column matches are
    // joined by OR inside their own brackets and then ANDed with the rest. Without those brackets
    // a hit in the notes would bypass the date, firm and user conditions.
    EXPECT_EQ(schet.sql, "SELECT S.*, F.* FROM schet S, firm F WHERE ((S_COMP_ID=F_KEY_ID) AND (S_DDATE>=:S_DDATE1) AND "
                         "(S_DDATE<=:S_DDATE2) AND (S_MY_COMP=:S_MY_COMP)  AND (S_TOTAL>=:S_TOTAL1)  AND "
                         "(S_USERNAME=:S_USERNAME)) AND ((UPPER(S_NOTES) LIKE :SEARCH_TEXT) OR (UPPER(F_SNAME) LIKE "
                         ":SEARCH_TEXT)) ORDER BY S_DDATE, S_NUMBER");
    EXPECT_EQ(schet.chosenCaptions, QStringList({"Примітки", "Фірма: Коротка назва"}));
    // The typed text is put in upper case and wrapped in percent signs, while its own percent sign
    // is left alone. "Оплата 50%" therefore ends in two of them.
    EXPECT_TRUE(params(schet).startsWith("SEARCH_TEXT=%ОПЛАТА 50%%; S_DDATE1=")) << params(schet).toStdString();
    EXPECT_TRUE(params(schet).endsWith("S_MY_COMP=1; S_TOTAL1=100; S_USERNAME=Марія")) << params(schet).toStdString();

    SearchRequest firms;
    firms.text = "іван";
    firms.fields[0] = 4; // "Фірма: Контакт"
    firms.fields[1] = 99; // outside the list: none
    // With no date, amount or user condition set, 1=1 stands in for them so that the following AND
    // still has a left side. The outer join keeps a firm that has no bank account.
    EXPECT_EQ(buildSearchStatement(*refbooks::searchKindOf("FirmQuery"), firms).sql,
              "SELECT F.*, FB.* FROM FIRM F LEFT JOIN FIRM_BNK FB ON (FB_COMP_ID=F_KEY_ID)  WHERE ((1=1)  AND "
              "((UPPER(F_CONTACT1) LIKE :SEARCH_TEXT))) ORDER BY F_SNAME");

    SearchRequest goods;
    goods.fields[0] = -3; // outside the list: its first item
    goods.amountRange = true;
    goods.amountFrom = "1";
    goods.amountTo = "2";
    const refbooks::SearchStatement tovar = buildSearchStatement(*refbooks::searchKindOf("TovarQuery"), goods);
    EXPECT_EQ(tovar.sql, "SELECT T.* FROM Tovar T  WHERE ((1=1) AND (TV_PRICE1>=:TV_PRICE11)  AND "
                         "(TV_PRICE1<=:TV_PRICE12) ) ORDER BY TV_SNAME")
        << "an empty text adds no condition";
    EXPECT_EQ(tovar.chosenColumns, QStringList{"TV_SNAME"});

    SearchRequest dated;
    dated.text = "21.12.2026";
    dated.fields[0] = 0; // "Дата"
    dated.fields[1] = 2; // "Номер"
    const refbooks::SearchStatement letters = buildSearchStatement(*refbooks::searchKindOf("MailOutQuery"), dated);
    // A text that reads as a date is matched against a date column as a half-open day: from
    // 21.12.2026 up to, but not including, the next day. A value with a time of day would still
    // fall inside. The text column keeps its LIKE on the same typed text.
    EXPECT_TRUE(letters.sql.contains("(((ML_DDATE>=:SEARCH_DAY) AND (ML_DDATE<:SEARCH_NEXT_DAY)) OR "
                                     "(UPPER(ML_COMP_NAME) LIKE :SEARCH_TEXT))"))
        << letters.sql.toStdString();
    // The date column's part turns into 1=0, which matches no row yet keeps the OR group valid for
    // the other column.
    dated.text = "грудень";
    EXPECT_TRUE(buildSearchStatement(*refbooks::searchKindOf("MailOutQuery"), dated).sql.contains("((1=0) OR"))
        << "a text that is no date matches no date";
    // An unknown query name gives a null pointer, so a caller has to check before dereferencing as
    // the lines above do.
    EXPECT_EQ(refbooks::searchKindOf("BanksQuery"), nullptr);
}

TEST(SearchHistory, NewTextsOnTopAtMostFourteen)
{
    QStringList full;
    for (int i = 1; i <= 14; ++i)
        full << QStringLiteral("T%1").arg(i);
    // The full list T1 to T14 takes the new text in front and drops T14, so the size stays at 14
    // and T13 becomes the last.
    const QStringList pushed = refbooks::pushSearchHistory(full, "НОВИЙ");
    EXPECT_EQ(pushed.size(), 14);
    EXPECT_EQ(pushed.first(), "НОВИЙ");
    EXPECT_EQ(pushed.last(), "T13") << "the oldest goes";
    EXPECT_EQ(refbooks::pushSearchHistory(full, "T7"), full) << "a repeated text keeps its place";
    EXPECT_EQ(refbooks::pushSearchHistory(full, ""), full);
}

// Six firms whose contacts differ in letter case, quote, percent sign, underscore and absence. The
// row counts expected in the tests follow from this data, so adding a firm or an account here
// changes them.
class AdvancedSearch : public RefbookWindows {
protected:
    void SetUp() override
    {
        const auto firm = [this](const char* name, const char* contact) {
            const int key = addFirm(QString::fromUtf8(name));
            exec("UPDATE FIRM SET F_CONTACT1 = :C WHERE F_KEY_ID = :K", {{"C", QString::fromUtf8(contact)}, {"K", key}});
            return key;
        };
        ivan = firm("Альфа", "ІВАН ПЕТРЕНКО");
        firm("Бета", "Іван Сидоренко");
        firm("Гамма", "іванна");
        firm("Ґрунт", "О'Браєн 100%");
        firm("Дельта", "Марія_Коваль");
        addFirm("Епсилон"); // no contact at all
        // The firm statement joins the accounts, so this firm yields three rows. All firms
        // together give 3 + 5 = 8 rows, and 7 of them have a contact.
        for (const char* account : {"26001", "26002", "26003"})
            addAccount(ivan, account);
        open();
    }

    // Runs one search and returns the short names row by row, repeats included. The data set has
    // to be set before the field index, because setting it loads the stored indexes into the boxes
    // and would overwrite the choice.
    QStringList search(const QString& text, int field = 5)
    {
        form->setSearchDataSet(module->FirmQuery);
        form->cbFieldsList[0]->setCurrentIndex(field);
        form->cbSearchText->setEditText(text);
        EXPECT_TRUE(form->RunSearch());
        QStringList names;
        for (form->Results->first(); !form->Results->eof(); form->Results->next())
            names << form->Results->fieldByName("F_SNAME").asString();
        return names;
    }

    int ivan = 0;
    // Stays null until a test calls makeForm, which leaves room to insert rows or write settings
    // before the form exists.
    std::unique_ptr<TSearchAdvancedForm> form = nullptr;
    void makeForm() { form = std::make_unique<TSearchAdvancedForm>(*module, host); }
};

TEST_F(AdvancedSearch, TextsOnTheEngine)
{
    makeForm();
    // "Фірма: Контакт" is the fifth firm caption.
    EXPECT_EQ(search("іван", 4), QStringList({"Альфа", "Альфа", "Альфа", "Бета", "Гамма"}))
        << "case folded alike; the firm with three accounts three times";
    EXPECT_EQ(search("ґрунт", 0), QStringList({"Ґрунт"}));
    EXPECT_EQ(search("О'Б", 4), QStringList({"Ґрунт"})) << "a quote searched as typed";
    // The pattern becomes three percent signs and matches any contact that is not null, so only
    // the firm without a contact drops out of the 8 rows.
    EXPECT_EQ(search("%", 4).size(), 7) << "a percent sign is the pattern's";
    EXPECT_EQ(search("Я_К", 4), QStringList({"Дельта"})) << "an underscore is any one character";
    EXPECT_EQ(search("", 4).size(), 8) << "an empty text loses no row, not even one with an empty column";
    // The search just before this had an empty text, which the history ignores, so the underscore
    // search is still on top.
    EXPECT_EQ(form->cbSearchText->itemText(0), "Я_К") << "the history keeps upper-case texts, the newest first";
    // The settings keys count the boxes from 1, so cbFieldsList1 belongs to cbFieldsList[0]. The
    // default of -1 would show that nothing was stored.
    EXPECT_EQ(module->MainForm().Ini().readInteger("Search for FirmQuery", "cbFieldsList1", -1), 4);
}

TEST_F(AdvancedSearch, ADateColumnIsSearchedAsADate)
{
    // The two invoices are crossed on purpose: number 7 is dated the 21st, and number 21 is dated
    // the 22nd. The full date finds only key 50 through its date, and "21" finds only key 51
    // through its number.
    exec("INSERT INTO SCHET (S_KEY_ID, S_NUMBER, S_COMP_ID, S_MY_COMP, S_DDATE) VALUES (50, '7', :F, 1, '2026-12-21')",
         {{"F", ivan}});
    exec("INSERT INTO SCHET (S_KEY_ID, S_NUMBER, S_COMP_ID, S_MY_COMP, S_DDATE) VALUES (51, '21', :F, 1, '2026-12-22')",
         {{"F", ivan}});
    makeForm();
    form->setSearchDataSet(module->SchetQuery);
    form->EditDate1->setText("01.01.2026");
    form->EditDate2->setText("31.12.2026");
    form->cbFieldsList[0]->setCurrentIndex(0);
    form->cbFieldsList[1]->setCurrentIndex(2); // "Номер"
    form->cbSearchText->setEditText("21.12.2026");
    ASSERT_TRUE(form->RunSearch());
    ASSERT_EQ(form->Results->recordCount(), 1);
    EXPECT_EQ(form->Results->fieldByName("S_KEY_ID").value().toInt(), 50);
    form->cbSearchText->setEditText("21");
    ASSERT_TRUE(form->RunSearch());
    EXPECT_EQ(form->Results->recordCount(), 1) << "not a date: only the number matches";
}

TEST_F(AdvancedSearch, APickMovesTheListAndEndsOnlyAModalUse)
{
    makeForm();
    search("СИДОРЕНКО", 4);
    form->show();
    // The search has a single hit, so whatever row the helper's walk left Results on, it can only
    // be this firm.
    EXPECT_TRUE(form->LocateFoundRecord());
    EXPECT_EQ(module->FirmQuery->fieldByName("F_SNAME").asString(), "Бета");
    emit form->ResultsDBGrid->doubleClicked(form->ResultsDBGrid->model()->index(0, 0));
    EXPECT_TRUE(form->isVisible()) << "the kept window stays open after a pick";

    TSearchAdvancedForm modal(*module, host);
    modal.setSearchDataSet(module->FirmQuery);
    modal.cbFieldsList[0]->setCurrentIndex(4);
    // The trailing letter after the space leaves out "Іван Сидоренко" and "іванна". All three rows
    // found belong to the one firm, so any row would give the same key.
    modal.cbSearchText->setEditText("ІВАН П");
    // Shown with show() instead of exec(), so the test keeps control and can read result() after
    // the double click.
    modal.setModal(true);
    modal.show();
    ASSERT_TRUE(modal.RunSearch());
    emit modal.ResultsDBGrid->doubleClicked(modal.ResultsDBGrid->model()->index(0, 0));
    EXPECT_EQ(modal.result(), QDialog::Accepted);
    EXPECT_EQ(module->FirmQuery->fieldByName("F_KEY_ID").value().toInt(), ivan);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(AdvancedSearch, AKeyOutsideTheListIsNotFoundAndStoredIndexesAreClamped)
{
    module->MainForm().Ini().writeInteger("Search for FirmQuery", "cbFieldsList1", 40);
    module->MainForm().Ini().writeInteger("Search for FirmQuery", "cbFieldsList3", -2);
    makeForm();
    form->setSearchDataSet(module->FirmQuery);
    // The firm list has at least five captions, yet a stored 40 does not become its last index:
    // the first box falls back to 1. The negative index in the third box becomes 0.
    EXPECT_EQ(form->cbFieldsList[0]->currentIndex(), 1);
    EXPECT_EQ(form->cbFieldsList[2]->currentIndex(), 0);
    messages.allowUnanswered();
    // A key missing from the list gives false and a message to the user, not an exception.
    EXPECT_FALSE(TSearchAdvancedForm::LocateInSource(*module->FirmQuery, db::Value(99999), "F_KEY_ID"));
    EXPECT_EQ(messages.last().text, "Не знайдено...");
}

} // namespace
