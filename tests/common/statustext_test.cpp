/*
 * Tests that the status text is cleared when the LoadingStatus guard's scope ends, by comparing
 * the recorded texts in order.
 */
#include "common/statustext.h"
#include "support/statustextrecorder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(LoadingStatus, ItsTextsGoWhenTheLoadingEndsHoweverItEnds)
{
    testsupport::StatusTextRecorder status;
    {
        const common::LoadingStatus loading(QStringLiteral("Загрузка таблиці: ФАЙЛИ ШАБЛОНІВ"));
        SetStatusText(QStringLiteral("Загрузка таблиці: ТОВАРИ РАХУНКІВ"));
    }
    // The empty text at the end comes from the guard's destructor at the closing brace.
    EXPECT_EQ(status.texts, (QStringList{"Загрузка таблиці: ФАЙЛИ ШАБЛОНІВ", "Загрузка таблиці: ТОВАРИ РАХУНКІВ", ""}));

    status.texts.clear();
    // Unwinding destroys the guard before EXPECT_THROW catches the exception, so the clearing is
    // already recorded below.
    EXPECT_THROW(
        {
            const common::LoadingStatus loading(QStringLiteral("Загрузка таблиці: ФІРМИ"));
            throw std::runtime_error("the list did not open");
        },
        std::runtime_error);
    EXPECT_EQ(status.texts, (QStringList{"Загрузка таблиці: ФІРМИ", ""}));
}

TEST(LoadingStatus, ALoadingWithinAnotherLeavesTheClearingToTheOuter)
{
    testsupport::StatusTextRecorder status;
    {
        // Built without a text, it records nothing at first but still does the clearing at its
        // end.
        const common::LoadingStatus window;
        SetStatusText(QStringLiteral("Відкриття настроєк"));
        {
            const common::LoadingStatus templates(QStringLiteral("Загрузка таблиці: ФАЙЛИ ШАБЛОНІВ"));
        }
        EXPECT_EQ(status.texts.last(), QStringLiteral("Загрузка таблиці: ФАЙЛИ ШАБЛОНІВ"));
    }
    EXPECT_EQ(status.texts, (QStringList{"Відкриття настроєк", "Загрузка таблиці: ФАЙЛИ ШАБЛОНІВ", ""}));
}


} // namespace
