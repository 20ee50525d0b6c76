/*
 * Turns the text of a query into a tree of field tests, or into the first error met from left to
 * right. The lexer cuts the text into lexemes on demand, and a recursive descent parser looks one
 * lexeme ahead, with one method for each level of precedence. Nodes go into a flat vector and
 * refer to each other by index, children before parents. Names are resolved against the catalogue
 * while parsing, so a finished test holds fields rather than spellings. A failure at any depth
 * stores one error and passes an empty result up to Parse.
 */
#include "query/query_parser.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "query/field_names.h"

namespace tessary::query {

namespace {

using Node = RecordQuery::Node;

// How many nearest names an unknown name's message offers.
constexpr std::size_t kNearestOffered = 3;

enum class Token : std::uint8_t {
    End,
    Name,
    Number,
    Compare,
    Ampersand,
    Not,
    And,
    Or,
    Open,
    Close
};

// text is a view into the query, so a lexeme is valid only as long as the query's characters are.
// column counts bytes from 0.
struct Lexeme {
    Token token = Token::End;
    std::int32_t column = 0;
    std::string_view text;
    Comparison comparison = Comparison::Equal;  // of a Compare
};

struct Operator {
    std::string_view spelling;
    Token token;
    Comparison comparison = Comparison::Equal;  // of a Compare
};

// Two-character operators before their one-character beginnings.
constexpr std::array<Operator, 11> kOperators = {{
    {"==", Token::Compare, Comparison::Equal},
    {"!=", Token::Compare, Comparison::NotEqual},
    {"<=", Token::Compare, Comparison::LessOrEqual},
    {">=", Token::Compare, Comparison::GreaterOrEqual},
    {"<", Token::Compare, Comparison::Less},
    {">", Token::Compare, Comparison::Greater},
    {"&&", Token::And},
    {"||", Token::Or},
    {"&", Token::Ampersand},
    {"!", Token::Not},
    {"(", Token::Open},
}};

// The words of a query, read one at a time, so that an error reports the first place that is
// wrong.
class Lexer {
  public:
    explicit Lexer(std::string_view text) : text_(text) {}

    // The next lexeme, or the error of a character that starts none.
    std::variant<Lexeme, QueryError> Next() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])) != 0) {
            ++at_;
        }
        const std::size_t start = at_;
        if (at_ == text_.size()) {
            return Made(Token::End, start);
        }
        const char c = text_[at_];
        // The zero character stands for "nothing follows"; it is no digit, so a '-' at the very
        // end starts no number.
        const char next = at_ + 1 < text_.size() ? text_[at_ + 1] : '\0';
        if (IsNameStart(c)) {
            // Dots are taken into the name so that "extra.NAME" arrives as one lexeme;
            // FindNamedField splits it.
            while (at_ < text_.size() &&
                   (IsNameStart(text_[at_]) || IsDigit(text_[at_]) || text_[at_] == '.')) {
                ++at_;
            }
            return Made(Token::Name, start);
        }
        // A '-' belongs to the number only when a digit follows directly: "a<-5" reads as a, < and
        // -5, while "- 5" is an error at the '-'.
        if (IsDigit(c) || (c == '-' && IsDigit(next))) {
            ++at_;
            // Letters are swallowed too, for the hexadecimal digits and the x. A malformed number
            // such as "12abc" thus stays one lexeme, which NumberOf rejects and the message can
            // quote whole.
            while (at_ < text_.size() && (IsNameStart(text_[at_]) || IsDigit(text_[at_]))) {
                ++at_;
            }
            return Made(Token::Number, start);
        }
        for (const Operator& spelled : kOperators) {
            if (text_.substr(at_).starts_with(spelled.spelling)) {
                at_ += spelled.spelling.size();
                Lexeme lexeme = Made(spelled.token, start);
                lexeme.comparison = spelled.comparison;
                return lexeme;
            }
        }
        if (c == ')') {
            ++at_;
            return Made(Token::Close, start);
        }
        const auto column = static_cast<std::int32_t>(start);
        // Only a lone '=' gets here, since "==" has matched in the table above; the same holds for
        // '|' and "||".
        if (c == '=') {
            return QueryError{column, "unexpected '=': equality is '=='"};
        }
        if (c == '|') {
            return QueryError{column, "unexpected '|': either is '||'"};
        }
        return QueryError{column, "unexpected character '" + std::string(1, c) + "'"};
    }

  private:
    static bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
    static bool IsNameStart(char c) {
        return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
    }

    // at_ must already stand past the lexeme, as the text runs from start up to it. For End both
    // are equal and the text is empty.
    Lexeme Made(Token token, std::size_t start) const {
        return {.token = token,
                .column = static_cast<std::int32_t>(start),
                .text = text_.substr(start, at_ - start)};
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// What a message calls the lexeme found where another belonged.
std::string Found(const Lexeme& lexeme) {
    return lexeme.token == Token::End ? "found the end"
                                      : "found '" + std::string(lexeme.text) + "'";
}

std::optional<std::int64_t> NumberOf(std::string_view text) {
    const bool negative = text.starts_with('-');
    std::string_view digits = negative ? text.substr(1) : text;
    int base = 10;
    // std::from_chars takes no 0x prefix, so it is removed here. A bare "0x" is too short for
    // that, is read as decimal and fails because reading stops at the x.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
        base = 16;
    }
    std::uint64_t magnitude = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, magnitude, base);
    // The whole text must be consumed and fit a signed 64-bit integer. The negative side reaches
    // one further: -9223372036854775808 is accepted, 9223372036854775808 is not.
    if (digits.empty() || error != std::errc() || stop != end ||
        magnitude > (negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1)) {
        return std::nullopt;
    }
    // Negating while still unsigned wraps without overflow, so the magnitude 2^63 also converts to
    // the smallest int64.
    return negative ? static_cast<std::int64_t>(0 - magnitude)
                    : static_cast<std::int64_t>(magnitude);
}

// "sector, wall or sprite"
std::string KindList(std::span<const ObjectKind> kinds) {
    std::string list;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (i > 0) {
            list += i + 1 == kinds.size() ? " or " : ", ";
        }
        list += KindName(kinds[i]);
    }
    return list;
}

// Each grammar method starts with current_ on its first lexeme and leaves it on the one after its
// last. An empty result means error_ is set, so callers return at once without adding a message.
// Parse moves nodes_ out, so a Parser serves a single query.
class Parser {
  public:
    Parser(std::string_view text, std::span<const ObjectKind> kinds)
        : lexer_(text), kinds_(kinds) {}

    ParsedQuery Parse() {
        if (!Advance()) {
            return *error_;
        }
        const std::optional<std::int32_t> root = Either();
        if (!root.has_value()) {
            return *error_;
        }
        // A complete query must use up the text: "a == 1 b == 2" stops here with an error at
        // column 7.
        if (current_.token != Token::End) {
            return QueryError{current_.column, "expected && or ||, " + Found(current_)};
        }
        // The root's index is not passed on. Every operator is added after its operands, so the
        // root is the last node.
        return RecordQuery(std::move(nodes_));
    }

  private:
    // Reads the next lexeme into current_; false on an error.
    bool Advance() {
        auto next = lexer_.Next();
        if (auto* error = std::get_if<QueryError>(&next)) {
            error_ = std::move(*error);
            return false;
        }
        current_ = std::get<Lexeme>(next);
        return true;
    }

    std::optional<std::int32_t> Fail(std::int32_t column, std::string message) {
        error_ = QueryError{column, std::move(message)};
        return std::nullopt;
    }

    // The index remains valid when the vector grows, which a pointer to the node would not.
    std::int32_t Add(const Node& node) {
        nodes_.push_back(node);
        return static_cast<std::int32_t>(nodes_.size()) - 1;
    }

    // A chain of operands joined by the operator token, each read by operand.
    template <class Operand>
    std::optional<std::int32_t> Chain(Token token, Node::Type type, Operand operand) {
        // The loop makes chains group to the left: a || b || c becomes Or(Or(a, b), c). Since the
        // operands of || are whole && chains, "a == 1 || b == 2 && c == 3" gives tests 0, 1 and 2,
        // And(1, 2) as node 3 and Or(0, 3) as node 4.
        std::optional<std::int32_t> left = (this->*operand)();
        while (left.has_value() && current_.token == token) {
            if (!Advance()) {
                return std::nullopt;
            }
            const std::optional<std::int32_t> right = (this->*operand)();
            if (!right.has_value()) {
                return std::nullopt;
            }
            left = Add({.type = type, .left = *left, .right = *right, .test = {}});
        }
        return left;
    }

    std::optional<std::int32_t> Either() { return Chain(Token::Or, Node::Type::Or, &Parser::Both); }
    std::optional<std::int32_t> Both() { return Chain(Token::And, Node::Type::And, &Parser::Term); }

    std::optional<std::int32_t> Term() {
        // A copy, because Advance overwrites current_ and the message for a missing ')' needs the
        // column of the '('.
        const Lexeme start = current_;
        switch (start.token) {
            case Token::Not: {
                if (!Advance()) {
                    return std::nullopt;
                }
                // '!' takes just the next term, which includes a whole comparison: "!a == 1 && b
                // == 2" negates the first test alone.
                const std::optional<std::int32_t> operand = Term();
                if (!operand.has_value()) {
                    return std::nullopt;
                }
                return Add({.type = Node::Type::Not, .left = *operand, .right = -1, .test = {}});
            }
            case Token::Open: {
                if (!Advance()) {
                    return std::nullopt;
                }
                // Starting again at the lowest precedence lets || stand inside parentheses. They
                // add no node; their content's index is returned as it is.
                const std::optional<std::int32_t> inside = Either();
                if (!inside.has_value()) {
                    return std::nullopt;
                }
                if (current_.token != Token::Close) {
                    return Fail(current_.column, "expected ')' to close the '(' at column " +
                                                     std::to_string(start.column) + ", " +
                                                     Found(current_));
                }
                if (!Advance()) {
                    return std::nullopt;
                }
                return inside;
            }
            case Token::Name:
                return Test();
            default:
                // An empty query ends here as well, reported as "found the end".
                return Fail(start.column, "expected a field name, '!' or '(', " + Found(start));
        }
    }

    std::optional<std::int32_t> Test() {
        const Lexeme name = current_;
        FieldTest test;
        bool known = false;
        // The same name is looked up for each kind, as it may be a different field, or none, in
        // each. One kind that has it is enough for the test to stand.
        for (const ObjectKind kind : kinds_) {
            KindField& field = test.fields.at(KindIndex(kind));
            field = FindNamedField(kind, name.text);
            known = known || field.info != nullptr;
        }
        // Checked before the next lexeme is read, so an unknown name is reported ahead of any
        // mistake after it.
        if (!known) {
            std::string nearest;
            for (const std::string_view each :
                 NearestFieldNames(name.text, kinds_, kNearestOffered)) {
                nearest += (nearest.empty() ? "" : ", ") + std::string(each);
            }
            return Fail(name.column, "unknown field '" + std::string(name.text) + "' for " +
                                         KindList(kinds_) + " records; nearest: " + nearest);
        }
        if (!Advance()) {
            return std::nullopt;
        }
        const Lexeme op = current_;
        if (op.token != Token::Compare && op.token != Token::Ampersand) {
            return Fail(op.column, "expected ==, !=, <, <=, >, >= or & after '" +
                                       std::string(name.text) + "', " + Found(op));
        }
        // The lexeme of '&' carries only the default comparison, Equal, so AnyBit has to be chosen
        // by its token.
        test.comparison = op.token == Token::Ampersand ? Comparison::AnyBit : op.comparison;
        if (!Advance()) {
            return std::nullopt;
        }
        const Lexeme number = current_;
        if (number.token != Token::Number) {
            return Fail(number.column,
                        "expected a number after '" + std::string(op.text) + "', " + Found(number));
        }
        const std::optional<std::int64_t> value = NumberOf(number.text);
        if (!value.has_value()) {
            return Fail(number.column,
                        "'" + std::string(number.text) + "' is no number a field can hold");
        }
        test.operand = *value;
        if (!Advance()) {
            return std::nullopt;
        }
        return Add({.type = Node::Type::Test, .left = -1, .right = -1, .test = test});
    }

    Lexer lexer_;
    std::span<const ObjectKind> kinds_;
    Lexeme current_;
    std::optional<QueryError> error_;
    std::vector<Node> nodes_;
};

}  // namespace

ParsedQuery ParseQuery(std::string_view text, std::span<const ObjectKind> kinds) {
    return Parser(text, kinds).Parse();
}

}  // namespace tessary::query
