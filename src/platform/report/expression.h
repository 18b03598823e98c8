#pragma once

#include "platform/report/reportvalue.h"

#include <QString>
#include <memory>
#include <vector>

namespace report {

// A parsed expression of a layout. Names are the dataset's fields, the layout's variables and the
// report's own LINE#, PAGE#, DATE and TIME; a name may be written in brackets ([P_SUM], [LINE#]).
// Numbers, 'texts' ('' for a quote), + - * /, = <> < > <= >=, AND OR NOT, parentheses and calls:
// IF(c, a, b), SUM(x), COUNT(), FORMATFLOAT('pattern', x), FORMATDATETIME('pattern', d) and the
// functions the program registers. + joins texts when either side is a text.
struct ExpressionNode {
    enum class Kind { Literal, Name, Call, Unary, Binary };
    Kind kind = Kind::Literal;
    Value literal;
    QString name; // a name, a function's name in upper case, or an operator
    std::vector<std::shared_ptr<const ExpressionNode>> arguments;
};

// What an expression reads while it is evaluated.
class ExpressionScope {
public:
    virtual ~ExpressionScope() = default;
    virtual Value name(const QString& name) = 0;
    // A call that is neither IF nor an aggregate; the arguments are evaluated.
    virtual Value call(const QString& function, const std::vector<Value>& arguments) = 0;
    // The current value of the SUM or COUNT at that node.
    virtual Value aggregate(const ExpressionNode& node) = 0;
};

class Expression {
public:
    Expression() = default;
    // Throws ReportError saying what and where when the text is no expression.
    static Expression parse(const QString& text);

    const QString& text() const { return m_text; }
    bool isEmpty() const { return !m_root; }
    // Nothing for an empty expression; throws ReportError for a fault such as a division by zero.
    Value evaluate(ExpressionScope& scope) const;
    // The SUM and COUNT calls in it, outermost first.
    std::vector<const ExpressionNode*> aggregates() const;

    static Value evaluate(const ExpressionNode& node, ExpressionScope& scope);
    static bool isAggregate(const ExpressionNode& node);

private:
    QString m_text;
    std::shared_ptr<const ExpressionNode> m_root;
};

// A text of an object: literal parts and [expression] parts, in order.
struct TextPart {
    QString literal;
    Expression expression; // empty for a literal part
};
std::vector<TextPart> parseTemplate(const QString& text);

} // namespace report
