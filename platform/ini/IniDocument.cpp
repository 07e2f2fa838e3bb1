/*
 * Splits INI bytes into lines grouped under their section headers, edits those lines and joins
 * them again. A lookup folds the name, goes through m_sectionIndex to a section and through its
 * keyIndex to a line, then cuts the value out of the line's text; values are not stored
 * separately. Both indexes hold list positions, so code that moves or removes lines or sections
 * must keep them in step. m_utf8 decides how names are folded, so a change of encoding needs both
 * indexes rebuilt.
 */
#include "platform/ini/IniDocument.h"
#include "platform/codepage/Cp1252.h"
#include "platform/ini/IniNames.h"
#include <QSet>
#include <QString>

namespace pultora::ini {

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// Indexing and lookup must fold a name in the same encoding, or a name that is present would not
// be found.
QByteArray folded(const QByteArray& name, bool utf8) { return utf8 ? foldNameUtf8(name) : foldName(name); }

QByteArray utf8Of(const QByteArray& bytes1252) { return codepage::fromWindows1252(bytes1252).toUtf8(); }

bool holdsLineBreak(const QByteArray& s)
{
    return s.contains('\r') || s.contains('\n');
}

// The name of a section header line, or nothing when the line is no header.
std::optional<QByteArray> headerName(const QByteArray& line)
{
    const QByteArray t = trimBlanks(line);
    if (!t.startsWith('['))
        return std::nullopt;
    // The last "]" closes the name: "[a]b]" names "a]b", and text after that bracket is ignored.
    // "[]" is a header with an empty name, not a missing one.
    const qsizetype close = t.lastIndexOf(']');
    if (close < 0)
        return std::nullopt;
    return trimBlanks(t.mid(1, close - 1));
}

// The index names the first line or section of a name: a later one of the
// same name is never entered.
void indexFirst(QHash<QByteArray, qsizetype>& index, const QByteArray& name, qsizetype at)
{
    if (!index.contains(name))
        index.insert(name, at);
}

} // namespace

// Keeps the text as given and derives the key from it: " Port = 5" gets the key "Port" but keeps
// its blanks. A line such as "=5" is an entry with an empty key; a comment holding "=" is none.
IniDocument::Line IniDocument::makeLine(const QByteArray& text)
{
    Line line;
    line.text = text;
    const QByteArray t = trimBlanks(text);
    const qsizetype eq = text.indexOf('=');
    if (eq >= 0 && !t.startsWith(';')) {
        line.entry = true;
        line.key = trimBlanks(text.left(eq));
    }
    return line;
}

void IniDocument::Section::appendLine(Line line, bool utf8)
{
    // The size before the append is the position the new line will take, so indexing has to come
    // first.
    if (line.entry)
        indexFirst(keyIndex, folded(line.key, utf8), lines.size());
    lines.append(std::move(line));
}

// Needed after lines are removed or their keys re-encoded, since the old positions or folded keys
// no longer fit.
void IniDocument::Section::reindex(bool utf8)
{
    keyIndex.clear();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].entry)
            indexFirst(keyIndex, folded(lines[i].key, utf8), i);
    }
}

QByteArray IniDocument::fold(const QByteArray& name) const { return folded(name, m_utf8); }

bool IniDocument::sameName(QByteArrayView a, QByteArrayView b) const
{
    return m_utf8 ? namesEqualUtf8(a, b) : namesEqual(a, b);
}

void IniDocument::appendSection(Section section)
{
    // The name is folded and the position taken before the section is moved into the list.
    indexFirst(m_sectionIndex, fold(section.name), m_sections.size());
    m_sections.append(std::move(section));
}

void IniDocument::reindexSections()
{
    m_sectionIndex.clear();
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        indexFirst(m_sectionIndex, fold(m_sections[i].name), i);
}

void IniDocument::convertToUtf8()
{
    if (m_utf8)
        return;
    // Set before the rebuild below, because reindexSections folds names according to this flag.
    m_utf8 = true;
    const auto convert = [](Line& l) {
        l.text = utf8Of(l.text);
        // The stored key is converted beside the text, since setValue later writes the line anew
        // from it; left in Windows-1252 it would put foreign bytes into a UTF-8 file.
        l.key = utf8Of(l.key);
    };
    for (Line& l : m_preamble)
        convert(l);
    for (Section& s : m_sections) {
        s.name = utf8Of(s.name);
        s.header = utf8Of(s.header);
        for (Line& l : s.lines)
            convert(l);
        s.reindex(true);
    }
    reindexSections();
}

IniDocument IniDocument::parse(const QByteArray& bytes)
{
    IniDocument doc;
    Section* section = nullptr; // null: the preamble
    qsizetype pos = 0;
    if (bytes.startsWith(kUtf8Mark)) {
        doc.m_utf8 = true;
        pos = kUtf8Mark.size();
    }
    // "a=1\r\nb=2" gives "a=1" (pos 0, nl 4, end 3), then "b=2" from pos 5, where the missing line
    // feed makes the end of the bytes the end of the line. A closing line feed adds no empty line,
    // as pos then equals the size.
    while (pos < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', pos);
        const qsizetype next = nl < 0 ? bytes.size() : nl + 1;
        if (nl < 0)
            nl = bytes.size();
        qsizetype end = nl;
        if (end > pos && bytes[end - 1] == '\r')
            --end;
        const QByteArray text = bytes.mid(pos, end - pos);
        pos = next;
        if (const auto name = headerName(text)) {
            doc.appendSection(Section{*name, text, {}, {}});
            // Fetched anew after each header, because appending a section can move the list's
            // storage and leave the old pointer dangling.
            section = &doc.m_sections.last();
        } else if (section) {
            section->appendLine(makeLine(text), doc.m_utf8);
        } else {
            doc.m_preamble.append(makeLine(text));
        }
    }
    return doc;
}

// The last line gets a CRLF too, even when the parsed bytes ended without one.
QByteArray IniDocument::serialize() const
{
    QByteArray out = m_utf8 ? kUtf8Mark : QByteArray();
    for (const Line& l : m_preamble)
        out += l.text + "\r\n";
    for (const Section& s : m_sections) {
        out += s.header + "\r\n";
        for (const Line& l : s.lines)
            out += l.text + "\r\n";
    }
    return out;
}

const IniDocument::Section* IniDocument::findSection(const QByteArray& name) const
{
    const qsizetype at = m_sectionIndex.value(fold(trimBlanks(name)), -1);
    return at < 0 ? nullptr : &m_sections[at];
}

IniDocument::Section* IniDocument::findSection(const QByteArray& name)
{
    // The non-const index detaches the sections of a copied document first, so
    // that a change made to a copy never reaches the document it came from.
    const qsizetype at = m_sectionIndex.value(fold(trimBlanks(name)), -1);
    return at < 0 ? nullptr : &m_sections[at];
}

// Does not check the name: callers run validSection first. The reference holds only until the
// section list changes again.
IniDocument::Section& IniDocument::ensureSection(const QByteArray& name)
{
    if (Section* s = findSection(name))
        return *s;
    const QByteArray n = trimBlanks(name);
    appendSection(Section{n, "[" + n + "]", {}, {}});
    return m_sections.last();
}

QList<QByteArray> IniDocument::sectionNames() const
{
    QList<QByteArray> names;
    // Folded names decide what is a repeat, while the spelling of the first header is returned:
    // "[Port]" and "[PORT]" give "Port" alone.
    QSet<QByteArray> seen;
    for (const Section& s : m_sections) {
        const QByteArray f = fold(s.name);
        if (!seen.contains(f)) {
            seen.insert(f);
            names.append(s.name);
        }
    }
    return names;
}

bool IniDocument::hasSection(const QByteArray& section) const
{
    return findSection(section) != nullptr;
}

QList<QByteArray> IniDocument::keys(const QByteArray& section) const
{
    QList<QByteArray> out;
    QSet<QByteArray> seen;
    if (const Section* s = findSection(section)) {
        // Walks the lines instead of keyIndex, because a hash does not keep the written order.
        for (const Line& l : s->lines) {
            if (!l.entry)
                continue;
            const QByteArray f = fold(l.key);
            if (!seen.contains(f)) {
                seen.insert(f);
                out.append(l.key);
            }
        }
    }
    return out;
}

QList<IniDocument::Entry> IniDocument::entries(const QByteArray& section) const
{
    QList<Entry> out;
    if (const Section* s = findSection(section)) {
        for (const Line& l : s->lines) {
            if (l.entry)
                out.append(Entry{l.key, l.text.mid(l.text.indexOf('=') + 1)});
        }
    }
    return out;
}

QList<QByteArray> IniDocument::sectionLines(const QByteArray& section) const
{
    QList<QByteArray> out;
    if (const Section* s = findSection(section)) {
        for (const Line& l : s->lines) {
            const QByteArray t = trimBlanks(l.text);
            // Lines without "=" are included, so a section that is a plain list can be read this
            // way.
            if (!t.isEmpty() && !t.startsWith(';'))
                out.append(t);
        }
    }
    return out;
}

std::optional<QByteArray> IniDocument::rawValue(const QByteArray& section, const QByteArray& key) const
{
    const Section* s = findSection(section);
    if (!s)
        return std::nullopt;
    const qsizetype at = s->keyIndex.value(fold(trimBlanks(key)), -1);
    if (at < 0)
        return std::nullopt;
    const QByteArray& text = s->lines[at].text;
    // Cut at the first "=": "a=b=c" gives "b=c", and "Port = 5" gives " 5" with its blank.
    return text.mid(text.indexOf('=') + 1);
}

std::optional<QByteArray> IniDocument::value(const QByteArray& section, const QByteArray& key) const
{
    if (auto raw = rawValue(section, key))
        return cookValue(*raw);
    return std::nullopt;
}

// An empty name passes, since "[]" reads back as a section with an empty name.
bool IniDocument::validSection(const QByteArray& section)
{
    return !holdsLineBreak(section) && !section.contains(']');
}

bool IniDocument::validKey(const QByteArray& key)
{
    const QByteArray t = trimBlanks(key);
    // A leading "[" is refused because key "[x" with value "y]" would form "[x=y]", which reads
    // back as a header.
    return !t.isEmpty() && !holdsLineBreak(key) && !key.contains('=') && !t.startsWith(';')
        && !t.startsWith('[');
}

bool IniDocument::validValue(const QByteArray& value)
{
    return !holdsLineBreak(value);
}

// "[abc" without a closing bracket passes, as headerName does not take it for a header.
bool IniDocument::validLine(const QByteArray& line)
{
    return !holdsLineBreak(line) && !headerName(line).has_value();
}

bool IniDocument::addSection(const QByteArray& section)
{
    if (!validSection(section))
        return false;
    ensureSection(section);
    return true;
}

bool IniDocument::setValue(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    // Checked before ensureSection, so that a refused key or value does not leave a new empty
    // section behind.
    if (!validSection(section) || !validKey(key) || !validValue(value))
        return false;
    Section& s = ensureSection(section);
    const QByteArray k = trimBlanks(key);
    const QByteArray f = fold(k);
    if (const qsizetype found = s.keyIndex.value(f, -1); found >= 0) {
        // Replaced in place: the key keeps its spelling and its position.
        Line& l = s.lines[found];
        // Blanks around the key and before "=" go: " Port = 5" set to "7" becomes "Port=7". The
        // key itself stays the same, so the index still fits.
        l.text = l.key + "=" + value;
        return true;
    }
    // A new key goes after the section's last content line, so blank lines
    // that separate it from the next section stay where they are. Only those
    // blank lines move down, and they are no entries: no index changes.
    qsizetype at = s.lines.size();
    // With the lines "a=1", "", "" the position goes from 3 to 1, and the new key lands right
    // below "a=1".
    while (at > 0 && trimBlanks(s.lines[at - 1].text).isEmpty())
        --at;
    s.lines.insert(at, makeLine(k + "=" + value));
    s.keyIndex.insert(f, at);
    return true;
}

// Removes duplicates too, in all sections of that name. If only the indexed entry went, the next
// duplicate would take its place and the key would still have a value.
bool IniDocument::removeKey(const QByteArray& section, const QByteArray& key)
{
    bool removed = false;
    const QByteArray wanted = trimBlanks(section);
    const QByteArray k = trimBlanks(key);
    for (Section& s : m_sections) {
        if (!sameName(s.name, wanted))
            continue;
        if (s.lines.removeIf([&](const Line& l) { return l.entry && sameName(l.key, k); }) > 0) {
            s.reindex(m_utf8);
            removed = true;
        }
    }
    return removed;
}

bool IniDocument::removeSection(const QByteArray& section)
{
    const QByteArray wanted = trimBlanks(section);
    if (m_sections.removeIf([&](const Section& s) { return sameName(s.name, wanted); }) == 0)
        return false;
    // Later sections have moved up, so the stored positions must be rebuilt.
    reindexSections();
    return true;
}

bool IniDocument::replaceSection(const QByteArray& section, const QList<QByteArray>& lines)
{
    if (!validSection(section))
        return false;
    // All lines are checked before the section is touched, so one bad line leaves the document as
    // it was.
    for (const QByteArray& l : lines) {
        if (!validLine(l))
            return false;
    }
    Section& s = ensureSection(section);
    s.lines.clear();
    // Cleared together with the lines: indexFirst does not overwrite a name already present, so an
    // old entry would keep its outdated position.
    s.keyIndex.clear();
    for (const QByteArray& l : lines)
        s.appendLine(makeLine(l), m_utf8);
    return true;
}

} // namespace pultora::ini
