/*
 * Joins the serial link and the softphone link to the protocol context. On construction both are
 * entered in the context's ports, where the sender finds them, and on destruction they are taken
 * out again. In the other direction the links call back through the host methods, which pass
 * status, pointer, colour, timer and message requests on to the view, the services and the wiring.
 * View, timers and callbacks may be absent, and the request is then dropped.
 */
#include "console/link/SerialSoftphoneLinks.h"

#include "console/link/Comm.h"
#include "console/link/LinkServices.h"
#include "console/link/OperatorView.h"
#include "platform/softphone/Softphone.h"

#include <QTimer>

namespace pultora {

SerialSoftphoneLinks::SerialSoftphoneLinks(ConsoleCore& core, Comm& comm, LinkWiring wiring,
                                           ComRegistry& registry, SerialPortMap ports, QObject* parent)
    : QObject(parent),
      comm_(comm),
      wiring_(std::move(wiring)),
      kuvcts1_(ports),
      kuvcts2_(ports),
      serial_(core, *this, kuvcts1_, kuvcts2_),
      softphone_(core, *this, [&registry](ComError* e) { return Softphone::create(registry, e); })
{
    // Both exist for the whole run, as the controls on the main window did;
    // the sender picks one by InterfaceType.
    comm_.ports.Kuvcts1 = &serial_;
    comm_.ports.Sonavo = &softphone_;
}

SerialSoftphoneLinks::~SerialSoftphoneLinks()
{
    // Cleared only while it still points to this object's link, so an entry set by someone else in
    // the meantime survives.
    if (comm_.ports.Kuvcts1 == &serial_)
        comm_.ports.Kuvcts1 = nullptr;
    if (comm_.ports.Sonavo == &softphone_)
        comm_.ports.Sonavo = nullptr;
}

// Read from the shared state on each call, so a changed setting is seen without rebuilding the
// links.
int SerialSoftphoneLinks::InterfaceType() const { return comm_.state.InterfaceType; }

void SerialSoftphoneLinks::SetStatusB(const QByteArray& text)
{
    if (comm_.view)
        comm_.view->SetStatusB(text);
}

void SerialSoftphoneLinks::SetBusyPointer(bool busy)
{
    if (comm_.view)
        comm_.view->SetBusyPointer(busy);
}

void SerialSoftphoneLinks::SetFrameColor(quint32 oleColor)
{
    if (wiring_.SetFrame1BackColor)
        wiring_.SetFrame1BackColor(oleColor);
}

void SerialSoftphoneLinks::Beep() { comm_.services.Beep(); }

void SerialSoftphoneLinks::SetLinError(bool enabled)
{
    // Disabling stops the timer at once; enabling starts it only when idle, since start() on a
    // running QTimer would begin its interval afresh.
    if (!wiring_.LinError)
        return;
    // Enabling a running timer leaves its rhythm alone.
    if (enabled && !wiring_.LinError->isActive())
        wiring_.LinError->start();
    else if (!enabled)
        wiring_.LinError->stop();
}

void SerialSoftphoneLinks::EnableSetupRequests(int intervalMs)
{
    if (!wiring_.T_ATTP_Setup)
        return;
    // Zero or a negative value keeps the interval the timer already has.
    if (intervalMs > 0)
        wiring_.T_ATTP_Setup->setInterval(intervalMs);
    // A timer already running is not started a second time.
    if (!wiring_.T_ATTP_Setup->isActive())
        wiring_.T_ATTP_Setup->start();
}

void SerialSoftphoneLinks::OnLinkMessage(LinkKind link, const QByteArray& message)
{
    if (wiring_.dispatch)
        wiring_.dispatch(link, message);
}

}  // namespace pultora
