#pragma once
// Starting the configured link, repeating the attendant set-up request until
// the telephone system answers, finishing the set-up, flashing the title
// while the line is lost, and ending the link.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include "console/protocol/LinkPorts.h"
#include "console/links/LinkWindowHost.h"

namespace pultora {

class BrontalIpLink;
class Comm;
class LinkLifeHost;
class SerialLink;

// The sender's way onto the serial link.
class SerialPortOfLink : public SerialCtiPort {
public:
    SerialLink* link = nullptr;
    int16_t SendMessage(const QByteArray& message, int16_t length) override;
};

// Also the life cycle around the serial and softphone links (LinkWindowHost).
class SystemInterface : public QObject, public LinkWindowHost {
    Q_OBJECT
public:
    // 7E 05 02 01 01
    static const QByteArray AttendantSetupRequest;
    static constexpr quint32 ButtonFace = 0x8000000F;

    // portFile: the port table file File_PortCfg ("PULTOVPL.cfg" in the program folder).
    SystemInterface(Comm& comm, BrontalIpLink& ip, LinkLifeHost& host, QString portFile,
                    QObject* parent = nullptr);

    // The serial CTI link, made by the main window with this object as its host.
    void SetSerialLink(SerialLink* serial);

    void init_systemInterface();
    // Ends the link that the last start began; without one it does nothing.
    void CloseInterface();

    // LinkWindowHost
    int InterfaceType() const override;
    void SetStatusB(const QByteArray& text) override;
    void SetBusyPointer(bool busy) override;
    void SetFrameColor(quint32 oleColor) override;
    void Beep() override;
    void SetLinError(bool enabled) override;
    void EnableSetupRequests(int intervalMs) override;
    void OnLinkMessage(LinkKind link, const QByteArray& message) override;

    // Timer ticks, callable directly.
    void T_ATTP_Setup_Timer();
    void T_Finisch_Timer();
    void LinError_Timer();

    // The dispatch stops the set-up requests and starts the end of set-up
    // through these; the links start the requests and the flashing.
    QTimer& T_ATTP_Setup() { return setupTimer_; }
    QTimer& T_Finisch() { return finishTimer_; }
    QTimer& LinError() { return lineErrorTimer_; }

signals:
    // A message of the serial link (marker first) or the softphone (without
    // marker), for the dispatch of that link.
    void linkMessage(pultora::LinkKind link, const QByteArray& message);

private:
    Comm& comm_;
    BrontalIpLink& ip_;
    LinkLifeHost& host_;
    SerialLink* serial_ = nullptr;
    SerialPortOfLink serialPort_;
    QString portFile_;
    QTimer setupTimer_;
    QTimer finishTimer_;
    QTimer lineErrorTimer_;
    bool flashOn_ = false;   // the main window is marked by the blink now
    bool linkStarted_ = false;   // from a start until the link end
};

} // namespace pultora
