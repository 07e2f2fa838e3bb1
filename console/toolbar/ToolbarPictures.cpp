#include "console/toolbar/ToolbarPictures.h"

#include "console/window/WindowPictures.h"

namespace pultora::pictures {

QPixmap toolbarPicture(int n)
{
    struct Row { QRgb color; const char16_t* text; };
    // transfer, release, return, consultation, toggle, park, hold, callback,
    // intrusion, give line, line release, conference, number suppression,
    // door opener, DTMF, forwarding, night service, redial, info text,
    // voice call, charges, service key, phone-book editor, menu arrow
    static const Row rows[24] = {
        {0x2E8B57, u"\u2192"}, {0xC03030, u"\u2715"}, {0xE07020, u"\u2190"}, {0x3070C0, u"?"},
        {0x6A5AA0, u"\u21C4"}, {0x2060A0, u"P"},      {0x8050B0, u"\u2016"}, {0x1E88E5, u"\u21A9"},
        {0xB05030, u"!"},      {0x507090, u"\u21E5"}, {0x805050, u"\u2298"}, {0x8E24AA, u"\u2637"},
        {0x616161, u"#"},      {0x6D4C41, u"\u2302"}, {0x00838F, u"\u266B"}, {0x3949AB, u"\u21AA"},
        {0x283593, u"\u263E"}, {0x3070C0, u"\u21BB"}, {0x2090A0, u"\u270E"}, {0xD81B60, u"\u266A"},
        {0x43A047, u"\u20AC"}, {0x606060, u"\u2699"}, {0x3A8FB7, u"\u263A"}, {0x7A7A7A, u"\u25BE"},
    };
    if (n < 1 || n > 24)
        return QPixmap();
    const Row& r = rows[n - 1];
    return glyph(QColor(r.color), QString::fromUtf16(r.text));
}

} // namespace pultora::pictures
