/*
 * Compiles a wildcard pattern into a list of tokens and matches whole texts against it, one code
 * point at a time. Compiling is kept apart from matching so that one compiled pattern can serve
 * many texts, as the SQL function like_pattern does for the rows of a query. Two helpers look at
 * an uncompiled pattern: one tells whether it has wildcards, the other takes the plain ASCII start
 * of it.
 */
#include "console/phonebook/LikePattern.h"

#include <QChar>

namespace pultora {

namespace {

// Folding maps one character to one character, so a Char token still takes exactly one from the
// text. Pattern characters are folded in compile(), text characters in matchesOne().
char32_t fold(char32_t c) { return QChar::toCaseFolded(c); }

bool isWildcard(char c) { return c == '*' || c == '?' || c == '#' || c == '['; }

} // namespace

std::optional<LikePattern> LikePattern::compile(std::u32string_view p, QByteArray* error)
{
    LikePattern out;
    for (size_t i = 0; i < p.size(); ++i) {
        Token t;
        switch (p[i]) {
        case U'*':
            // Runs of "*" match the same as one, and one keeps the matcher linear.
            if (!out.m_tokens.empty() && out.m_tokens.back().kind == Token::AnyRun)
                continue;
            t.kind = Token::AnyRun;
            break;
        case U'?': t.kind = Token::AnyChar; break;
        case U'#': t.kind = Token::Digit; break;
        case U'[': {
            size_t j = i + 1;
            t.kind = Token::Set;
            if (j < p.size() && p[j] == U'!') {
                t.negated = true;
                ++j;
            }
            while (j < p.size() && p[j] != U']') {
                const char32_t low = p[j];
                // A "-" between two characters makes a range; first or last in the list it is itself.
                if (j + 2 < p.size() && p[j + 1] == U'-' && p[j + 2] != U']') {
                    const char32_t high = p[j + 2];
                    if (high < low) {
                        if (error)
                            *error = "Invalid pattern string";
                        return std::nullopt;
                    }
                    t.ranges.push_back({low, high});
                    j += 3;
                } else {
                    t.ranges.push_back({low, low});
                    ++j;
                }
            }
            if (j >= p.size()) {
                if (error)
                    *error = "Invalid pattern string";
                return std::nullopt;
            }
            // Leaves i on the closing bracket, which the loop's own ++i then steps over.
            i = j;
            // "[]" stands for the empty text: it matches nothing and takes no character.
            if (t.ranges.empty() && !t.negated)
                continue;
            break;
        }
        default:
            t.kind = Token::Char;
            t.ch = fold(p[i]);
            break;
        }
        out.m_tokens.push_back(std::move(t));
    }
    return out;
}

bool LikePattern::matchesOne(const Token& t, char32_t c) const
{
    switch (t.kind) {
    case Token::Char: return fold(c) == t.ch;
    case Token::AnyChar: return true;
    case Token::Digit: return c >= U'0' && c <= U'9';
    case Token::Set: {
        const char32_t f = fold(c);
        bool in = false;
        for (const Range& r : t.ranges) {
            // The range is tried as written and folded. For "[A-C]" and "b" only the folded test
            // holds, a to c; for "[Z-a]" the folded bounds run backwards, z to a, and only the
            // test as written can hold.
            if ((c >= r.low && c <= r.high) || (f >= fold(r.low) && f <= fold(r.high))) {
                in = true;
                break;
            }
        }
        return in != t.negated;
    }
    case Token::AnyRun: break;
    }
    return false;
}

bool LikePattern::matches(std::u32string_view s) const
{
    // Every token but "*" takes exactly one character, so the last "*" is the
    // only place to go back to.
    const size_t n = s.size(), m = m_tokens.size();
    // starP == m means no "*" has been met yet; starT is where the text after its run is currently
    // tried.
    size_t t = 0, p = 0, starP = m, starT = 0;
    while (t < n) {
        if (p < m && m_tokens[p].kind == Token::AnyRun) {
            starP = p++;
            starT = t;
        } else if (p < m && matchesOne(m_tokens[p], s[t])) {
            ++p;
            ++t;
        } else if (starP != m) {
            // Lets the last "*" take one more character and tries the rest again. For "*ab" on
            // "aab" the "b" fails at index 1, so the run takes the first "a" and "ab" matches from
            // there.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // The text is used up, so only a "*" can still match, with an empty run.
    while (p < m && m_tokens[p].kind == Token::AnyRun)
        ++p;
    return p == m;
}

bool HasWildcard(const QByteArray& text)
{
    for (char c : text)
        if (isWildcard(c))
            return true;
    return false;
}

QByteArray LiteralPrefix(const QString& pattern)
{
    QByteArray out;
    for (QChar q : pattern) {
        // The range test comes first so that the narrowing to char loses nothing. "AB*c" gives
        // "ab", and a pattern that starts with a wildcard gives an empty prefix.
        if (q.unicode() >= 0x80 || isWildcard(char(q.unicode())))
            break;
        const char c = char(q.unicode());
        out += (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
    }
    return out;
}

} // namespace pultora
