#include "platform/ini/IniNames.h"

#include <QString>

namespace pultora::ini {

unsigned char foldCase(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 'a' + 'A');
    // Latin-1 lower-case letters, except the division sign (F7); FF (y with
    // diaeresis) has its upper case at 9F in Windows-1252.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 0x20);
    switch (c) {
    case 0x9A: return 0x8A; // s caron
    case 0x9C: return 0x8C; // oe
    case 0x9E: return 0x8E; // z caron
    case 0xFF: return 0x9F; // y diaeresis
    default: return c;
    }
}

bool namesEqual(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldCase(static_cast<unsigned char>(a[i])) != foldCase(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

QByteArray foldName(const QByteArray& name)
{
    // Most names (numbers, upper-case words) fold to themselves: they are
    // shared rather than copied.
    qsizetype first = 0;
    while (first < name.size()
           && foldCase(static_cast<unsigned char>(name[first])) == static_cast<unsigned char>(name[first]))
        ++first;
    if (first == name.size())
        return name;
    QByteArray out = name;
    char* d = out.data();
    for (qsizetype i = first; i < out.size(); ++i)
        d[i] = static_cast<char>(foldCase(static_cast<unsigned char>(d[i])));
    return out;
}

namespace {

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at p (no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0 when the byte at p starts none.
qsizetype utf8SequenceAt(const unsigned char* p, qsizetype left)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    qsizetype n = 0;
    unsigned char lo = 0x80, hi = 0xBF; // the bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            lo = 0xA0;
        else if (c == 0xED)
            hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    if (left < n || p[1] < lo || p[1] > hi)
        return 0;
    for (qsizetype i = 2; i < n; ++i) {
        if (!isContinuation(p[i]))
            return 0;
    }
    return n;
}

// Marks a stray byte in the folded form. It occurs in no valid UTF-8, and the
// folded runs of text between stray bytes are valid UTF-8, so the folded form
// tells each stray byte from text and from any other stray byte.
constexpr char kStray = '\xFF';

} // namespace

QByteArray foldNameUtf8(const QByteArray& name)
{
    bool ascii = true;
    for (char c : name)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // ASCII folds the same in both forms.
    if (ascii)
        return foldName(name);
    const auto* bytes = reinterpret_cast<const unsigned char*>(name.constData());
    const qsizetype size = name.size();
    QByteArray out;
    out.reserve(size + 8);
    qsizetype i = 0;
    while (i < size) {
        // Decoded here, not by QString::fromUtf8, which drops a byte order
        // mark at the start of a run: "\uFEFFa" is not the name "a".
        QString run;
        while (i < size) {
            const qsizetype n = utf8SequenceAt(bytes + i, size - i);
            if (n == 0)
                break;
            char32_t cp = n == 1 ? bytes[i] : bytes[i] & (0x7F >> n);
            for (qsizetype j = 1; j < n; ++j)
                cp = (cp << 6) | (bytes[i + j] & 0x3F);
            run += QChar::fromUcs4(cp);
            i += n;
        }
        if (!run.isEmpty()) {
            out += run.toUpper().toUtf8();
        } else {
            out += kStray;
            out += name[i++];
        }
    }
    return out;
}

bool namesEqualUtf8(QByteArrayView a, QByteArrayView b)
{
    return foldNameUtf8(a.toByteArray()) == foldNameUtf8(b.toByteArray());
}

static bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

QByteArray trimBlanks(const QByteArray& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QByteArray cookValue(const QByteArray& raw)
{
    QByteArray v = trimBlanks(raw);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

} // namespace pultora::ini
