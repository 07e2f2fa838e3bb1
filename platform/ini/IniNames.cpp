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

QByteArray foldNameUtf8(const QByteArray& name)
{
    for (char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return QString::fromUtf8(name).toUpper().toUtf8();
    }
    // ASCII folds the same in both forms.
    return foldName(name);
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
