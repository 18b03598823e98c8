/*
 * Sets up the database state for document tests and gives short ways to read it back. The
 * constructor replaces the own-firm rows and adds firms 1 and 2, so the helpers can rely on own
 * firm 1 and counterparty 1. Invoices go straight into the tables by SQL, without an editor, and
 * the readers return plain numbers to compare.
 */
#pragma once

#include "data/datamodule_fixture.h"
#include "platform/dataset/querydataset.h"

#include <QDate>

// A data module on a fresh database with one own firm whose requisites are filled, two
// counterparties, and helpers that store invoices with their lines.
class DocumentsTest : public DataModule {
protected:
    DocumentsTest()
    {
        // Rows already in MY_FIRM go first, so the firm with key 1 is the only own firm.
        exec(QStringLiteral("DELETE FROM MY_FIRM"));
        exec(QStringLiteral("INSERT INTO MY_FIRM (M_KEY_ID, M_SNAME, M_LNAME, M_CODE, M_1BANK, M_1ACCOUNT, M_1MFO, "
                            "M_1CURRENCY, M_2ACCOUNT, M_2BANK, M_2CURRENCY, M_VAT_VAL, M_NR_VAL, M_VAT_RATE, M_TPL_DIR) "
                            "VALUES (1, 'Наша', 'ТОВ Наша фірма', '12345678', 'Банк перший', '2600100', '300001', "
                            "'UAH', '2600200', 'Банк другий', 'USD', 20, 0, '20', 'D:\\Tpl\\')"));
        exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (1, 'Альфа')"));
        exec(QStringLiteral("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (2, 'Бета')"));
    }

    // An invoice of the own firm for firm 1 with `lines` lines of 10.00 × 1 each.
    void addInvoice(int key, const QString& number, int lines = 0, QDate date = QDate(2024, 5, 1))
    {
        exec(QStringLiteral("INSERT INTO SCHET (S_KEY_ID, S_MY_COMP, S_DDATE, S_DATE_EX, S_NUMBER, S_COMP_ID, "
                            "S_VAT_VAL, S_NR_VAL, S_TOTAL, S_TOTAL_NET, S_VAT, S_NR, S_MF_ACC, S_MF_CURR) "
                            "VALUES (:K, 1, :D, :D, :N, 1, 20, 0, :T, :NET, :VAT, 0, '2600100', 'UAH')"),
             {{"K", key}, {"D", date}, {"N", number}, {"T", 12.0 * lines}, {"NET", 10.0 * lines}, {"VAT", 2.0 * lines}});
        // Each line row carries 10 net, 2 VAT and 12 gross, so the header sums match: three lines
        // give 30, 6 and 36. Names are padded to three digits, as in Т001, so text order follows
        // number order.
        for (int line = 1; line <= lines; ++line)
            exec(QStringLiteral("INSERT INTO SCHET_T (ST_SCHET, ST_SNAME, ST_LNAME, ST_UNIT, ST_PRICE, ST_NUMBER, "
                                "ST_TOTAL_NET, ST_VAT, ST_TOTAL) VALUES (:K, :S, :L, 'шт.', 10, 1, 10, 2, 12)"),
                 {{"K", key}, {"S", QStringLiteral("Т%1").arg(line, 3, 10, QLatin1Char('0'))},
                  {"L", QStringLiteral("Товар %1").arg(line)}});
    }

    int count(const QString& table, const QString& where = QStringLiteral("1 = 1"))
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }

    // Returns 0 for an empty list, where there is no current row to read.
    static int currentKey(dataset::DataSet* list, const char* column)
    {
        return list->isEmpty() ? 0 : list->fieldByName(QString::fromLatin1(column)).asInteger();
    }
};
