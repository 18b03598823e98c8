#pragma once

#include "documentsfixture.h"

#include "documents/doceditorform.h"
#include "platform/dataset/memorydataset.h"
#include "support/fakehost.h"

#include <memory>

// One kind's editor on the test's database, its main window faked: a stored document opened as
// Edit opens it, or a new one made as New makes it (the kind's defaults routine given).
template <class Form>
class EditorTest : public DocumentsTest {
protected:
    TDBDataModule& dataModule()
    {
        if (!module)
            module = create();
        return *module;
    }

    std::unique_ptr<Form> editStored(int key)
    {
        auto form = std::make_unique<Form>(dataModule(), host);
        EXPECT_TRUE(form->Journal().locate(form->Kind().column("KEY_ID"), db::Value(key)));
        form->LoadDoc();
        form->FormShow();
        return form;
    }

    std::unique_ptr<Form> newDocument(void (Form::*init)())
    {
        auto form = std::make_unique<Form>(dataModule(), host);
        form->IsNew = true;
        form->InsertNewDoc();
        ((*form).*init)();
        form->Header().post();
        form->Header().edit();
        form->FormShow();
        return form;
    }

    static void setHeader(Form& form, const char* column, const db::Value& value)
    {
        form.Header().edit();
        form.Header().fieldByName(QLatin1String(column)).setValue(value);
    }

    testsupport::FakeHost host;
    std::unique_ptr<TDBDataModule> module;
};
