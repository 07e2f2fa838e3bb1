/*
 * Drives one link from start to end, whichever of the three kinds is configured.
 * init_systemInterface reads the type, connects the sender's port where needed and opens the link;
 * the link then starts the set-up timer, which repeats the attendant request until it is stopped
 * from outside. The finish timer does the work after the set-up, and the line error timer flashes
 * the window while the line is lost. CloseInterface undoes the start. The serial and softphone
 * links call back through the LinkWindowHost methods, which pass on to the view, the host or the
 * timers.
 */
#include "console/links/SystemInterface.h"

#include <QFile>
#include <QFileInfo>
#include <exception>

#include "console/core/Conversions.h"
#include "console/protocol/Comm.h"
#include "console/protocol/LinkError.h"
#include "console/links/LinkLifeHost.h"
#include "console/protocol/LinkServices.h"
#include "console/links/Modul_Brontal_IP.h"
#include "console/protocol/OperatorView.h"
#include "console/links/SerialLink.h"

namespace pultora {

namespace {
constexpr int kIpLink = 6;
constexpr int kSoftphone = 7;

// Runs one statement of a step whose failures are skipped one by one.
template <typename F>
void skipOnFailure(F&& statement)
{
    // Swallows only exceptions derived from std::exception; others still reach the caller.
    try {
        statement();
    } catch (const std::exception&) {
    }
}
} // namespace

int16_t SerialPortOfLink::SendMessage(const QByteArray& message, int16_t length)
{
    // The sender keeps a pointer to this adapter rather than to the serial link, so when the link
    // is taken away a send ends in a LinkError and not in a dangling pointer.
    if (!link)
        throw LinkError::objectNotSet();
    return link->SendMessage(message, length);
}

const QByteArray SystemInterface::AttendantSetupRequest = QByteArray::fromHex("7E05020101");

SystemInterface::SystemInterface(Comm& comm, BrontalIpLink& ip, LinkLifeHost& host, QString portFile,
                                 QObject* parent)
    : QObject(parent), comm_(comm), ip_(ip), host_(host), portFile_(std::move(portFile))
{
    setupTimer_.setInterval(2000);
    finishTimer_.setInterval(1000);
    lineErrorTimer_.setInterval(500);
    connect(&setupTimer_, &QTimer::timeout, this, &SystemInterface::T_ATTP_Setup_Timer);
    connect(&finishTimer_, &QTimer::timeout, this, &SystemInterface::T_Finisch_Timer);
    connect(&lineErrorTimer_, &QTimer::timeout, this, &SystemInterface::LinError_Timer);
    // The log-on starts the set-up requests with the interval the timer has.
    connect(&ip_, &BrontalIpLink::loggedOn, &setupTimer_, qOverload<>(&QTimer::start));
    connect(&ip_, &BrontalIpLink::linkLost, &lineErrorTimer_, qOverload<>(&QTimer::start));
}

void SystemInterface::SetSerialLink(SerialLink* serial)
{
    // Both pointers have to change together: serial_ is used for opening and closing, the
    // adapter's for sending. Null detaches the link.
    serial_ = serial;
    serialPort_.link = serial;
}

void SystemInterface::init_systemInterface()
{
    LinkServices& services = comm_.services;
    // Set before the link is opened, so that CloseInterface also cleans up after a start that
    // failed halfway.
    linkStarted_ = true;
    comm_.state.InterfaceType = ValInt(services.GetSetting(setting::Setup::UsedPort));
    const int type = comm_.state.InterfaceType;
    if (comm_.view)
        comm_.view->SetStatusB(services.lese_Sprache(1030));
    host_.SetDisplayLine(0, QByteArray());
    host_.SetDisplayLine(1, QByteArray());
    services.Trace_Out("Kuv:", "Starting Interface: " + QByteArray::number(type), 1);
    if (comm_.view)
        comm_.view->SetBusyPointer(true);

    // Type 7 is the softphone and 6 the IP link; every other value, 0 included, takes the serial
    // path.
    if (type == kSoftphone) {
        host_.init_ipClient();
    } else if (type == kIpLink) {
        if (comm_.view)
            comm_.view->SetBusyPointer(true);
        comm_.ports.Winsock1 = &ip_;
        ip_.InitBrontalIP();
    } else {
        // Set even without a serial link; a send then throws instead of meeting an unset port.
        comm_.ports.Kuvcts1 = &serialPort_;
        if (serial_)
            serial_->Init_V24_Port();
    }
}

void SystemInterface::T_ATTP_Setup_Timer()
{
    // The first request comes after whatever interval the timer was started with; from then on
    // they follow every 2 s on the IP link and every 10 s on the others.
    setupTimer_.setInterval(comm_.state.InterfaceType == kIpLink ? 2000 : 10000);
    comm_.services.Trace_Out("Kuv:", "Sende Attendant", 1);
    comm_.sender.Sende_Tarnel(AttendantSetupRequest);
}

void SystemInterface::T_Finisch_Timer()
{
    // Makes the repeating timer act once per start, and puts back the 1 s delay in case it was
    // changed from outside.
    finishTimer_.stop();
    finishTimer_.setInterval(1000);
    LinkServices& services = comm_.services;
    const int type = comm_.state.InterfaceType;
    if (serial_ && type != kIpLink && type != kSoftphone)
        serial_->SetupCompleted();
    try {
        host_.SetFrame1BackColor(ButtonFace);
        comm_.FeatureCodes.Load_Lm_Codes(services);
        if (serial_)
            serial_->CheckBrail();
        comm_.features.Sende_LM_Status();
        // A missing port file is created with just its section header and an update is requested,
        // even if creating it failed and was logged. This run ends there; the closing steps below
        // are reached only when the file already existed.
        if (!QFileInfo::exists(portFile_)) {
            QFile f(portFile_);
            if (!f.open(QIODevice::WriteOnly) || f.write("[Portlist]\r\n") < 0)
                services.Write_ErrorLog({"0: Cannot create the port table file", "T_Finisch",
                                         QFile::encodeName(portFile_)});
            f.close();
            comm_.commands.Sende_Update_Req();
            return;
        }
    } catch (const LinkError& e) {
        services.Write_ErrorLog({e.text(), "T_Finisch", QByteArray()});
        return;
    } catch (const std::exception& e) {
        services.Write_ErrorLog({QByteArray("0: ") + e.what(), "T_Finisch", QByteArray()});
        return;
    }
    // Each closing step is guarded separately, so that a failed text lookup, for instance, cannot
    // keep the busy pointer from being switched off.
    skipOnFailure([&] {
        if (comm_.view)
            comm_.view->SetStatusB(services.lese_Sprache(1029));
    });
    skipOnFailure([&] {
        if (comm_.state.OwnPortIndex < 2001)
            comm_.state.OwnNumber = comm_.state.PortTable.at(comm_.state.OwnPortIndex).Nummer;
    });
    skipOnFailure([&] {
        if (comm_.view)
            comm_.view->SetBusyPointer(false);
    });
}

void SystemInterface::LinError_Timer()
{
    flashOn_ = !flashOn_;
    host_.FlashMainWindow();
}

void SystemInterface::CloseInterface()
{
    // Before any start (a stop request inside the main window's load) there is
    // no link to end: an attendant end would only fail on the missing link.
    if (!linkStarted_)
        return;
    // Cleared first, so a second call does nothing until the next start.
    linkStarted_ = false;
    // Has to go out while the link is still open, hence before the type-specific closing below.
    comm_.commands.Sende_Att_End();
    ip_.SetCtiLoggedOn(false);
    const int type = comm_.state.InterfaceType;
    if (type == kSoftphone)
        host_.ReleaseSoftphone();
    else if (type == kIpLink)
        ip_.CloseLink();
    else if (serial_)
        serial_->ClosePort();
}

int SystemInterface::InterfaceType() const
{
    return comm_.state.InterfaceType;
}

void SystemInterface::SetStatusB(const QByteArray& text)
{
    if (comm_.view)
        comm_.view->SetStatusB(text);
}

void SystemInterface::SetBusyPointer(bool busy)
{
    if (comm_.view)
        comm_.view->SetBusyPointer(busy);
}

void SystemInterface::SetFrameColor(quint32 oleColor)
{
    host_.SetFrame1BackColor(oleColor);
}

void SystemInterface::Beep()
{
    comm_.services.Beep();
}

void SystemInterface::SetLinError(bool enabled)
{
    // Starting a timer that already runs restarts its 500 ms, so repeated error reports do no
    // harm.
    if (enabled) {
        lineErrorTimer_.start();
        return;
    }
    lineErrorTimer_.stop();
    // A blink stopped on its marked half would leave the window marked for good.
    if (flashOn_)
        LinError_Timer();
}

void SystemInterface::EnableSetupRequests(int intervalMs)
{
    // An interval of 0 keeps the one already set, as the softphone uses it on registration; the
    // start below also restarts a running countdown.
    if (intervalMs > 0)
        setupTimer_.setInterval(intervalMs);
    setupTimer_.start();
}

void SystemInterface::OnLinkMessage(LinkKind link, const QByteArray& message)
{
    emit linkMessage(link, message);
}

} // namespace pultora
