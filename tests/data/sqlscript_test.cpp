/*
 * Checks how parseSqlScript cuts a text into statements opened by ### and closed by ---, while
 * text outside the markers is dropped.
 */
#include "data/sqlscript.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlScript, StatementsStandBetweenTheMarkers)
{
    struct Case {
        const char* text;
        QStringList statements;
        QStringList unterminated;
    };
    // Statements come back trimmed, one made of blank lines is dropped, and a last one without its
    // --- goes to unterminated.
    const Case cases[] = {
        {"comment\n###\nA\n---\nbetween\n###\nB :X 'q'\n---\ntrailing", {"A", "B :X 'q'"}, {}},
        // A marker directly after the closing one loses nothing.
        {"###A---###B---", {"A", "B"}, {}},
        {"###\nA\n---\n###\nLAST\n", {"A"}, {"LAST"}},
        {"no statements at all", {}, {}},
        {"###\n\n---\n###\nC\n---", {"C"}, {}},
    };
    for (const Case& c : cases) {
        const auto script = data::parseSqlScript(QString::fromUtf8(c.text));
        EXPECT_EQ(script.statements, c.statements) << c.text;
        EXPECT_EQ(script.unterminated, c.unterminated) << c.text;
    }
}

} // namespace
