/*
 * Runs parseNamedParameters over a table of SQL texts and checks both the rewritten SQL and the
 * list of upper-cased marker names.
 */
#include "platform/db/namedparameters.h"

#include <gtest/gtest.h>

namespace {

TEST(NamedParameters, MarkersOutsideQuotesAndComments)
{
    struct Case {
        const char* sql;
        const char* expected;
        QStringList markers;
    };
    // A repeated marker is listed at each use, so names pair with question marks by position; the
    // doubled quote in it''s does not end the literal.
    const Case cases[] = {
        {"SELECT * FROM T WHERE A = :a AND B = :Key_1", "SELECT * FROM T WHERE A = ? AND B = ?", {"A", "KEY_1"}},
        {"VALUES (:X, :x)", "VALUES (?, ?)", {"X", "X"}},
        {"'it''s :no' || :yes", "'it''s :no' || ?", {"YES"}},
        {"\"a:b\" -- :c\n:d /* :e */", "\"a:b\" -- :c\n? /* :e */", {"D"}},
        {"SELECT 1 FROM T WHERE X = 'open", "SELECT 1 FROM T WHERE X = 'open", {}},
        {"A = :1 OR B=:", "A = :1 OR B=:", {}},
    };
    for (const Case& c : cases) {
        const auto parsed = db::parseNamedParameters(QString::fromUtf8(c.sql));
        EXPECT_EQ(parsed.sql, QString::fromUtf8(c.expected)) << c.sql;
        EXPECT_EQ(parsed.markers, c.markers) << c.sql;
    }
}

} // namespace
