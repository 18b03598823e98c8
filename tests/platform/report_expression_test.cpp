/*
 * Checks report expressions by parsing a text, evaluating it against a scope and comparing the
 * resulting text or the ReportError it throws. The evaluator turns to TableScope for names,
 * function calls and aggregates, so these tests need neither a layout nor a data set. The template
 * test goes one step further and joins literal parts with evaluated ones into a single text.
 */
#include "platform/report/expression.h"
#include "platform/report/reporterror.h"
#include "platform/text/locale.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace report;

namespace {

// Names from a table; calls of TWICE double their argument.
class TableScope : public ExpressionScope {
public:
    QHash<QString, Value> names{
        {QStringLiteral("N"), 12.5},
        {QStringLiteral("T"), QStringLiteral("текст")},
        {QStringLiteral("D"), QDateTime(QDate(2026, 3, 9), QTime(14, 5))},
        {QStringLiteral("LINE#"), 3},
    };
    // An unknown name yields a default Value, not an error; the MISSING cases rely on it joining
    // as empty text and multiplying as 0.
    Value name(const QString& name) override { return names.value(name); }
    Value call(const QString& function, const std::vector<Value>& arguments) override
    {
        if (function == QLatin1String("TWICE"))
            return arguments.at(0).toNumber() * 2;
        // IF, FORMATFLOAT and FORMATDATETIME would end here too, so their cases pass only if the
        // evaluator settles them without the scope.
        throw ReportError(QStringLiteral("Невідома функція «%1».").arg(function));
    }
    // The node is ignored, so SUM([N]) + COUNT() must give 99 + 99 = 198.
    Value aggregate(const ExpressionNode&) override { return 99; }
};

struct Case {
    const char* expression;
    const char* expected;
};

} // namespace

class ReportExpression : public testing::TestWithParam<Case> {};

TEST_P(ReportExpression, Evaluates)
{
    // The expected texts have a decimal comma, so this locale must be current while evaluate() and
    // toText() run.
    const text::ScopedLocale locale(text::Locale::ukrainian());
    TableScope scope;
    const Case& c = GetParam();
    EXPECT_EQ(Expression::parse(QString::fromUtf8(c.expression)).evaluate(scope).toText(), QString::fromUtf8(c.expected))
        << c.expression;
}

// Dates count in days: D - 7 is a week earlier, and D minus that gives 7. A doubled quote inside a
// quoted text stands for one quote.
INSTANTIATE_TEST_SUITE_P(Cases, ReportExpression, testing::Values(
    Case{"1 + 2 * 3", "7"},
    Case{"(1 + 2) * 3 - 10 / 4", "6,5"},
    Case{"-N + 1", "-11,5"},
    Case{"[N] * 2", "25"},
    Case{"'Сума: ' + N", "Сума: 12,5"},
    Case{"T + ' і ' + 'з ''лапкою'''", "текст і з 'лапкою'"},
    Case{"[LINE#] + 1", "4"},
    Case{"MISSING + 'x'", "x"},
    Case{"MISSING * 3", "0"},
    Case{"IF(N > 10, 'більше', 'менше')", "більше"},
    Case{"if(N <= 10, 'більше', 'менше')", "менше"},
    Case{"IF(T = 'текст' AND NOT (N <> 12.5), 1, 0)", "1"},
    Case{"IF(1 = 2 OR D > D - 1, 'так', 'ні')", "так"},
    Case{"D - (D - 7)", "7"},
    Case{"FORMATFLOAT('# ### ##0.00', 1234567.891)", "1 234 567,89"},
    Case{"FORMATFLOAT('# ##0.00', 1234567.891)", "1234 567,89"},
    Case{"FORMATFLOAT('0.00', N)", "12,50"},
    Case{"FORMATDATETIME('dd.mm.yyyy hh:nn', D)", "09.03.2026 14:05"},
    Case{"TWICE(N) + 1", "26"},
    Case{"SUM([N]) + COUNT()", "198"}));

TEST(ReportExpressionErrors, SayWhatIsWrong)
{
    TableScope scope;
    const char* const unparsable[] = {"1 +", "(1 + 2", "'open", "IF(1, 2", "1 2", "[N", "%"};
    for (const char* text : unparsable)
        EXPECT_THROW(Expression::parse(QString::fromUtf8(text)), ReportError) << text;
    // The macro covers both parse() and evaluate(), so it does not tell which of them threw.
    const char* const failing[] = {"N / 0", "NOSUCH(1)", "IF(1, 2)"};
    for (const char* text : failing)
        EXPECT_THROW(Expression::parse(QString::fromUtf8(text)).evaluate(scope), ReportError) << text;
}

TEST(ReportTemplate, SplitsLiteralAndExpressionParts)
{
    TableScope scope;
    // The quoted '[так]' holds brackets of its own, so the part must not end at the first closing
    // bracket.
    const auto parts = parseTemplate(QStringLiteral("№ [LINE#]: [IF(N > 1, '[так]', 'ні')] [SUM([N])]"));
    QString joined;
    // An empty expression marks a literal part.
    for (const TextPart& part : parts)
        joined += part.expression.isEmpty() ? part.literal : part.expression.evaluate(scope).toText();
    EXPECT_EQ(joined, QStringLiteral("№ 3: [так] 99"));
    EXPECT_THROW(parseTemplate(QStringLiteral("без кінця [N")), ReportError);
}
