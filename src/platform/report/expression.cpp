/*
 * Turns report expressions and texts with bracketed expressions into trees, and evaluates the
 * trees. The parser has one method per level of precedence, from OR down to single operands, each
 * calling the next tighter one; a blank text gives no tree and evaluates to a default Value.
 * Evaluation walks the tree on each call and asks the ExpressionScope for names, aggregates and
 * functions not handled here. Malformed text ends in a ReportError while parsing; a division by
 * zero or a wrong number of arguments to a built-in function shows up only when evaluated.
 */
#include "platform/report/expression.h"

#include "platform/report/reporterror.h"
#include "platform/text/formatdatetime.h"
#include "platform/text/formatfloat.h"

namespace report {

namespace {

using NodePtr = std::shared_ptr<const ExpressionNode>;
using Kind = ExpressionNode::Kind;

// The dot and "#" belong to names, so "a.b#" is one name. takeWord() uses the same test to find
// where a word ends.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QLatin1Char('.');
}

class Parser {
public:
    explicit Parser(const QString& text) : m_text(text) {}

    // The whole text has to be used up: "1 2" parses the 1 and then fails on the "2" that is left.
    NodePtr parseAll()
    {
        skipSpaces();
        if (atEnd())
            return nullptr;
        NodePtr root = parseOr();
        skipSpaces();
        if (!atEnd())
            fail(QStringLiteral("зайве «%1»").arg(m_text.mid(m_pos)));
        return root;
    }

private:
    [[noreturn]] void fail(const QString& why) const
    {
        throw ReportError(QStringLiteral("Вираз «%1»: %2 (позиція %3).").arg(m_text, why).arg(m_pos + 1));
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    // Gives a null character at the end of the text, which equals no symbol or quote, so callers
    // may compare without checking atEnd() first.
    QChar peek() const { return atEnd() ? QChar() : m_text.at(m_pos); }
    void skipSpaces()
    {
        while (!atEnd() && peek().isSpace())
            ++m_pos;
    }

    // Matches a bare prefix, so a caller that accepts both "<" and "<=" has to try the longer one
    // first. Spaces are skipped even when nothing is taken.
    bool takeSymbol(const char* symbol)
    {
        skipSpaces();
        const QLatin1String s(symbol);
        if (m_text.mid(m_pos, s.size()) != s)
            return false;
        m_pos += s.size();
        return true;
    }

    bool takeWord(const char* word)
    {
        skipSpaces();
        const QLatin1String w(word);
        if (m_text.mid(m_pos, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        // A keyword must not be the start of a longer name: in "order" the "or" is followed by
        // "d", so it is not taken.
        if (m_pos + w.size() < m_text.size() && isNameChar(m_text.at(m_pos + w.size())))
            return false;
        m_pos += w.size();
        return true;
    }

    static NodePtr binary(const QString& op, NodePtr left, NodePtr right)
    {
        auto node = std::make_shared<ExpressionNode>();
        node->kind = Kind::Binary;
        node->name = op;
        node->arguments = {std::move(left), std::move(right)};
        return node;
    }

    // AND is parsed one level down and so binds tighter: "a or b and c" becomes a OR (b AND c).
    NodePtr parseOr()
    {
        NodePtr left = parseAnd();
        while (takeWord("or"))
            left = binary(QStringLiteral("OR"), left, parseAnd());
        return left;
    }

    NodePtr parseAnd()
    {
        NodePtr left = parseNot();
        while (takeWord("and"))
            left = binary(QStringLiteral("AND"), left, parseNot());
        return left;
    }

    // NOT stands above comparison, so "not a = b" means NOT (a = b). The recursion lets it repeat,
    // as in "not not a".
    NodePtr parseNot()
    {
        if (takeWord("not")) {
            auto node = std::make_shared<ExpressionNode>();
            node->kind = Kind::Unary;
            node->name = QStringLiteral("NOT");
            node->arguments = {parseNot()};
            return node;
        }
        return parseComparison();
    }

    NodePtr parseComparison()
    {
        NodePtr left = parseSum();
        // The two-character operators come first; otherwise "a <= b" would take "<" and fail at
        // "=". Comparisons do not chain: in "a < b < c" the second "<" stays unread and the text
        // is rejected.
        for (const char* op : {"<=", ">=", "<>", "=", "<", ">"})
            if (takeSymbol(op))
                return binary(QString::fromLatin1(op), left, parseSum());
        return left;
    }

    // Operators of one precedence, left to right: a - b - c is (a - b) - c.
    template <typename Operand>
    NodePtr parseLeftToRight(std::initializer_list<const char*> operators, Operand operand)
    {
        NodePtr left = (this->*operand)();
        for (;;) {
            const char* taken = nullptr;
            // The test of taken comes first because takeSymbol() moves the position. Without it,
            // "a + -b" would use up both signs in one round and lose the minus of b.
            for (const char* op : operators)
                if (!taken && takeSymbol(op))
                    taken = op;
            if (!taken)
                return left;
            left = binary(QString::fromLatin1(taken), left, (this->*operand)());
        }
    }

    NodePtr parseSum() { return parseLeftToRight({"+", "-"}, &Parser::parseProduct); }
    NodePtr parseProduct() { return parseLeftToRight({"*", "/"}, &Parser::parseUnary); }

    // The sign belongs to the operand, before any multiplication: "-2 * 3" is (-2) * 3, and "2 -
    // -3" is accepted.
    NodePtr parseUnary()
    {
        if (takeSymbol("-")) {
            auto node = std::make_shared<ExpressionNode>();
            node->kind = Kind::Unary;
            node->name = QStringLiteral("-");
            node->arguments = {parseUnary()};
            return node;
        }
        return parsePrimary();
    }

    NodePtr literal(Value value)
    {
        auto node = std::make_shared<ExpressionNode>();
        node->kind = Kind::Literal;
        node->literal = std::move(value);
        return node;
    }

    NodePtr parsePrimary()
    {
        skipSpaces();
        if (atEnd())
            fail(QStringLiteral("вираз обривається"));
        const QChar c = peek();
        if (c == QLatin1Char('(')) {
            ++m_pos;
            NodePtr inner = parseOr();
            if (!takeSymbol(")"))
                fail(QStringLiteral("немає «)»"));
            return inner;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            return literal(parseString(c));
        // Digits are tested before names, so a name without brackets cannot begin with a digit:
        // "2a" is read as the number 2 and then fails at "a".
        if (c.isDigit())
            return literal(parseNumber());
        // Brackets allow names with spaces or other signs in them. The name runs to the first "]",
        // so it cannot contain one itself.
        if (c == QLatin1Char('[')) {
            const int close = m_text.indexOf(QLatin1Char(']'), m_pos);
            if (close < 0)
                fail(QStringLiteral("немає «]»"));
            auto node = std::make_shared<ExpressionNode>();
            node->kind = Kind::Name;
            node->name = m_text.mid(m_pos + 1, close - m_pos - 1).trimmed();
            m_pos = close + 1;
            return node;
        }
        if (!isNameChar(c))
            fail(QStringLiteral("неочікуване «%1»").arg(c));
        const int start = m_pos;
        while (!atEnd() && isNameChar(peek()))
            ++m_pos;
        const QString name = m_text.mid(start, m_pos - start);
        // takeSymbol() skips spaces, so "Sum (x)" is a call just like "Sum(x)".
        if (takeSymbol("("))
            return parseCall(name);
        auto node = std::make_shared<ExpressionNode>();
        node->kind = Kind::Name;
        node->name = name;
        return node;
    }

    NodePtr parseCall(const QString& name)
    {
        auto node = std::make_shared<ExpressionNode>();
        node->kind = Kind::Call;
        // Upper case here is what lets the evaluator compare with "SUM" or "IF" directly, whatever
        // case the text uses.
        node->name = name.toUpper();
        if (!takeSymbol(")")) {
            do
                node->arguments.push_back(parseOr());
            while (takeSymbol(","));
            if (!takeSymbol(")"))
                fail(QStringLiteral("немає «)» після аргументів %1").arg(name));
        }
        return node;
    }

    QString parseString(QChar quote)
    {
        ++m_pos;
        QString result;
        for (;;) {
            if (atEnd())
                fail(QStringLiteral("текст не закрито"));
            const QChar c = m_text.at(m_pos++);
            if (c == quote) {
                // A doubled quote stands for one quote in the text: 'it''s' gives it's. The other
                // kind of quote needs no doubling.
                if (peek() != quote)
                    return result;
                ++m_pos;
            }
            result += c;
        }
    }

    double parseNumber()
    {
        const int start = m_pos;
        while (!atEnd() && (peek().isDigit() || peek() == QLatin1Char('.')))
            ++m_pos;
        bool ok = false;
        const double number = m_text.mid(start, m_pos - start).toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("«%1» не є числом").arg(m_text.mid(start, m_pos - start)));
        return number;
    }

    const QString& m_text;
    int m_pos = 0;
};

// Negative, zero or positive, as for a before, equal to or after b. One date makes both sides
// dates; failing that, one text makes both texts, so the texts "10" and "9" compare by character
// and "10" comes first.
int compare(const Value& a, const Value& b)
{
    if (a.isDate() || b.isDate()) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.isText() || b.isText())
        return a.toText().compare(b.toText());
    const double x = a.toNumber(), y = b.toNumber();
    return x < y ? -1 : (y < x ? 1 : 0);
}

Value binaryValue(const QString& op, const Value& a, const Value& b)
{
    if (op == QLatin1String("+")) {
        // Text wins over dates and numbers here: with one text operand the plus joins instead of
        // adding.
        if (a.isText() || b.isText())
            return a.toText() + b.toText();
        // Days are whole, with the fraction cut off: a date + 1.9 is the next day. The date has to
        // be on the left; number + date goes on to the plain sum.
        if (a.isDate())
            return a.toDateTime().addDays(qint64(b.toNumber()));
        return a.toNumber() + b.toNumber();
    }
    if (op == QLatin1String("-")) {
        // Positive when a is the later date. Midnights are counted, not hours: from 23:00 to 01:00
        // the next day is 1.
        if (a.isDate() && b.isDate())
            return double(b.toDateTime().daysTo(a.toDateTime()));
        if (a.isDate())
            return a.toDateTime().addDays(-qint64(b.toNumber()));
        return a.toNumber() - b.toNumber();
    }
    if (op == QLatin1String("*"))
        return a.toNumber() * b.toNumber();
    if (op == QLatin1String("/")) {
        if (b.toNumber() == 0)
            throw ReportError(QStringLiteral("Ділення на нуль."));
        return a.toNumber() / b.toNumber();
    }
    const int order = compare(a, b);
    if (op == QLatin1String("="))
        return order == 0;
    if (op == QLatin1String("<>"))
        return order != 0;
    if (op == QLatin1String("<"))
        return order < 0;
    if (op == QLatin1String(">"))
        return order > 0;
    if (op == QLatin1String("<="))
        return order <= 0;
    // Only ">=" is left here, since the parser makes no other operators; a new one needs its own
    // branch above.
    return order >= 0;
}

// Does not look inside an aggregate: SUM(a) + COUNT(b) gives two nodes, SUM(COUNT(a)) only the
// outer one.
void collectAggregates(const ExpressionNode& node, std::vector<const ExpressionNode*>& found)
{
    if (Expression::isAggregate(node)) {
        found.push_back(&node);
        return;
    }
    for (const NodePtr& argument : node.arguments)
        collectAggregates(*argument, found);
}

void requireArguments(const ExpressionNode& node, size_t count)
{
    if (node.arguments.size() != count)
        throw ReportError(QStringLiteral("%1 потребує аргументів: %2.").arg(node.name).arg(count));
}

} // namespace

Expression Expression::parse(const QString& text)
{
    Expression expression;
    expression.m_text = text;
    // The parser keeps a reference to the text, so it is given the stored copy, which outlives it.
    expression.m_root = Parser(expression.m_text).parseAll();
    return expression;
}

Value Expression::evaluate(ExpressionScope& scope) const
{
    return m_root ? evaluate(*m_root, scope) : Value();
}

// The pointers lead into this expression's tree and do not own the nodes, so the tree must outlive
// them. evaluate() passes the scope the same nodes, so a scope can match them by address.
std::vector<const ExpressionNode*> Expression::aggregates() const
{
    std::vector<const ExpressionNode*> found;
    if (m_root)
        collectAggregates(*m_root, found);
    return found;
}

bool Expression::isAggregate(const ExpressionNode& node)
{
    return node.kind == Kind::Call && (node.name == QLatin1String("SUM") || node.name == QLatin1String("COUNT"));
}

Value Expression::evaluate(const ExpressionNode& node, ExpressionScope& scope)
{
    switch (node.kind) {
    case Kind::Literal:
        return node.literal;
    case Kind::Name:
        return scope.name(node.name);
    case Kind::Unary: {
        const Value operand = evaluate(*node.arguments[0], scope);
        if (node.name == QLatin1String("NOT"))
            return !operand.toBool();
        return -operand.toNumber();
    }
    case Kind::Binary: {
        // AND and OR evaluate the right side only when the left has not settled the result, so "b
        // <> 0 and a / b > 1" does not divide when b is 0.
        if (node.name == QLatin1String("AND"))
            return evaluate(*node.arguments[0], scope).toBool() && evaluate(*node.arguments[1], scope).toBool();
        if (node.name == QLatin1String("OR"))
            return evaluate(*node.arguments[0], scope).toBool() || evaluate(*node.arguments[1], scope).toBool();
        return binaryValue(node.name, evaluate(*node.arguments[0], scope), evaluate(*node.arguments[1], scope));
    }
    case Kind::Call:
        break;
    }
    // The scope gets the node itself with its arguments unevaluated, unlike an ordinary function,
    // which gets finished values.
    if (isAggregate(node))
        return scope.aggregate(node);
    // Handled before the arguments are evaluated, so only the chosen branch runs: IF(b = 0, 0, a /
    // b) gives 0 for a zero b instead of an error.
    if (node.name == QLatin1String("IF")) {
        requireArguments(node, 3);
        return evaluate(*node.arguments[evaluate(*node.arguments[0], scope).toBool() ? 1 : 2], scope);
    }
    std::vector<Value> arguments;
    for (const NodePtr& argument : node.arguments)
        arguments.push_back(evaluate(*argument, scope));
    if (node.name == QLatin1String("FORMATFLOAT")) {
        requireArguments(node, 2);
        return text::formatFloat(arguments[0].toText(), arguments[1].toNumber());
    }
    if (node.name == QLatin1String("FORMATDATETIME")) {
        requireArguments(node, 2);
        return text::formatDateTime(arguments[0].toText(), arguments[1].toDateTime());
    }
    // Other functions belong to the scope, which receives the name in upper case.
    return scope.call(node.name, arguments);
}

// Splits a text into literal and expression parts in their order: "Total [SUM([x])] pcs" gives
// "Total ", the expression SUM([x]) and " pcs". A "]" outside an expression is ordinary text.
std::vector<TextPart> parseTemplate(const QString& text)
{
    std::vector<TextPart> parts;
    QString literal;
    int pos = 0;
    while (pos < text.size()) {
        const QChar c = text.at(pos);
        if (c != QLatin1Char('[')) {
            literal += c;
            ++pos;
            continue;
        }
        // The matching "]", with brackets and quoted texts inside the expression skipped.
        int depth = 0;
        int end = pos;
        QChar quote;
        for (; end < text.size(); ++end) {
            const QChar e = text.at(end);
            // Brackets inside quotes do not count, so [a + ']'] ends at the last bracket. A
            // doubled quote closes and reopens the quoted text at once, which leaves the state
            // right.
            if (!quote.isNull()) {
                if (e == quote)
                    quote = QChar();
            } else if (e == QLatin1Char('\'') || e == QLatin1Char('"'))
                quote = e;
            else if (e == QLatin1Char('['))
                ++depth;
            else if (e == QLatin1Char(']') && --depth == 0)
                break;
        }
        if (end >= text.size())
            throw ReportError(QStringLiteral("Текст «%1»: немає «]» до «[» у позиції %2.").arg(text).arg(pos + 1));
        // Empty literals are left out, so "[a][b]" gives two parts and not three.
        if (!literal.isEmpty())
            parts.push_back({literal, {}});
        literal.clear();
        parts.push_back({{}, Expression::parse(text.mid(pos + 1, end - pos - 1))});
        pos = end + 1;
    }
    if (!literal.isEmpty())
        parts.push_back({literal, {}});
    return parts;
}

} // namespace report
