#pragma once
// What the serial and softphone links need of the main window and of the link
// life cycle around them: the status line, the pointer, the display frame,
// the beep, the line-error flashing, the set-up request timer, and the way
// into the message dispatch. The life cycle implements it; tests record it.
#include <QByteArray>
#include <QtGlobal>

namespace pultora {

enum class LinkKind { Serial, IpCti, Softphone };

class LinkWindowHost {
public:
    virtual ~LinkWindowHost() = default;

    // The link in use, Setup/UsedPort as read by the last link start.
    virtual int InterfaceType() const = 0;

    // The status line LB_statusB.
    virtual void SetStatusB(const QByteArray& text) = 0;
    // Hourglass (true) or normal mouse pointer of the main window.
    virtual void SetBusyPointer(bool busy) = 0;
    // Background of the display frame Frame1, a 32-bit OLE colour.
    virtual void SetFrameColor(quint32 oleColor) = 0;
    virtual void Beep() = 0;
    // Enables or disables the title flashing timer LinError.
    virtual void SetLinError(bool enabled) = 0;
    // Enables the set-up request timer T_ATTP_Setup; intervalMs > 0 sets its
    // interval first, 0 keeps the interval it has.
    virtual void EnableSetupRequests(int intervalMs) = 0;

    // One received message, as the link's event delivers it: the serial
    // control's message with its 0xBD marker, the softphone's bytes without.
    // The dispatch's intake traces it and puts the marker where it is missing.
    virtual void OnLinkMessage(LinkKind link, const QByteArray& message) = 0;
};

}  // namespace pultora
