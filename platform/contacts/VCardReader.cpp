#include "platform/contacts/VCardReader.h"

#include "platform/codepage/Cp1252.h"

#include <QStringDecoder>
#include <vector>

namespace pultora::contacts {
namespace {

using Lines = std::vector<QByteArrayView>;

// CR LF, LF and a lone CR all end a line.
Lines splitLines(QByteArrayView bytes)
{
    Lines lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.push_back(bytes.sliced(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.push_back(bytes.sliced(start));
    return lines;
}

bool continues(QByteArrayView line) { return !line.isEmpty() && (line[0] == ' ' || line[0] == '\t'); }

bool isBlank(QByteArrayView line) { return line.trimmed().isEmpty(); }

// The position of the ":" that ends the name and parameters; quoted parameter
// values may hold one of their own. -1 when there is none.
qsizetype headerEnd(QByteArrayView line)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return -1;
}

QList<QByteArray> splitParams(QByteArrayView header)
{
    QList<QByteArray> parts;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < header.size(); ++i) {
        if (header[i] == '"')
            quoted = !quoted;
        else if (header[i] == ';' && !quoted) {
            parts << header.sliced(start, i - start).trimmed().toByteArray();
            start = i + 1;
        }
    }
    parts << header.sliced(start).trimmed().toByteArray();
    return parts;
}

bool isBareEncoding(const QByteArray& upper)
{
    return upper == "QUOTED-PRINTABLE" || upper == "BASE64" || upper == "8BIT" || upper == "7BIT";
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray decodeQuotedPrintable(const QByteArray& in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '=' && i + 2 < in.size() && hexDigit(in[i + 1]) >= 0 && hexDigit(in[i + 2]) >= 0) {
            out += char(hexDigit(in[i + 1]) * 16 + hexDigit(in[i + 2]));
            i += 2;
        } else {
            out += in[i];
        }
    }
    return out;
}

bool isAscii(const QByteArray& bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

QString decodeUtf8OrWindows1252(const QByteArray& bytes)
{
    // Most values are plain ASCII, the same in every character set read here.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    if (!utf8.hasError())
        return s;
    return codepage::fromWindows1252(bytes);
}

QString decodeCharset(const QByteArray& bytes, const QString& charset)
{
    if (charset.isEmpty() || isAscii(bytes))
        return decodeUtf8OrWindows1252(bytes);
    const QString cs = charset.toLower();
    if (cs == QLatin1String("utf-8") || cs == QLatin1String("utf8"))
        return QString::fromUtf8(bytes);
    // Files labelled Latin-1 are in practice written by Windows programs in 1252,
    // its superset for printable text.
    if (cs == QLatin1String("windows-1252") || cs == QLatin1String("cp1252") || cs == QLatin1String("iso-8859-1")
        || cs == QLatin1String("latin1") || cs == QLatin1String("us-ascii"))
        return codepage::fromWindows1252(bytes);
    QStringDecoder named(charset.toLatin1().constData());
    if (named.isValid())
        return named.decode(bytes);
    return decodeUtf8OrWindows1252(bytes);
}

// Properties whose value is data, never read.
bool isData(const QByteArray& name)
{
    return name == "PHOTO" || name == "LOGO" || name == "SOUND" || name == "KEY";
}

class Reader {
public:
    // bytes: a part of whole, whose positions the cards report.
    Reader(QByteArrayView whole, QByteArrayView bytes)
        : m_whole(whole), m_lines(splitLines(bytes))
    {
    }

    VCardFile run()
    {
        VCardFile file;
        while (m_at < m_lines.size()) {
            if (!step(file))
                return VCardFile{{}, m_error};
        }
        if (m_depth > 0)
            return VCardFile{{}, QStringLiteral("a card is not ended (END:VCARD missing)")};
        return file;
    }

private:
    bool fail(const QString& what)
    {
        m_error = QStringLiteral("line %1: %2").arg(m_lineOfProperty + 1).arg(what);
        return false;
    }

    // One property with its continuation lines; false on damage.
    bool step(VCardFile& file)
    {
        m_lineOfProperty = m_at;
        QByteArray line = m_lines[m_at++].toByteArray();
        // A header folded before its ":" (long parameters).
        while (headerEnd(line) < 0 && m_at < m_lines.size() && continues(m_lines[m_at]))
            line += unfolded(m_lines[m_at++]);
        if (isBlank(line))
            return true;
        const qsizetype colon = headerEnd(line);
        if (colon < 0)
            return fail(m_depth > 0 ? QStringLiteral("a line that is no property") : QStringLiteral("text outside a card"));
        const QList<QByteArray> header = splitParams(QByteArrayView(line).first(colon));
        QByteArray name = header.first().toUpper();
        if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
            name = name.mid(dot + 1);
        QByteArray value = line.mid(colon + 1);

        if (name == "BEGIN" || name == "END") {
            while (m_at < m_lines.size() && continues(m_lines[m_at]))
                value += unfolded(m_lines[m_at++]);
            if (value.trimmed().toUpper() != "VCARD")
                return m_depth > 0 ? true : fail(QStringLiteral("text outside a card"));
            if (name == "BEGIN") {
                // A card inside a card (a 2.1 AGENT) is passed over.
                if (++m_depth == 1) {
                    m_card = VCard();
                    m_card.begin = position(m_lineOfProperty);
                }
                return true;
            }
            if (m_depth == 0)
                return fail(QStringLiteral("END:VCARD without BEGIN:VCARD"));
            if (--m_depth == 0) {
                m_card.length = position(m_at) - m_card.begin;
                file.cards << std::move(m_card);
            }
            return true;
        }
        if (m_depth == 0)
            return fail(QStringLiteral("text outside a card"));

        VCardProperty prop;
        QString charset;
        QByteArray encoding;
        for (qsizetype i = 1; i < header.size(); ++i) {
            const QByteArray& p = header[i];
            const qsizetype eq = p.indexOf('=');
            QByteArray pname = (eq < 0 ? p : p.left(eq)).trimmed().toUpper();
            QByteArray pvalue = eq < 0 ? QByteArray() : p.mid(eq + 1).trimmed();
            if (pvalue.size() >= 2 && pvalue.startsWith('"') && pvalue.endsWith('"'))
                pvalue = pvalue.mid(1, pvalue.size() - 2);
            if (eq < 0) {
                pvalue = pname;
                pname = isBareEncoding(pname) ? QByteArray("ENCODING") : QByteArray("TYPE");
            }
            if (pname == "ENCODING")
                encoding = pvalue.toUpper();
            else if (pname == "CHARSET")
                charset = QString::fromLatin1(pvalue);
            prop.params.append({QString::fromLatin1(pname), decodeUtf8OrWindows1252(pvalue)});
        }

        const bool base64 = encoding == "BASE64" || encoding == "B";
        if (encoding == "QUOTED-PRINTABLE") {
            // A soft line break: "=" at the end of a line joins the next one as it is.
            while (value.endsWith('=') && m_at < m_lines.size()) {
                value.chop(1);
                value += m_lines[m_at++];
            }
        } else if (base64 && m_card.version == QLatin1String("2.1")) {
            // 2.1 data runs on to an empty line; a line with ":" or ";" is no
            // base64 and starts the next property when a writer left the empty line out.
            while (m_at < m_lines.size()) {
                const QByteArrayView next = m_lines[m_at];
                if (next.contains(':') || next.contains(';'))
                    break;
                ++m_at;
                if (isBlank(next))
                    break;
            }
            return true;
        } else {
            while (m_at < m_lines.size() && continues(m_lines[m_at])) {
                if (!isData(name))
                    value += unfolded(m_lines[m_at]);
                ++m_at;
            }
        }
        if (m_depth > 1 || isData(name) || base64)
            return true;
        if (encoding == "QUOTED-PRINTABLE")
            value = decodeQuotedPrintable(value);
        prop.name = QString::fromLatin1(name);
        prop.raw = decodeCharset(value, charset);
        if (name == "VERSION")
            m_card.version = prop.raw.trimmed();
        m_card.properties << std::move(prop);
        return true;
    }

    // 2.1 folds at a blank and keeps it; 3.0 and 4.0 drop the one blank that marks the fold.
    QByteArray unfolded(QByteArrayView next) const
    {
        return (m_card.version == QLatin1String("2.1") ? next : next.sliced(1)).toByteArray();
    }

    // Where line i begins in the whole bytes; the end of them past the last line.
    qsizetype position(size_t i) const
    {
        return i < m_lines.size() ? qsizetype(m_lines[i].data() - m_whole.data()) : m_whole.size();
    }

    QByteArrayView m_whole;
    Lines m_lines;
    size_t m_at = 0;
    size_t m_lineOfProperty = 0;
    int m_depth = 0;
    VCard m_card;
    QString m_error;
};

} // namespace

VCardFile ReadVCards(const QByteArray& bytes)
{
    if (bytes.size() > kMaxVCardFileBytes)
        return VCardFile{{}, QStringLiteral("the file is larger than %1 bytes").arg(kMaxVCardFileBytes)};
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    return Reader(bytes, view).run();
}

}
