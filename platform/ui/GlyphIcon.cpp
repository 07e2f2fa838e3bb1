#include "platform/ui/GlyphIcon.h"

#include "platform/ui/Glyph.h"

#include <QIconEngine>

namespace pultora::ui {
namespace {

// Everything but the size goes to an ordinary pixmap icon made on first use,
// so that disabled and selected items look as with a drawn picture.
class GlyphIconEngine : public QIconEngine {
public:
    GlyphIconEngine(QColor back, QString text, QColor fore) : m_back(back), m_text(std::move(text)), m_fore(fore) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawn().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return drawn().pixmap(size, scale, mode, state);
    }
    // As a 16 x 16 picture answers: never larger than itself, without drawing it.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size.boundedTo(kSize); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {kSize}; }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("pultora-glyph"); }
    QIconEngine* clone() const override { return new GlyphIconEngine(*this); }

private:
    static constexpr QSize kSize{16, 16};
    QIcon& drawn()
    {
        if (m_drawn.isNull())
            m_drawn = QIcon(glyph(m_back, m_text, m_fore));
        return m_drawn;
    }

    QColor m_back;
    QString m_text;
    QColor m_fore;
    QIcon m_drawn;
};

} // namespace

QIcon glyphIcon(QColor back, const QString& text, QColor fore)
{
    return QIcon(new GlyphIconEngine(back, text, fore));
}

} // namespace pultora::ui
