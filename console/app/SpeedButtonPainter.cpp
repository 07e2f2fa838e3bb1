/*
 * Shows a line state on the speed button in two steps: paintOf turns the state and the configured
 * colours into a picture or a plain background, and PaintBlfState puts that on the button as the
 * properties Picture and BackColor. A state for a number other than the button's caption changes
 * nothing.
 */
#include "console/app/SpeedButtonPainter.h"

#include "console/core/ConsoleCore.h"
#include "console/link/PortRecords.h"
#include "console/window/frm_main.h"

#include <QLabel>
#include <QVariant>

namespace pultora {

SpeedButtonPainter::Paint SpeedButtonPainter::paintOf(const BlfColors& colors, int state)
{
    // States not listed below keep the idle colour, OwnPicture among them.
    quint32 colour = colors.ColorBlfIdle;
    switch (state) {
    case LineState::Called:
    case LineState::Called7:
        colour = colors.ColorBlfCalled;
        break;
    case LineState::InternalBusy:
        colour = colors.ColorBlfIntBusy;
        break;
    case LineState::ExternalBusy:
        colour = colors.ColorBlfExtBusy;
        break;
    case LineState::Forwarded:
        colour = colors.ColorBlfForward;
        break;
    case LineState::DoNotDisturb:
        colour = colors.ColorBlfDisturb;
        break;
    default:
        break;
    }
    // The state picks the received-info mark; for the other two pictures the
    // colour decides, so a state configured in the forwarding colour looks forwarded.
    if (state == LineState::OwnPicture)
        return {Paint::Picture::ReceivedInfo, colors.ColorBlfIdle};
    // Forwarding is tested first: if both colours were configured alike, a DoNotDisturb line would
    // get the Forwarded picture.
    if (colour == colors.ColorBlfForward)
        return {Paint::Picture::Forwarded, colors.ColorBlfIdle};
    if (colour == colors.ColorBlfDisturb)
        return {Paint::Picture::DoNotDisturb, colors.ColorBlfIdle};
    return {Paint::Picture::None, colour};
}

// The pictures are borrowed from labels on the main window, found by object name, so renaming a
// label there loses its picture here. A label that is not found gives an empty pixmap, and the
// button then shows just the idle colour.
QPixmap SpeedButtonPainter::picture(Paint::Picture which) const
{
    const char* name = which == Paint::Picture::ReceivedInfo ? "Lm_Pic_1"
                       : which == Paint::Picture::Forwarded  ? "Lm_Pic_2"
                                                             : "PictureStop";
    const QLabel* label = m_window.findChild<QLabel*>(QLatin1String(name));
    return label ? label->pixmap() : QPixmap();
}

void SpeedButtonPainter::PaintBlfState(const QByteArray& number, int state, bool speedButtonOnly)
{
    Q_UNUSED(speedButtonOnly); // no BLF page is built: the speed button is all there is
    // The caption must equal the number exactly; NoChange leaves the previous paint standing.
    if (state == LineState::NoChange || m_window.speedButtonCaption() != number)
        return;
    QWidget* speed = m_window.findChild<QWidget*>(QStringLiteral("SpeedBt"));
    if (!speed)
        return;
    const Paint p = paintOf(m_colors, state);
    if (p.picture != Paint::Picture::None) {
        speed->setProperty("Picture", picture(p.picture));
        speed->setProperty("BackColor", p.backColor);
    } else {
        speed->setProperty("BackColor", p.backColor);
        // Without this, the picture of an earlier state, such as Forwarded, would stay on the new
        // colour.
        speed->setProperty("Picture", QPixmap());
    }
}

} // namespace pultora
