#pragma once
// What the link start, set-up and shut-down need of the main window and of
// the softphone link, which is built elsewhere. The main window implements it.
#include <QByteArray>
#include <QtGlobal>

namespace pultora {

class LinkLifeHost {
public:
    virtual ~LinkLifeHost() = default;

    // --- main window
    // Display line Lb_disp(line), line 0 or 1.
    virtual void SetDisplayLine(int line, const QByteArray& text) = 0;
    // Background of the display frame Frame1 (32-bit OLE colour).
    virtual void SetFrame1BackColor(quint32 oleColour) = 0;
    // Inverts the flash state of the main window's title and taskbar button.
    virtual void FlashMainWindow() = 0;

    // --- softphone
    virtual void init_ipClient() = 0;
    virtual void ReleaseSoftphone() = 0;
};

} // namespace pultora
