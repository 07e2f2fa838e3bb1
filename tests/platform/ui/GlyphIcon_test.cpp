#include "platform/ui/Glyph.h"
#include "platform/ui/GlyphIcon.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace pultora::ui;

namespace {

QImage pixels(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

} // namespace

// A menu or list asks the icon for its picture in the item's state: the icon
// drawn on first use must answer as the drawn picture does, greyed when disabled.
TEST(GlyphIcon, AnswersEveryStateWithThePixelsOfTheDrawnPicture)
{
    const QIcon lazy = glyphIcon(QColor(0xC03030), QStringLiteral("\u2715"));
    const QIcon drawn(glyph(QColor(0xC03030), QStringLiteral("\u2715")));
    EXPECT_FALSE(lazy.isNull());
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        SCOPED_TRACE(int(mode));
        for (const QSize size : {QSize(16, 16), QSize(12, 12), QSize(32, 32)}) {
            EXPECT_EQ(lazy.actualSize(size, mode), drawn.actualSize(size, mode));
            EXPECT_EQ(pixels(lazy.pixmap(size, mode)), pixels(drawn.pixmap(size, mode)));
        }
    }
    EXPECT_NE(pixels(lazy.pixmap(16, QIcon::Disabled)), pixels(lazy.pixmap(16, QIcon::Normal)));
}

TEST(GlyphIcon, PaintsIntoARectangleAsTheDrawnPictureDoes)
{
    const QIcon lazy = glyphIcon(QColor(0x3070C0), QStringLiteral("OK"));
    const QIcon drawn(glyph(QColor(0x3070C0), QStringLiteral("OK")));
    QImage a(20, 20, QImage::Format_ARGB32_Premultiplied), b = a;
    a.fill(Qt::white);
    b.fill(Qt::white);
    {
        QPainter p(&a);
        lazy.paint(&p, QRect(2, 2, 16, 16));
    }
    {
        QPainter p(&b);
        drawn.paint(&p, QRect(2, 2, 16, 16));
    }
    EXPECT_EQ(a, b);
}
