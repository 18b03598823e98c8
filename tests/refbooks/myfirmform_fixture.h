/*
 * Seeds the database with two own firms and builds the own-firm window on them. The constructor
 * empties MY_FIRM and adds alpha and beta before a data module is created; openBook then creates
 * the module, switches its code and account checks off and loads the current firm into the card.
 * Rows a test wants in the list from the start go in before openBook.
 */
#pragma once

#include "refbookfixture.h"
#include "refbooks/myfirmform.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

// Own firms with their requisites filled as a saved card leaves them, and the own-firm book on them.
class OwnFirmBook : public RefbookWindows {
protected:
    OwnFirmBook()
    {
        // In place of the first start's firm: the list opens on the first by name.
        exec(QStringLiteral("DELETE FROM MY_FIRM"));
        alpha = addOwnFirmCard(QStringLiteral("Альфа"), QStringLiteral("+"), 20);
        beta = addOwnFirmCard(QStringLiteral("Бета"), QStringLiteral("01"), 0);
    }

    int addOwnFirmCard(const QString& name, const QString& rate, double vat)
    {
        // The seven M_ST_ counters get different numbers, so a value taken from the wrong column
        // shows up.
        exec(QStringLiteral("INSERT INTO MY_FIRM (M_SNAME, M_LNAME, M_CODE, M_1BANK, M_1ACCOUNT, M_1MFO, "
                            "M_1CURRENCY, M_VAT_RATE, M_VAT_VAL, M_NR_VAL, M_ST_SCHET, M_ST_DOG, M_ST_PDRAFT, "
                            "M_ST_RASHOD, M_ST_NALOG, M_ST_VYPISKA, M_ST_ACT, M_NF_SCHET, M_NF_PDRAFT) "
                            "VALUES (:S, :L, '12345678', 'Ощадбанк', '26001234567', '300465', 'UAH', :R, :V, 0, "
                            "5, 3, 7, 2, 4, 1, 6, '_номер_', '_номер_')"),
             {{"S", name}, {"L", QStringLiteral("ТОВ «") + name + QStringLiteral("»")}, {"R", rate}, {"V", vat}});
        return scalar(QStringLiteral("SELECT MAX(M_KEY_ID) FROM MY_FIRM")).toInt();
    }
    void openBook()
    {
        open();
        // Set after open(), which puts a new module in place each time; a test of the checks
        // switches them on itself.
        module->TestCodesStrict = false;
        module->TestAccountsStrict = false;
        module->TestCodes = false;
        module->TestAccounts = false;
        book = std::make_unique<TMyFirmForm>(*module, host);
        book->LoadMyFirmRecord();
    }
    // ASSERT_TRUE returns from this helper only: a failed locate is recorded as fatal, yet the
    // calling test runs on.
    void standOnOwnFirm(int key) { ASSERT_TRUE(module->MyFirmQuery->locate(QStringLiteral("M_KEY_ID"), key)); }
    void showActive()
    {
        book->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(book.get()));
    }
    QString ownFirmValue(int key, const char* column)
    {
        // A column name cannot be a bound parameter, so it goes into the SQL text.
        return scalar(QStringLiteral("SELECT %1 FROM MY_FIRM WHERE M_KEY_ID = :K").arg(QLatin1String(column)),
                      {{"K", key}})
            .toString();
    }
    int templateCount(int firm)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM FILES_PR WHERE FILE_MY_COMP = :F"), {{"F", firm}}).toInt();
    }
    int currentOwnFirm() { return currentKey(module->MyFirmQuery, "M_KEY_ID"); }
    QString dataDir() const { return mainForm.DataDir(); }

    int alpha = 0, beta = 0;
    std::unique_ptr<TMyFirmForm> book;
};
