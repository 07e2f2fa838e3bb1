#pragma once
// The phone book's pattern comparison: "*" any run of characters, "?" one
// character, "#" one digit, "[list]" and "[!list]" one character in or out of
// a list of characters and ranges; letters compare without regard to case.
// SQLite's LIKE and GLOB differ from it (other wildcards, case rules), so the
// database calls this one as a function of its own.
#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pultora {

class LikePattern {
public:
    // The pattern's tokens; nothing, with the reason in *error, when a "[" is
    // not closed or a range runs backwards.
    static std::optional<LikePattern> compile(std::u32string_view pattern, QByteArray* error = nullptr);

    bool matches(std::u32string_view text) const;

private:
    struct Range {
        char32_t low, high;
    };
    struct Token {
        enum Kind { Char, AnyChar, Digit, AnyRun, Set } kind = Char;
        char32_t ch = 0;           // Char: folded
        bool negated = false;      // Set
        std::vector<Range> ranges; // Set
    };
    bool matchesOne(const Token& t, char32_t c) const;

    std::vector<Token> m_tokens;
};

// True when the text holds a character the comparison treats as a wildcard.
bool HasWildcard(const QByteArray& text);

// The leading characters of a pattern that stand for themselves, up to the
// first wildcard or the first character beyond ASCII (whose case the
// database's NOCASE index would not fold), lower-cased.
QByteArray LiteralPrefix(const QString& pattern);

} // namespace pultora
