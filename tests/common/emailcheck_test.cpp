/*
 * Fixes, through tables of literals, which addresses IsValidEmail accepts and which characters
 * IsEmailPartValid allows.
 */
#include "common/emailcheck.h"

#include <gtest/gtest.h>

namespace {

TEST(IsValidEmail, ShapeOfLocalPartAndDomainAndOnlyTheFirstOfSeveral)
{
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        {"office@firm.ua", true},
        {"i.petrenko_2@mail.example.com", true},
        {"a-b@x-y.com", true},
        {"a@bc.de", true},
        {"first@firm.ua;second", true},
        {"first@firm.ua; second@firm.ua", true},
        {"a@b.cd.e", true},
        {"", false},
        {"office.firm.ua", false},
        {"@firm.ua", false},
        {"a@b.ua", false},
        {"a@bcd.e", false},
        {"a@abcde", false},
        {"a@@firm.ua", false},
        {"a@firm@x.ua", false},
        {"of fice@firm.ua", false},
        {"office@firm.ua ", false},
        {"broken;office@firm.ua", false},
        {"офіс@firm.ua", false},
        {"office@фірма.ua", false},
        {"office+tag@firm.ua", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidEmail(QString::fromUtf8(c.address)), c.valid) << c.address;
}

TEST(IsEmailPartValid, LatinLettersDigitsAndThreeSignsOnly)
{
    // An empty part passes here, so the refusal of "@firm.ua" in the table above has to come from
    // another check in IsValidEmail.
    EXPECT_TRUE(IsEmailPartValid(QString()));
    EXPECT_TRUE(IsEmailPartValid(QStringLiteral("AZaz09-._")));
    for (const char* bad : {"a b", "a@b", "ї", "a,b", "a+b", "a/b"})
        EXPECT_FALSE(IsEmailPartValid(QString::fromUtf8(bad))) << bad;
}

} // namespace
