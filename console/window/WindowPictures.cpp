/*
 * Makes the main window's small pictures in code, so none of them is read from an image file. Most
 * are a coloured glyph looked up in a fixed table; the do-not-disturb sign and the brand picture
 * are painted by hand. The two fill functions append to a list the caller owns, while the others
 * return a new pixmap. No state is kept between calls.
 */
#include "console/window/WindowPictures.h"

#include "platform/ui/GlyphIcon.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace pultora::pictures {

// Menu items find their picture by key, so the order of the rows is free but a key must stay as it
// is spelled here. Some keys share a mark, such as ww and systemupdate, and differ only in colour.
void fillMenuImages(ui::ImageList& list)
{
    struct Row { const char* key; QRgb color; const char16_t* text; };
    static const Row rows[] = {
        {"verbinden", 0x2E8B57, u"\u2192"}, {"zurueck", 0xE07020, u"\u2190"}, {"ww", 0x3070C0, u"\u21BB"},
        {"halten", 0x8050B0, u"\u2016"},    {"parken", 0x2060A0, u"P"},       {"trennen", 0xC03030, u"\u2715"},
        {"home", 0x607080, u"\u2302"},      {"mobil", 0x405060, u"\u25AF"},   {"mail", 0xC09020, u"\u2709"},
        {"contact", 0x3A8FB7, u"\u263A"},   {"find", 0x5A6FA0, u"?"},         {"findperson", 0x4A7F60, u"\u263B"},
        {"new", 0x30A050, u"+"},            {"paste", 0x9A7040, u"\u25A4"},   {"copy", 0x507090, u"\u2750"},
        {"cut", 0x708090, u"\u2702"},       {"del", 0xB02020, u"\u2715"},     {"sms", 0x2090A0, u"\u270E"},
        {"termin", 0xA04060, u"\u25A6"},    {"uml", 0x3060B0, u"\u21AA"},     {"setup", 0x606060, u"\u2699"},
        {"systemupdate", 0x2080C0, u"\u21BB"}, {"statistic", 0x40A040, u"\u2261"}, {"BLF", 0xD08020, u"\u25A6"},
        {"Help", 0x2050C0, u"?"},           {"toolbar", 0x507070, u"\u25AD"}, {"GRP", 0x6A5AA0, u"\u2637"},
    };
    for (const Row& r : rows)
        list.add(ui::glyphIcon(QColor(r.color), QString::fromUtf16(r.text)), r.key);
}

// The icons get no key, so an icon is known only by its position: inserting or reordering an entry
// changes the icon for every number after it. Both arrays must be changed together, along with the
// loop's bound.
void fillCallIcons(ui::ImageList& list)
{
    // external, internal, forwarded external, forwarded internal, recall external,
    // recall internal, door, VIP, other, and two spares
    static const QRgb colors[11] = {0x2E7D32, 0x1565C0, 0x558B2F, 0x4527A0, 0xEF6C00, 0xF9A825,
                                    0x6D4C41, 0xC62828, 0x546E7A, 0x00838F, 0x757575};
    static const char16_t* marks[11] = {u"\u260E", u"\u260E", u"\u21AA", u"\u21AA", u"\u21BA", u"\u21BA",
                                        u"\u2302", u"\u2605", u"\u260E", u"\u260E", u"\u260E"};
    for (int i = 0; i < 11; ++i)
        list.add(ui::glyphIcon(QColor(colors[i]), QString::fromUtf16(marks[i])));
}

QPixmap indicatorPicture(int index)
{
    // callback, received info, forwarding, number suppression, charge, night service,
    // console server, conference, second call waiting tone, silent call
    static const QRgb colors[10] = {0x1E88E5, 0xFB8C00, 0x3949AB, 0x616161, 0x43A047,
                                    0x283593, 0x00897B, 0x8E24AA, 0x6D4C41, 0xD81B60};
    static const char16_t* marks[10] = {u"\u21A9", u"\u2709", u"\u21AA", u"#", u"\u20AC",
                                        u"\u263E", u"\u21C4", u"\u2637", u"\u266A", u"\u00D8"};
    // An index outside the tables gives a null pixmap instead of reading past the arrays.
    if (index < 0 || index > 9)
        return QPixmap();
    return glyph(QColor(colors[index]), QString::fromUtf16(marks[index]));
}

QPixmap displayKeyPicture(int index)
{
    static const char16_t* marks[3] = {u"\u25C0", u"OK", u"\u25B6"};
    if (index < 0 || index > 2)
        return QPixmap();
    return glyph(QColor(0x4A5A6A), QString::fromUtf16(marks[index]));
}

QPixmap doNotDisturbPicture()
{
    QPixmap p(16, 16);
    // A new pixmap's content is undefined, so it is cleared first; the corners around the disc
    // stay transparent.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xC62828));
    // The half-pixel inset keeps the smoothed edge of the disc inside the 16 x 16 picture.
    g.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    g.setBrush(Qt::white);
    // The bar runs from 3 to 13 across and from 6.5 to 9.5 down, so it is centred on 8, 8 like the
    // disc.
    g.drawRect(QRectF(3, 6.5, 10, 3));
    return p;
}

QPixmap brandPicture(QSize size)
{
    QPixmap p(size);
    QPainter g(&p);
    QLinearGradient grad(0, 0, 0, size.height());
    grad.setColorAt(0, QColor(0x3A5F8F));
    grad.setColorAt(1, QColor(0x1E3556));
    g.fillRect(p.rect(), grad);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // The text takes a third of the height but at least 10 pixels: a height of 44 gives 14, a
    // height of 24 would give 8 and is raised to 10.
    f.setPixelSize(qMax(10, size.height() / 3));
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("Pultora"));
    return p;
}

} // namespace pultora::pictures
