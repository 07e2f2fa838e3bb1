#pragma once
// Line states painted on the main window's speed button SpeedBt, the one
// control that shows them while no BLF page is built: the state's colour as
// its background, or for the received-info, forwarded and do-not-disturb
// states the indicator's picture on the idle colour.
#include "console/link/BlfPainter.h"

#include <QPixmap>
#include <QtGlobal>

namespace pultora {

struct BlfColors;
class frm_main;

class SpeedButtonPainter : public BlfPainter {
public:
    SpeedButtonPainter(const BlfColors& colors, frm_main& window) : m_colors(colors), m_window(window) {}

    void PaintBlfState(const QByteArray& number, int state, bool speedButtonOnly) override;

    // The paint of one state: a picture on the idle colour, or a colour without picture.
    struct Paint {
        enum class Picture { None, ReceivedInfo, Forwarded, DoNotDisturb };
        Picture picture = Picture::None;
        quint32 backColor = 0;
    };
    static Paint paintOf(const BlfColors& colors, int state);

private:
    QPixmap picture(Paint::Picture which) const;

    const BlfColors& m_colors;
    frm_main& m_window;
};

} // namespace pultora
