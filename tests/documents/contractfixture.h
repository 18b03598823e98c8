/*
 * Puts the contract editor through a test without a user. A test stores contracts by SQL with
 * addContract and opens one with editStored, or starts a fresh one with newContract. It then
 * changes the form's data sets through field, addLine and addGoods, and reads the tables back with
 * storedRows. All forms of a test are built on the same lazily created data module and the same
 * fake host.
 */
#pragma once

#include "documents/dogform.h"
#include "documentsfixture.h"

#include "platform/dataset/memorydataset.h"
#include "platform/types/money.h"
#include "support/fakehost.h"

#include <memory>

// The contract editor on the test's database, its main window faked, with stored contracts made
// by SQL.
class ContractEditorTest : public DocumentsTest {
protected:
    // The parse result is dereferenced at once, so the text has to be a valid amount.
    static types::Money m(const char* text) { return *types::Money::parse(QString::fromUtf8(text)); }

    // The first call creates the module and later calls return the same one, so forms opened one
    // after another share its journal and cursor.
    TDBDataModule& dataModule()
    {
        if (!module)
            module = create();
        return *module;
    }

    // A contract of the own firm for firm 1 with `lines` goods lines of 10.00 × 1 and `goods`
    // application goods of 5.00 × 2, its sums 1000 = 400 + 600.
    void addContract(int key, const QString& number, int lines = 0, int goods = 0)
    {
        // With lines the total is 12.00 for each: two lines give 24 = 20 net + 4 VAT. Without
        // lines it is 1000, with net and VAT at 0. Application goods never enter the total.
        exec(QStringLiteral("INSERT INTO DOG (D_KEY_ID, D_MY_COMP, D_NUMBER, D_DDATE, D_COMP_ID, D_TOTAL, D_SUM1, "
                            "D_DATE1, D_SUM2, D_DATE2, D_KURS, D_VAT_VAL, D_NR_VAL, D_MF_ACC, D_MF_CURR, D_INV, "
                            "D_TOTAL_NET, D_VAT, D_NR) VALUES (:K, 1, :N, '2024-05-01', 1, :T, 400, '2024-05-11', "
                            "600, '2024-06-30', 1, 20, 0, '2600100', 'UAH', 1, :NET, :VAT, 0)"),
             {{"K", key}, {"N", number}, {"T", lines ? 12.0 * lines : 1000.0}, {"NET", 10.0 * lines},
              {"VAT", 2.0 * lines}});
        // Names count from 1 (Т1, Т2), so a test can tell the lines apart. Each line is 10 net + 2
        // VAT = 12, which fits the 20 in D_VAT_VAL.
        for (int line = 1; line <= lines; ++line)
            exec(QStringLiteral("INSERT INTO DOG_T (DT_DOG, DT_SNAME, DT_LNAME, DT_UNIT, DT_PRICE, DT_NUMBER, "
                                "DT_TOTAL_NET, DT_VAT, DT_TOTAL) VALUES (:K, :S, :L, 'шт.', 10, 1, 10, 2, 12)"),
                 {{"K", key}, {"S", QStringLiteral("Т%1").arg(line)}, {"L", QStringLiteral("Товар %1").arg(line)}});
        for (int item = 1; item <= goods; ++item)
            exec(QStringLiteral("INSERT INTO DOG_ZUL2 (DZUL2_DOG, DZUL2_SNAME, DZUL2_LNAME, DZUL2_UNIT, DZUL2_PRICE, "
                                "DZUL2_NUMBER) VALUES (:K, :S, :L, 'шт.', 5, 2)"),
                 {{"K", key}, {"S", QStringLiteral("З%1").arg(item)}, {"L", QStringLiteral("Стенд %1").arg(item)}});
    }

    // The form is given no key: the journal's cursor tells it which contract to load, so locate
    // has to come before LoadDoc. A key that isn't found fails the test but doesn't stop it here.
    std::unique_ptr<TDogForm> editStored(int key)
    {
        // The journal as it stands now, contracts stored since it opened included.
        dataModule().ReopenDataSet(true, dataModule().DogQuery);
        EXPECT_TRUE(dataModule().DogQuery->locate(QStringLiteral("D_KEY_ID"), db::Value(key)));
        auto form = std::make_unique<TDogForm>(dataModule(), host);
        form->LoadDoc();
        form->FormShow();
        return form;
    }

    // IsNew is set before the document is inserted. The header is posted after its defaults are
    // filled and put back into edit, so the form is shown with a header that is already a row and
    // can be changed.
    std::unique_ptr<TDogForm> newContract()
    {
        auto form = std::make_unique<TDogForm>(dataModule(), host);
        form->IsNew = true;
        form->InsertNewDoc();
        form->InitNewDog();
        form->Header().post();
        form->Header().edit();
        form->FormShow();
        return form;
    }

    static dataset::Field& field(TDogForm& form, const char* column)
    {
        // Puts the header into edit first, so the caller can set the returned field directly.
        // Nothing is posted here.
        form.Header().edit();
        return form.Header().fieldByName(QLatin1String(column));
    }

    static void addLine(TDogForm& form, const QString& name, const char* price, const char* quantity)
    {
        // Fills only the names, price and quantity; unit and sums are not set here. The line is
        // posted before the panel is left, so the exit handler finds it complete.
        dataset::MemoryDataSet& lines = form.Lines();
        lines.append();
        lines.fieldByName(QStringLiteral("DT_SNAME")).setAsString(name);
        lines.fieldByName(QStringLiteral("DT_LNAME")).setAsString(name);
        lines.fieldByName(QStringLiteral("DT_PRICE")).setAsMoney(m(price));
        lines.fieldByName(QStringLiteral("DT_NUMBER")).setAsMoney(m(quantity));
        lines.post();
        // As the user leaves the lines.
        form.Panel1Exit();
    }

    static void addGoods(TDogForm& form, const QString& name, const char* price, const char* quantity,
                         const QString& unit = QStringLiteral("шт."))
    {
        // Works on the application goods, a data set apart from the lines, and so calls no panel
        // exit afterwards.
        dataset::MemoryDataSet& goods = form.ZUL2_CDS();
        goods.append();
        goods.fieldByName(QStringLiteral("DZUL2_SNAME")).setAsString(name);
        goods.fieldByName(QStringLiteral("DZUL2_LNAME")).setAsString(name);
        goods.fieldByName(QStringLiteral("DZUL2_UNIT")).setAsString(unit);
        goods.fieldByName(QStringLiteral("DZUL2_PRICE")).setAsMoney(m(price));
        goods.fieldByName(QStringLiteral("DZUL2_NUMBER")).setAsMoney(m(quantity));
        goods.post();
    }

    // "name|price|quantity|author" of each stored row, by name.
    QStringList storedRows(const char* table, const char* prefix, int contract)
    {
        // The prefix builds the column names: "DT_" with DOG_T reads DT_SNAME and filters by
        // DT_DOG, "DZUL2_" does the same for DOG_ZUL2. Price and quantity both pass through Money,
        // so they print in one form. A contract without rows gives an empty list.
        const QString p = QLatin1String(prefix);
        QStringList texts;
        for (const auto& row : rows(QStringLiteral("SELECT %1SNAME, %1PRICE, %1NUMBER, %1USERNAME FROM %2 "
                                                   "WHERE %1DOG = :K ORDER BY %1SNAME")
                                        .arg(p, QLatin1String(table)),
                                    {{"K", contract}}))
            texts << QStringLiteral("%1|%2|%3|%4")
                         .arg(row[0].toString(), types::Money::fromDouble(row[1].toDouble()).toString(),
                              types::Money::fromDouble(row[2].toDouble()).toString(), row[3].toString());
        return texts;
    }

    // Declared before the module and so destroyed after it. Forms use both and must be gone before
    // the fixture is.
    testsupport::FakeHost host;
    std::unique_ptr<TDBDataModule> module;
};
