// Arbitrary bytes as an INI file that a person or another program wrote, and
// one change to it. What a reader sees must survive writing the file back and
// reading it again; a change either is refused, leaving the file as it was, or
// reads back as made and leaves every other value alone.
#include "platform/ini/IniDocument.h"
#include "platform/ini/IniNames.h"

#include <QStringDecoder>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

namespace {

using pultora::ini::IniDocument;

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

bool sameEntries(const QList<IniDocument::Entry>& a, const QList<IniDocument::Entry>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].key != b[i].key || a[i].rawValue != b[i].rawValue)
            return false;
    }
    return true;
}

// Everything a reader can ask of the two documents gives the same answer.
void checkSameReading(const IniDocument& a, const IniDocument& b)
{
    const QList<QByteArray> names = a.sectionNames();
    check(names == b.sectionNames());
    for (const QByteArray& s : names) {
        check(b.hasSection(s));
        check(a.keys(s) == b.keys(s));
        check(sameEntries(a.entries(s), b.entries(s)));
        check(a.sectionLines(s) == b.sectionLines(s));
        for (const QByteArray& k : a.keys(s)) {
            check(a.rawValue(s, k) == b.rawValue(s, k));
            check(a.value(s, k) == b.value(s, k));
        }
    }
}

// The values of every key but (section, key) are those of the original. Which
// names are (section, key) is the document's own rule (Windows-1252 or UTF-8).
void checkOthersKept(const IniDocument& before, const IniDocument& after, const QByteArray& section,
                     const QByteArray& key, bool wholeSection)
{
    using pultora::ini::trimBlanks;
    for (const QByteArray& s : before.sectionNames()) {
        const bool touched = before.sameName(trimBlanks(s), trimBlanks(section));
        if (touched && wholeSection)
            continue;
        for (const QByteArray& k : before.keys(s)) {
            if (touched && before.sameName(k, trimBlanks(key)))
                continue;
            check(after.value(s, k) == before.value(s, k));
        }
    }
}

QString decodeUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// A name of a UTF-8 document taken apart by Qt's decoder: its text, and the
// bytes that belong to no well-formed sequence, in order.
struct Utf8Name {
    QString text;
    QByteArray stray;
};

Utf8Name takeApart(const QByteArray& name)
{
    Utf8Name out;
    qsizetype i = 0;
    while (i < name.size()) {
        qsizetype len = 1;
        for (; len <= 4 && i + len <= name.size(); ++len) {
            const QByteArray slice = name.mid(i, len);
            const QString one = decodeUtf8(slice);
            if (one.toUcs4().size() == 1 && one.toUtf8() == slice)
                break;
        }
        if (len <= 4 && i + len <= name.size()) {
            out.text += decodeUtf8(name.mid(i, len));
            i += len;
        } else {
            out.stray += name[i];
            ++i;
        }
    }
    return out;
}

// In a UTF-8 document two names are one only when they hold the same stray
// bytes; two names of valid UTF-8 are one exactly when their texts are the
// same without regard to case.
void checkUtf8Names(const IniDocument& doc, const QByteArray& a, const QByteArray& b)
{
    if (!doc.isUtf8())
        return;
    const Utf8Name x = takeApart(a);
    const Utf8Name y = takeApart(b);
    const bool same = doc.sameName(a, b);
    if (same)
        check(x.stray == y.stray);
    if (x.stray.isEmpty() && y.stray.isEmpty())
        check(same == (x.text.toUpper() == y.text.toUpper()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int op = in.ConsumeIntegralInRange(0, 3);
    const std::string s = in.ConsumeRandomLengthString(24);
    const std::string k = in.ConsumeRandomLengthString(24);
    const std::string v = in.ConsumeRandomLengthString(48);
    const std::string rest = in.ConsumeRemainingBytesAsString();
    const QByteArray section(s.data(), qsizetype(s.size()));
    const QByteArray key(k.data(), qsizetype(k.size()));
    const QByteArray value(v.data(), qsizetype(v.size()));
    const QByteArray file(rest.data(), qsizetype(rest.size()));

    // Read, written back, read again.
    const IniDocument doc = IniDocument::parse(file);
    const QByteArray written = doc.serialize();
    const IniDocument again = IniDocument::parse(written);
    checkSameReading(doc, again);
    check(again.serialize() == written);

    for (const QByteArray& s : doc.sectionNames()) {
        checkUtf8Names(doc, pultora::ini::trimBlanks(s), pultora::ini::trimBlanks(section));
        for (const QByteArray& k : doc.keys(s))
            checkUtf8Names(doc, k, pultora::ini::trimBlanks(key));
    }

    IniDocument changed = doc;
    switch (op) {
    case 0: {
        const bool valid = IniDocument::validSection(section) && IniDocument::validKey(key)
                           && IniDocument::validValue(value);
        check(changed.setValue(section, key, value) == valid);
        const IniDocument reread = IniDocument::parse(changed.serialize());
        if (!valid) {
            check(reread.serialize() == written);
            break;
        }
        check(reread.value(section, key) == pultora::ini::cookValue(value));
        checkOthersKept(doc, reread, section, key, false);
        break;
    }
    case 1: {
        changed.removeKey(section, key);
        const IniDocument reread = IniDocument::parse(changed.serialize());
        check(!reread.value(section, key).has_value());
        checkOthersKept(doc, reread, section, key, false);
        break;
    }
    case 2: {
        changed.removeSection(section);
        const IniDocument reread = IniDocument::parse(changed.serialize());
        check(!reread.hasSection(section));
        checkOthersKept(doc, reread, section, key, true);
        break;
    }
    default: {
        // The value bytes, cut at ";", as the new lines of the section.
        const QList<QByteArray> lines = value.split(';');
        bool valid = IniDocument::validSection(section);
        for (const QByteArray& l : lines)
            valid = valid && IniDocument::validLine(l);
        check(changed.replaceSection(section, lines) == valid);
        const IniDocument reread = IniDocument::parse(changed.serialize());
        if (!valid) {
            check(reread.serialize() == written);
            break;
        }
        QList<QByteArray> expected;
        for (const QByteArray& l : lines) {
            const QByteArray t = pultora::ini::trimBlanks(l);
            if (!t.isEmpty() && !t.startsWith(';'))
                expected.append(t);
        }
        check(reread.sectionLines(section) == expected);
        checkOthersKept(doc, reread, section, key, true);
        break;
    }
    }
    return 0;
}
