#pragma once

#include "data/datamodule_fixture.h"
#include "platform/dataset/querydataset.h"
#include "support/fakehost.h"

// The data module opened on a database with a few counterparties, and the host the windows ask.
class RefbookWindows : public DataModule {
protected:
    // Saved cards carry this name as their author, and tests compare the stored value with it.
    RefbookWindows() { host.userName = QStringLiteral("Марія"); }

    int addFirm(const QString& shortName, const QString& code = QString())
    {
        exec(QStringLiteral("INSERT INTO firm (F_SNAME, F_LNAME, F_B_CODE) VALUES (:S, :L, :C)"),
             {{"S", shortName}, {"L", QStringLiteral("ТОВ «") + shortName + QStringLiteral("»")}, {"C", code}});
        // The key is given by the database and read back as the highest one, which holds while a
        // test adds rows one after another.
        return scalar(QStringLiteral("SELECT MAX(F_KEY_ID) FROM firm")).toInt();
    }
    int addAccount(int firm, const QString& account, const QString& currency = QStringLiteral("UAH"))
    {
        exec(QStringLiteral("INSERT INTO firm_bnk (FB_COMP_ID, FB_ACCOUNT, FB_BANK, FB_MFO, FB_CURRENCY) "
                            "VALUES (:F, :A, 'Ощадбанк', '300465', :C)"),
             {{"F", firm}, {"A", account}, {"C", currency}});
        return scalar(QStringLiteral("SELECT MAX(FB_KEY_ID) FROM firm_bnk")).toInt();
    }
    void open()
    {
        module = create();
        module->TestCodesStrict = false;
    }
    void standOnFirm(int key) { ASSERT_TRUE(module->FirmQuery->locate(QStringLiteral("F_KEY_ID"), key)); }
    QString firmValue(int key, const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM firm WHERE F_KEY_ID = :K").arg(QLatin1String(column)), {{"K", key}})
            .toString();
    }
    int currentKey(dataset::DataSet* list, const char* field)
    {
        // Reads the record the list stands on, so the caller has to position it first.
        return list->fieldByName(QString::fromLatin1(field)).asInteger();
    }

    // Null until open(); a window built on it must be destroyed before it is reset or opened
    // again.
    std::unique_ptr<TDBDataModule> module;
    testsupport::FakeHost host;
};
