/*
 * Works the firm card as a user would: filling, saving, moving between firms, closing, searching
 * and choosing. The card shares the module's firm query, so moving that query changes what an
 * existing card shows, and a save leaves the query on the saved firm. Unsaved changes are found by
 * comparing the card with a snapshot taken after loading. Replies to messages are queued before
 * the action that asks, and both the message texts and the table rows are checked afterwards.
 */
#include "platform/ini/inifile.h"
#include "platform/ui/action.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbnavigator.h"
#include "refbooks/firmsform.h"
#include "refbooks/searchadvancedform.h"
#include "support/modalhandler.h"
#include "refbookfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTabWidget>
#include <QTest>

namespace {

const QString NotFilled = QStringLiteral("Не всі поля заповнені!");
const QString Unsaved = QStringLiteral("В документ були внесені зміни !\n\rЗаписати?");

// "Бета" and "Гама" both have an empty code, so such a repeat is present from the start. Tests
// that press Next or Last rely on the order "Альфа", "Бета", "Гама".
class FirmCard : public RefbookWindows {
protected:
    FirmCard()
    {
        alpha = addFirm(QStringLiteral("Альфа"), QStringLiteral("30000001"));
        beta = addFirm(QStringLiteral("Бета"), QStringLiteral(""));
        gamma = addFirm(QStringLiteral("Гама"), QStringLiteral(""));
        open();
        // Keeps the check of the code out of tests that concern something else. The test about
        // wrong codes turns it on.
        module->TestCodes = false;
    }
    // Clears the card after marking it new, but takes no snapshot, unlike the helper for an
    // existing firm.
    std::unique_ptr<TFirmsForm> newCard()
    {
        auto card = std::make_unique<TFirmsForm>(*module, host);
        card->IsNew = 1;
        card->ClearFirmCard();
        return card;
    }
    // Moves the query to the firm before loading, as the card reads the current record. The
    // snapshot comes last: taken earlier, it would make the loaded values look like unsaved
    // changes.
    std::unique_ptr<TFirmsForm> cardOn(int key)
    {
        standOnFirm(key);
        auto card = std::make_unique<TFirmsForm>(*module, host);
        card->IsNew = 0;
        card->LoadFirmRecord();
        card->SnapshotOrCompare(true);
        return card;
    }
    // Qt reports a focus widget only for an active window, so tests that check focus call this
    // first. ASSERT_TRUE needs a function returning void, and a failure here leaves only this
    // helper, not the test that called it.
    void showActive(QWidget& window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    int firmCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM firm")).toInt(); }

    int alpha = 0, beta = 0, gamma = 0;
};

// Two empty names give one message. A name that is too short gives two, the length first and then
// the general one, and the focus goes to the field at fault.
TEST_F(FirmCard, RequiredNamesAndTheirMinimumLength)
{
    auto card = newCard();
    showActive(*card);
    messages.answer(ui::mrOk);
    EXPECT_FALSE(card->SaveFirmCard());
    EXPECT_EQ(messages.texts(), QStringList{NotFilled});
    EXPECT_EQ(QApplication::focusWidget(), card->SNameEdit) << "both empty: the short name keeps the focus";

    messages.clear();
    // "Зет" has exactly the 3 characters required and "Зе" has 2, so only the long name is wrong.
    card->SNameEdit->setText(QStringLiteral("Зет"));
    card->LNameEdit->setText(QStringLiteral("Зе"));
    messages.answer(ui::mrOk).answer(ui::mrOk);
    EXPECT_FALSE(card->SaveFirmCard());
    EXPECT_EQ(messages.texts(),
              (QStringList{QStringLiteral("\r\nНазва фірми повинна бути не менше 3 символів!"), NotFilled}));
    EXPECT_EQ(QApplication::focusWidget(), card->LNameEdit);
    EXPECT_EQ(card->IsNew, 1);
    EXPECT_EQ(firmCount(), 3);
    card->hide();
}

TEST_F(FirmCard, TheGroupListHoldsTheFirmsGroupsAsTheyAreWhenACardFirstOpens)
{
    // Written after start-up: the groups are read when a card first asks for them, then kept.
    exec(QStringLiteral("UPDATE firm SET F_GRP = :G WHERE F_KEY_ID = :K"), {{"G", QStringLiteral("Клієнти")}, {"K", alpha}});
    // Now all three firms have a group and two of them share it, yet the list must show it once.
    exec(QStringLiteral("UPDATE firm SET F_GRP = :G WHERE F_KEY_ID IN (:B, :C)"),
         {{"G", QStringLiteral("Постачальники")}, {"B", beta}, {"C", gamma}});
    const auto groups = [](const TFirmsForm& card) {
        QStringList items;
        for (int i = 0; i < card.GroupCB->count(); ++i)
            items << card.GroupCB->itemText(i);
        return items;
    };
    const QStringList expected = {QStringLiteral("Клієнти"), QStringLiteral("Постачальники")};
    EXPECT_EQ(groups(*cardOn(alpha)), expected);

    // The group changes after the first card has read the list, so a second card still shows the
    // old two.
    exec(QStringLiteral("UPDATE firm SET F_GRP = 'Інші' WHERE F_KEY_ID = :K"), {{"K", gamma}});
    EXPECT_EQ(groups(*cardOn(beta)), expected);
}

// Rows run one after another on the same database. A firm does not conflict with its own name and
// code, and empty codes do not conflict with each other.
TEST_F(FirmCard, UniquenessOfTheShortNameAndOfANonEmptyCode)
{
    const struct {
        const char* name;
        bool isNew;
        // Picks the firm for an existing card: 1 is "Альфа", any other value "Бета". New cards
        // ignore it.
        int on;
        const char* shortName;
        const char* code;
        const char* message; // empty: saved
    } cases[] = {
        {"new, name taken", true, 0, "Альфа", "", "Вже існує фірма з такою назвою.\n\rЗбереження неможливе."},
        {"new, name and code taken", true, 0, "Альфа", "30000001",
         "Вже існує фірма з такою назвою.\r\nВже існує фірма з таким кодом ЄДРПОУ.\n\rЗбереження неможливе."},
        {"new, many firms without a code", true, 0, "Дельта", "", ""},
        {"existing, its own name and code", false, 1, "Альфа", "30000001", ""},
        {"existing, code changed to another's", false, 2, "Бета", "30000001", "\r\nВже існує фірма з таким кодом ЄДРПОУ."},
        {"existing, name changed to another's", false, 2, "Альфа", "", "Вже існує фірма з такою назвою."},
    };
    for (const auto& c : cases) {
        auto card = c.isNew ? newCard() : cardOn(c.on == 1 ? alpha : beta);
        card->SNameEdit->setText(QString::fromUtf8(c.shortName));
        card->LNameEdit->setText(QStringLiteral("Повна назва"));
        card->CodeEdit->setText(QString::fromUtf8(c.code));
        // Tests the first character, which is zero for an empty text, so an empty message means
        // the save should succeed.
        const bool refused = *c.message;
        if (refused)
            messages.answer(ui::mrOk);
        // An existing card is refused on a conflict as well, even though its message lacks the
        // sentence about saving being impossible.
        EXPECT_EQ(card->SaveFirmCard(), !refused) << c.name;
        if (refused) {
            EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message)) << c.name;
            EXPECT_EQ(messages.last().type, ui::mtWarning) << c.name;
        }
        messages.clear();
    }
    // Three seeded firms and "Дельта", the only new card in the table that was saved.
    EXPECT_EQ(firmCount(), 4);
}

// Strict mode leaves no choice. Otherwise Yes means going back to correct the code, so nothing is
// saved, and No saves the firm with the code as it is.
TEST_F(FirmCard, AWrongCodeIsRefusedWhenStrictAndQuestionedOtherwise)
{
    module->TestCodes = true;
    const struct {
        bool strict;
        int answer;
        bool saved;
        const char* message;
    } cases[] = {
        {true, ui::mrOk, false, "Невірний код ЄДРПОУ!"},
        {false, ui::mrYes, false, "Ви ввели невірний код ЄДРПОУ! Певернутись для виправлення?\n\r  "},
        {false, ui::mrNo, true, "Ви ввели невірний код ЄДРПОУ! Певернутись для виправлення?\n\r  "},
    };
    for (const auto& c : cases) {
        module->TestCodesStrict = c.strict;
        auto card = newCard();
        // The number made from the answer and the mode varies the short name, so a name already
        // taken does not get in the way of the code check.
        card->SNameEdit->setText(QStringLiteral("Омега %1").arg(c.answer + c.strict));
        card->LNameEdit->setText(QStringLiteral("ТОВ «Омега»"));
        card->CodeEdit->setText(QStringLiteral("30000002"));
        messages.answer(c.answer);
        EXPECT_EQ(card->SaveFirmCard(), c.saved) << c.strict;
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
        messages.clear();
    }
}

TEST_F(FirmCard, ASavedNewFirmStandsOnItsOwnKeyWithItsRequisites)
{
    auto card = newCard();
    // Closed on purpose: the save has to leave the account query open again, which the last line
    // checks.
    module->FirmBankQuery->close();
    card->SNameEdit->setText(QStringLiteral("Яблуко"));
    card->LNameEdit->setText(QStringLiteral("ПП «Яблуко»"));
    card->CodeEdit->setText(QString());
    card->BAddrEdit->setText(QStringLiteral("м. Львів"));
    // Another workstation adds firms meanwhile: the card still stands on its own.
    addFirm(QStringLiteral("Чужа 1"));
    EXPECT_TRUE(card->SaveFirmCard());
    // Taken from the record the query stands on. One foreign firm was added before the save and
    // another comes after this line, so neither the highest key nor the row count could stand in
    // for it.
    const int key = currentKey(module->FirmQuery, "F_KEY_ID");
    addFirm(QStringLiteral("Чужа 2"));
    EXPECT_EQ(firmValue(key, "F_SNAME"), QStringLiteral("Яблуко"));
    EXPECT_EQ(firmValue(key, "F_USERNAME"), QStringLiteral("Марія"));
    EXPECT_EQ(card->IsNew, 0);
    // Only the address was filled in, so the seven other values are blanks. One call to arg
    // replaces every %1 in the text.
    const QString blank(28, u'_');
    EXPECT_EQ(firmValue(key, "F_B_BUCHDATA"),
              QStringLiteral("ЄДРПОУ: %1^pАдреса: м. Львів^pІнд.номер: %1^pCвід.плат. ПДВ: %1^pТел.: %1^pР/р: %1^p"
                             "Банк: %1^pМФО: %1")
                  .arg(blank));
    // The memo shows the stored text unchanged, with its ^p separators.
    EXPECT_EQ(card->FullBuchDataMemo->toPlainText(), firmValue(key, "F_B_BUCHDATA"));
    // Comparing right after the save must find no difference, or closing the card would ask about
    // changes already written.
    EXPECT_FALSE(card->SnapshotOrCompare(false));
    EXPECT_TRUE(module->FirmBankQuery->isActive());
}

// The firm disappears after the card has loaded it. Yes inserts it again from the card, so the
// name nobody retyped survives along with the new call note.
TEST_F(FirmCard, AFirmDeletedMeanwhileIsWrittenAgainAsANewOne)
{
    auto card = cardOn(beta);
    exec(QStringLiteral("DELETE FROM firm WHERE F_KEY_ID = :K"), {{"K", beta}});
    card->CallTxtEdit->setText(QStringLiteral("Передзвонити"));
    messages.answer(ui::mrYes);
    EXPECT_TRUE(card->SaveFirmCard());
    EXPECT_EQ(messages.last().text, QStringLiteral("Картка фірми була стерта іншим користувачем !\n\rЗаписати її знову?"));
    const int key = currentKey(module->FirmQuery, "F_KEY_ID");
    // A key above the last seeded one shows a new row, not the old one restored.
    EXPECT_GT(key, gamma);
    EXPECT_EQ(firmValue(key, "F_CALL_TXT"), QStringLiteral("Передзвонити"));
    EXPECT_EQ(card->SNameEdit->text(), QStringLiteral("Бета"));
}

TEST_F(FirmCard, AFailedWriteIsShownOnceAndKeepsWhatWasTyped)
{
    auto card = newCard();
    card->SNameEdit->setText(QStringLiteral("Нова"));
    // Both names are long enough and the short one is free, so the card's own checks pass and it
    // is the write of these characters that fails.
    card->LNameEdit->setText(QStringLiteral("Фірма 银行"));
    messages.answer(ui::mrOk);
    EXPECT_FALSE(card->SaveFirmCard());
    EXPECT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(card->IsNew, 1);
    EXPECT_EQ(card->LNameEdit->text(), QStringLiteral("Фірма 银行"));
    EXPECT_EQ(firmCount(), 3);
}

// A changed card asks before it closes or moves. Yes saves first and stays if the save is refused,
// Cancel stays at once, and No drops the changes and goes on.
TEST_F(FirmCard, UnsavedChangesAreAskedForBeforeClosingOrMoving)
{
    {
        auto card = cardOn(alpha);
        card->reject();
        EXPECT_EQ(card->result(), ui::mrCancel) << "closed at once: no question";
    }
    {
        auto card = cardOn(alpha);
        card->GroupCB->setEditText(QStringLiteral("Постачальники"));
        card->reject();
        EXPECT_EQ(card->result(), ui::mrCancel) << "the group is not part of the snapshot";
    }
    {
        // Yes with a save that refuses: the card stays on its firm.
        auto card = cardOn(beta);
        card->SNameEdit->setText(QStringLiteral("Альфа"));
        // The first answer is for the question about saving, the second closes the warning that
        // the name is taken.
        messages.answer(ui::mrYes).answer(ui::mrOk);
        card->reject();
        // The inner brackets are needed because the macro would otherwise split the list at its
        // comma.
        EXPECT_EQ(messages.texts(), (QStringList{Unsaved, QStringLiteral("Вже існує фірма з такою назвою.")}));
        EXPECT_EQ(card->result(), 0);
        EXPECT_TRUE(card->isVisible() || card->result() == 0);
        messages.clear();
        // The navigator's Cancel: no move.
        messages.answer(ui::mrCancel);
        card->DBNavigator1->click(ui::DBNavigator::Next);
        EXPECT_EQ(currentKey(module->FirmQuery, "F_KEY_ID"), beta);
        // No: the move goes on and the next firm is shown.
        messages.answer(ui::mrNo);
        card->DBNavigator1->click(ui::DBNavigator::Next);
        EXPECT_EQ(currentKey(module->FirmQuery, "F_KEY_ID"), gamma);
        EXPECT_EQ(card->SNameEdit->text(), QStringLiteral("Гама"));
        // The typed "Альфа" was dropped with the No, so the row keeps its name.
        EXPECT_EQ(firmValue(beta, "F_SNAME"), QStringLiteral("Бета"));
    }
}

// Cancel keeps the firm in the card. No clears the card for a new firm and leaves the note about
// calling back unwritten.
TEST_F(FirmCard, NewFirmInTheCardAsksAboutUnsavedChangesFirst)
{
    auto card = cardOn(alpha);
    card->CallTxtEdit->setText(QStringLiteral("Передзвонити"));
    messages.answer(ui::mrCancel);
    card->NewFirmBtnClick();
    EXPECT_EQ(messages.last().text, Unsaved);
    EXPECT_EQ(card->IsNew, 0);
    EXPECT_EQ(card->SNameEdit->text(), QStringLiteral("Альфа"));
    messages.answer(ui::mrNo);
    card->NewFirmBtnClick();
    EXPECT_EQ(card->IsNew, 1);
    EXPECT_TRUE(card->SNameEdit->text().isEmpty());
    // Called by hand, so the test does not depend on when the window would refresh its actions.
    card->UpdateActions();
    EXPECT_FALSE(card->NewHisAction->isEnabled()) << "a firm not saved yet has no history";
    EXPECT_TRUE(firmValue(alpha, "F_CALL_TXT").isEmpty());
}

TEST_F(FirmCard, AnAddressThatIsNoAddressIsQuestionedOnLeaving)
{
    auto card = cardOn(alpha);
    // The check is loose: an empty field passes, and so does "a@b" without a dot. Cyrillic letters
    // before the @ are what raises the question below.
    for (const char* address : {"", "a@b", "office@firm.ua"}) {
        card->Email1Edit->setText(QString::fromUtf8(address));
        card->Email1EditExit();
    }
    EXPECT_TRUE(messages.messages().isEmpty());
    card->Email1Edit->setText(QStringLiteral("офіс@firm.ua"));
    messages.answer(ui::mrNo);
    card->Email1EditExit();
    EXPECT_EQ(messages.last().text, QStringLiteral("Некоректний e-mail! Повернутись для виправлення?"));
}

// In this mode the closing button reads "Вибрати" and ends with OK. The chosen firm is not
// returned but left as the current record of the firm query, so moves made in the card count.
TEST_F(FirmCard, TheChooserEndsWithOkOnTheFirmItWasClosedOn)
{
    auto card = cardOn(alpha);
    card->SetChooserMode();
    EXPECT_EQ(card->CloseBtn->text(), QStringLiteral("Вибрати"));
    card->DBNavigator1->click(ui::DBNavigator::Last);
    card->CloseBtn->click();
    EXPECT_EQ(card->result(), ui::mrOk);
    EXPECT_EQ(currentKey(module->FirmQuery, "F_KEY_ID"), gamma);
}

TEST_F(FirmCard, OpensOnTheTabItWasClosedOnAlsoAfterARestart)
{
    {
        auto card = cardOn(alpha);
        card->PageControl1->setCurrentIndex(3);
        card->reject();
    }
    // Read from disk into a new object, so the value is known to have reached the file and not
    // just memory. A missing entry would read as 0 and fail.
    ini::IniFile reread(mainForm.folder + QStringLiteral("/kvx_pro.ini"));
    EXPECT_EQ(reread.readInteger(QStringLiteral("Last values"), QStringLiteral("Last Firm Tab Sheet"), 0), 3);
    auto card = cardOn(alpha);
    EXPECT_EQ(card->PageControl1->currentIndex(), 3);
}

// The card hangs its own handler on the shared firm query to follow moves. It must put back the
// one it found, or the list would stay deaf once the card is gone.
TEST_F(FirmCard, TheCardGivesTheFirmListItsHandlerBack)
{
    int scrolled = 0;
    module->FirmQuery->setAfterScroll([&](dataset::DataSet&) { ++scrolled; });
    {
        auto card = cardOn(alpha);
        // Moving to the firm happens before the card exists and may already have called the
        // counter, so it starts again from zero here.
        scrolled = 0;
        module->FirmQuery->next();
        EXPECT_EQ(card->SNameEdit->text(), QStringLiteral("Бета"));
        card->reject();
    }
    // The move inside the block reached the card, which showed "Бета", and not the list's handler.
    EXPECT_EQ(scrolled, 0);
    module->FirmQuery->next();
    EXPECT_EQ(scrolled, 1);
}

TEST_F(FirmCard, TheSearchButtonPicksAnotherFirmForTheCard)
{
    auto card = cardOn(alpha);
    // Installed before the click, because the click does not return until the modal search has
    // ended. The handler plays the user inside it.
    testsupport::ScopedModalHandler search([](QDialog* dialog) {
        auto* form = qobject_cast<TSearchAdvancedForm*>(dialog);
        EXPECT_NE(form, nullptr);
        // An EXPECT only records the failure and goes on, so a null form has to be left here. An
        // ASSERT would not compile in a lambda that returns a value.
        if (!form)
            return int(QDialog::Rejected);
        form->cbFieldsList[0]->setCurrentIndex(0); // "Фірма: Коротка назва"
        // Three small letters have to find "Гама", so the search ignores case and accepts part of
        // a name.
        form->cbSearchText->setEditText(QStringLiteral("гам"));
        EXPECT_TRUE(form->RunSearch());
        // The index passed is empty, so the pick cannot depend on it.
        emit form->ResultsDBGrid->doubleClicked(QModelIndex());
        EXPECT_EQ(form->result(), QDialog::Accepted) << "a pick ends the modal search";
        return form->result();
    });
    card->FindFirmBtn->click();
    EXPECT_EQ(search.runs(), 1);
    EXPECT_EQ(card->SNameEdit->text(), QStringLiteral("Гама"));
    EXPECT_EQ(currentKey(module->FirmQuery, "F_KEY_ID"), gamma);
}

} // namespace
