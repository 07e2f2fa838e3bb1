#pragma once
// An INI file held in memory as its lines, in file order. Lines that are not
// touched are written back byte for byte (only line ends become CRLF), so
// comments, blank lines and foreign bytes survive every change. Beside the
// lines, an index by folded name leads to the first section and, within it,
// the first key of a name, so a lookup does not walk a section of thousands
// of keys (the port table file has 2,001).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <optional>

namespace pultora::ini {

class IniDocument {
public:
    struct Entry {
        QByteArray key;      // as written, blanks around it removed
        QByteArray rawValue; // every byte after the first "=", untouched
    };

    // A file that begins with the UTF-8 byte order mark is UTF-8 throughout;
    // any other is Windows-1252 throughout. The mark is not part of the
    // first line, and serialize() writes it back.
    static IniDocument parse(const QByteArray& bytes);
    QByteArray serialize() const; // CRLF after every line

    // Names and values are UTF-8 (else Windows-1252). The caller gives and
    // takes bytes of the document's encoding.
    bool isUtf8() const { return m_utf8; }
    // Re-encodes every line from Windows-1252 to UTF-8; nothing when it is UTF-8 already.
    void convertToUtf8();
    // Name comparison by the document's encoding.
    bool sameName(QByteArrayView a, QByteArrayView b) const;

    bool isEmpty() const { return m_preamble.isEmpty() && m_sections.isEmpty(); }

    // Names are matched without regard to case; the first section of a name
    // and, within it, the first key of a name are the ones that count.
    QList<QByteArray> sectionNames() const;                    // file order, first spelling, each once
    bool hasSection(const QByteArray& section) const;
    QList<QByteArray> keys(const QByteArray& section) const;   // written order, each once
    QList<Entry> entries(const QByteArray& section) const;     // written order, duplicates included
    QList<QByteArray> sectionLines(const QByteArray& section) const; // key=value and other content lines, blanks trimmed; no comments or blank lines
    std::optional<QByteArray> rawValue(const QByteArray& section, const QByteArray& key) const;
    std::optional<QByteArray> value(const QByteArray& section, const QByteArray& key) const; // trimmed, quotes removed

    // Changes answer false and change nothing when the names or bytes given
    // would not read back as written (see the valid* rules below).
    bool addSection(const QByteArray& section);                 // no-op when present
    bool setValue(const QByteArray& section, const QByteArray& key, const QByteArray& value);
    bool removeKey(const QByteArray& section, const QByteArray& key);   // false when absent
    bool removeSection(const QByteArray& section);                      // every section of that name; false when absent
    bool replaceSection(const QByteArray& section, const QList<QByteArray>& lines);

    // A section name may hold neither CR, LF nor "]".
    static bool validSection(const QByteArray& section);
    // A key may hold neither CR, LF nor "=", must not be empty after trimming,
    // and must not start with ";" (a comment) or "[" (a section header).
    static bool validKey(const QByteArray& key);
    // A value may hold any byte but CR and LF.
    static bool validValue(const QByteArray& value);
    // A whole line of a section: no CR or LF, and not a section header.
    static bool validLine(const QByteArray& line);

private:
    struct Line {
        QByteArray text;  // the line without its line end
        QByteArray key;   // for entries: trimmed name before "="
        bool entry = false;
    };
    struct Section {
        QByteArray name;   // trimmed, as written
        QByteArray header; // the header line as written
        QList<Line> lines;
        QHash<QByteArray, qsizetype> keyIndex; // folded key -> line of its first entry

        void appendLine(Line line, bool utf8);
        void reindex(bool utf8);
    };

    static Line makeLine(const QByteArray& text);
    const Section* findSection(const QByteArray& name) const;
    Section* findSection(const QByteArray& name);
    Section& ensureSection(const QByteArray& name);
    void appendSection(Section section);
    void reindexSections();

    QList<Line> m_preamble; // lines before the first section header
    QList<Section> m_sections;
    QHash<QByteArray, qsizetype> m_sectionIndex; // folded name -> its first section
    bool m_utf8 = false;
    QByteArray fold(const QByteArray& name) const;
};

} // namespace pultora::ini
