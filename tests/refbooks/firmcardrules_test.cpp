/*
 * Pins down the exact texts of the firm card: the block of requisites, the complaint about a short
 * name, and the warning about a name or code already taken. The functions are given plain values
 * and return a string, so line breaks, order and blanks can be compared character by character. An
 * empty string from either message function means there is nothing to tell the user.
 */
#include "refbooks/firmcardrules.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using refbooks::FirmRequisites;

// Stands in the text wherever a value is missing, as room to write it by hand.
const QString Blank = QStringLiteral("____________________________");

TEST(FirmRequisitesText, EveryLineInItsOrderAndBlanksForMissingValues)
{
    // The values are matched to the members by position and all of them are strings, so reordering
    // the members would still compile and put values under the wrong labels.
    const FirmRequisites full{QStringLiteral("30000001"), QStringLiteral("м. Київ, вул. Лісова, 1"),
                              QStringLiteral("123456789012"), QStringLiteral("100200"),
                              QStringLiteral("044 123-45-67"), QStringLiteral("UA213223130000026007233566001"),
                              QStringLiteral("АТ «Ощадбанк»"), QStringLiteral("300465")};
    EXPECT_EQ(refbooks::firmRequisitesText(full),
              QStringLiteral("ЄДРПОУ: 30000001^pАдреса: м. Київ, вул. Лісова, 1^pІнд.номер: 123456789012^p"
                             "Cвід.плат. ПДВ: 100200^pТел.: 044 123-45-67^pР/р: UA213223130000026007233566001^p"
                             "Банк: АТ «Ощадбанк»^pМФО: 300465"));

    // No accounts and no code: those four lines are left to be written by hand.
    FirmRequisites partial = full;
    partial.code.clear();
    partial.account.clear();
    partial.bank.clear();
    partial.mfo.clear();
    const QString text = refbooks::firmRequisitesText(partial);
    const QStringList lines = text.split(QStringLiteral("^p"));
    // The separator stands between lines and not after the last one, so eight values give seven
    // separators and eight parts. Stopping here also protects the indexing below.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("ЄДРПОУ: ") + Blank);
    EXPECT_EQ(lines[1], QStringLiteral("Адреса: м. Київ, вул. Лісова, 1"));
    EXPECT_EQ(lines[5], QStringLiteral("Р/р: ") + Blank);
    EXPECT_EQ(lines[6], QStringLiteral("Банк: ") + Blank);
    EXPECT_EQ(lines[7], QStringLiteral("МФО: ") + Blank);
    // The certificate's label begins with the Latin capital C, which templates look for.
    EXPECT_EQ(lines[3].at(0), QChar(u'C'));
}

// Characters are counted, not bytes: "АБВ" satisfies a minimum of 3 although it takes six bytes in
// UTF-8. An empty name gives no message at any minimum tried here.
TEST(FirmNameLengthMessage, OnlyForATypedNameShorterThanTheMinimum)
{
    const struct {
        const char* name;
        int minimum;
        bool message;
    } cases[] = {
        {"", 3, false}, {"АБ", 3, true}, {"АБВ", 3, false}, {"А", 1, false}, {"АБВГ", 5, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!refbooks::firmNameLengthMessage(QString::fromUtf8(c.name), c.minimum).isEmpty(), c.message)
            << c.name << " " << c.minimum;
    EXPECT_EQ(refbooks::firmNameLengthMessage(QStringLiteral("АБ"), 3),
              QStringLiteral("\r\nНазва фірми повинна бути не менше 3 символів!"));
}

// The name's sentence comes first, then a line break with the code's sentence, so a conflict of
// the code alone begins with the break. The closing sentence that saving is impossible is added
// only for a new card, and only when there is a conflict.
TEST(FirmUniquenessMessage, CollectsTheConflictsAndANewCardCannotBeSaved)
{
    const struct {
        bool isNew, name, code;
        const char* text;
    } cases[] = {
        {true, false, false, ""},
        {true, true, false, "Вже існує фірма з такою назвою.\n\rЗбереження неможливе."},
        {true, true, true,
         "Вже існує фірма з такою назвою.\r\nВже існує фірма з таким кодом ЄДРПОУ.\n\rЗбереження неможливе."},
        {true, false, true, "\r\nВже існує фірма з таким кодом ЄДРПОУ.\n\rЗбереження неможливе."},
        {false, false, true, "\r\nВже існує фірма з таким кодом ЄДРПОУ."},
        {false, true, false, "Вже існує фірма з такою назвою."},
        {false, false, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refbooks::firmUniquenessMessage(c.isNew, c.name, c.code), QString::fromUtf8(c.text))
            << c.isNew << c.name << c.code;
}

} // namespace
