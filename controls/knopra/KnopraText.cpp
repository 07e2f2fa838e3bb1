#include "controls/knopra/KnopraText.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

namespace {

// CR LF, CR and LF each end a line.
QStringList textLines(const QString& text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return QStringList(text); // a caption is mostly one line
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

std::shared_ptr<const KnopraText> measured(const QString& text, const QFont& font)
{
    auto t = std::make_shared<KnopraText>();
    t->text = text;
    t->font = font;
    // The metrics of the default paint device, the screen's resolution: the
    // same as those of the widget the text is drawn on.
    const QFontMetrics fm(font);
    t->lineHeight = fm.height();
    const QStringList lines = textLines(text);
    const bool decorated = font.underline() || font.strikeOut() || font.overline();
    int width = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto layout = std::make_unique<QTextLayout>(lines.at(i), font);
        // The glyphs shaped for the measurement are the ones taken for drawing.
        layout->setCacheEnabled(true);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        if (line.isValid())
            line.setPosition(QPointF(0, decorated ? 0 : qreal(i) * t->lineHeight));
        layout->endLayout();
        // The advance, trailing blanks included, as the font metrics give it.
        if (line.isValid())
            width = std::max(width, qRound(line.horizontalAdvance()));
        if (decorated)
            t->decoratedLines.push_back(std::move(layout));
        else if (line.isValid() && t->runs.isEmpty())
            t->runs = line.glyphRuns(); // no list of its own for a caption of one line
        else if (line.isValid())
            t->runs.append(line.glyphRuns());
    }
    t->size = QSize(width, t->lineHeight * int(lines.size()));
    return t;
}

} // namespace

std::shared_ptr<const KnopraText> KnopraTextCache::get(const QString& text, const QFont& font)
{
    for (const std::shared_ptr<const KnopraText>& e : m_entries)
        if (e && e->text == text && e->font == font)
            return e;
    std::shared_ptr<const KnopraText>& slot = m_entries[m_next];
    m_next = (m_next + 1) % m_entries.size();
    slot = measured(text, font);
    return slot;
}
