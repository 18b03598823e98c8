// An editor's loading texts in the status bar go once the editor is open.
#include "documents/schetform.h"
#include "documentsfixture.h"

#include "support/fakehost.h"

namespace {

class EditorLoading : public DocumentsTest {
protected:
    testsupport::FakeHost host;
};

TEST_F(EditorLoading, TheTextsOfOpeningAnEditorGoOnceItIsOpen)
{
    addInvoice(1, QStringLiteral("Р-1"), 2);
    const auto module = create();
    ASSERT_TRUE(module->SchetQuery->locate(QStringLiteral("S_KEY_ID"), db::Value(1)));
    // Emptied after the data module is made, so that the texts checked below come from opening the
    // editor and not from the setup before it.
    status.texts.clear();

    TSchetForm form(*module, host);
    form.LoadDoc();
    form.FormShow();

    EXPECT_TRUE(status.texts.contains(QStringLiteral("Загрузка таблиці: ФАЙЛИ ШАБЛОНІВ"))) << status.texts.join(u'|').toStdString();
    ASSERT_FALSE(status.texts.isEmpty());
    // Only the last text counts, as the list keeps each one shown; the loading text found above
    // proves that something had to be cleared.
    EXPECT_EQ(status.texts.last().toStdString(), "") << "no loading text is left standing in the main window's status bar";
}

} // namespace
