/*
 * Base for tests of the data module: a test inserts its rows first, then calls create, which
 * builds the module and runs its start-up on the fixture's main form.
 */
#pragma once

#include "data/dbdatamodule.h"
#include "support/fakemainform.h"
#include "support/messagerecorder.h"
#include "support/statustextrecorder.h"
#include "support/testdatabase.h"

#include <memory>

// A data module opened on a fresh test database, with the messages and progress texts recorded.
class DataModule : public testing_support::DatabaseTest {
protected:
    // The database belongs to the base class, so it already exists when its folder and path are
    // read here.
    DataModule() : mainForm(database.folder()) { mainForm.databaseConnection = database.path(); }

    std::unique_ptr<TDBDataModule> create()
    {
        auto module = std::make_unique<TDBDataModule>(mainForm);
        module->DataModuleCreate();
        return module;
    }

    void addOwnFirm(int key, const QString& name)
    {
        exec(QStringLiteral("INSERT INTO MY_FIRM (M_KEY_ID, M_SNAME, M_TPL_DIR) VALUES (:K, :N, 'D:\\Tpl\\')"),
             {{"K", key}, {"N", name}});
    }

    testsupport::FakeMainForm mainForm;
    testsupport::StatusTextRecorder status;
    testsupport::MessageRecorder messages;
};
