/*
 * Turns a button caption into drawable lines. The constructor strips the access-key marks once.
 * wrap() then cuts the plain text into spans of start and length, and lines(), measure() and
 * render() all work from those spans, so they agree on the breaks. Widths are measured against the
 * device image, which is held by reference and must outlive the object.
 */
#include "controls/kuvbutton/CaptionText.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace kuvbutton {

CaptionText::CaptionText(const QString& caption, const QFont& font, const QImage& device)
    : m_font(font), m_device(device)
{
    m_text.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c != QLatin1Char('&')) {
            m_text += c;
            continue;
        }
        if (i + 1 >= caption.size())
            break; // a lone mark at the end shows nothing
        ++i;
        // The first marked character wins and "&&" never counts: "E&xit" gives "Exit" with index
        // 1, and "&Save &As" gives "Save As" with index 0.
        if (caption.at(i) != QLatin1Char('&') && m_accessKey < 0)
            m_accessKey = int(m_text.size());
        m_text += caption.at(i);
    }
}

int CaptionText::advance(int start, int length) const
{
    const QFontMetrics fm(m_font, &m_device);
    return fm.horizontalAdvance(m_text.mid(start, length));
}

// Spans index into m_text, so the access key's position can be compared with them directly. Empty
// text still gives one empty span, and a break at the very end adds an empty last line.
QList<CaptionText::Span> CaptionText::wrap(int rectWidth) const
{
    const int room = rectWidth - 2 * kMargin;
    const int n = int(m_text.size());
    const auto isBlank = [this](int i) { return m_text.at(i) == QLatin1Char(' '); };
    const auto isBreak = [this](int i) { return m_text.at(i) == QLatin1Char('\r') || m_text.at(i) == QLatin1Char('\n'); };
    auto trimmed = [&](int start, int cut) {
        while (cut > start && isBlank(cut - 1))
            --cut;
        return cut - start;
    };

    QList<Span> out;
    int para = 0;
    for (;;) {
        int end = para; // one paragraph: up to CR LF, LF or CR
        while (end < n && !isBreak(end))
            ++end;
        int pos = para;
        if (pos == end)
            out.append({pos, 0});
        while (pos < end) {
            // The longest run ending at a blank or the paragraph's end that
            // fits; a word wider than the room stands on a line of its own.
            int best = -1, first = -1;
            for (int cut = pos + 1; cut <= end; ++cut) {
                if (cut < end && !isBlank(cut))
                    continue;
                if (first < 0)
                    first = cut;
                // Blanks before the cut are left out of the measurement, so a trailing blank
                // cannot push a fitting word to the next line.
                if (advance(pos, trimmed(pos, cut)) > room)
                    break;
                best = cut;
            }
            // The paragraph's end always counts as a cut, so first is set here and lies beyond
            // pos; the loop therefore advances even when nothing fits.
            const int cut = best >= 0 ? best : first;
            out.append({pos, trimmed(pos, cut)});
            pos = cut;
            while (pos < end && isBlank(pos))
                ++pos; // the blanks at a break are not drawn
        }
        if (end >= n)
            break;
        // CR LF is skipped as one break; stepping by 1 would yield an extra empty line.
        para = end + ((m_text.at(end) == QLatin1Char('\r') && end + 1 < n && m_text.at(end + 1) == QLatin1Char('\n')) ? 2 : 1);
    }
    return out;
}

QStringList CaptionText::lines(int rectWidth) const
{
    QStringList out;
    for (const Span& s : wrap(rectWidth))
        out << m_text.mid(s.start, s.length);
    return out;
}

QSize CaptionText::measure(int rectWidth) const
{
    const QList<Span> spans = wrap(rectWidth);
    int w = 0;
    for (const Span& s : spans)
        w = std::max(w, advance(s.start, s.length));
    const QFontMetrics fm(m_font, &m_device);
    return QSize(w + 2 * kMargin, fm.height() * int(spans.size()));
}

QImage CaptionText::render(int rectWidth, int rectHeight, const QColor& color) const
{
    if (rectWidth <= 0 || rectHeight <= 0)
        return QImage();
    QImage img(rectWidth, rectHeight, QImage::Format_ARGB32_Premultiplied);
    // The resolution must match the device before font metrics are taken from img, or point-sized
    // fonts would differ from the widths wrap() used.
    img.setDotsPerMeterX(m_device.dotsPerMeterX());
    img.setDotsPerMeterY(m_device.dotsPerMeterY());
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setFont(m_font);
    p.setPen(color);
    const QFontMetrics fm(m_font, &img);
    const int room = rectWidth - 2 * kMargin;
    int y = 0;
    for (const Span& s : wrap(rectWidth)) {
        const QString line = m_text.mid(s.start, s.length);
        const int x = kMargin + (room - fm.horizontalAdvance(line)) / 2;
        p.drawText(x, y + fm.ascent(), line);
        // A marked blank dropped at a line break lies in no span and gets no underline.
        if (m_accessKey >= s.start && m_accessKey < s.start + s.length) {
            const int ux = x + fm.horizontalAdvance(line.left(m_accessKey - s.start));
            const int uw = fm.horizontalAdvance(m_text.at(m_accessKey));
            const int uy = y + fm.ascent() + 1;
            p.fillRect(ux, uy, uw, 1, color);
        }
        y += fm.height();
    }
    return img;
}

} // namespace kuvbutton
