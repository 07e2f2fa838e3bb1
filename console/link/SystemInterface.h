#pragma once
// Starting the configured link, repeating the attendant set-up request until
// the telephone system answers, finishing the set-up, flashing the title
// while the line is lost, and ending the link.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

namespace pultora {

class BrontalIpLink;
class Comm;
class LinkLifeHost;

class SystemInterface : public QObject {
    Q_OBJECT
public:
    // 7E 05 02 01 01
    static const QByteArray AttendantSetupRequest;
    static constexpr quint32 ButtonFace = 0x8000000F;

    // portFile: the port table file File_PortCfg ("PULTOVPL.cfg" in the program folder).
    SystemInterface(Comm& comm, BrontalIpLink& ip, LinkLifeHost& host, QString portFile,
                    QObject* parent = nullptr);

    void init_systemInterface();
    void CloseInterface();

    // Timer ticks, callable directly.
    void T_ATTP_Setup_Timer();
    void T_Finisch_Timer();
    void LinError_Timer();

    // The dispatch stops the set-up requests and starts the end of set-up
    // through these; the links start the requests and the flashing.
    QTimer& T_ATTP_Setup() { return setupTimer_; }
    QTimer& T_Finisch() { return finishTimer_; }
    QTimer& LinError() { return lineErrorTimer_; }

private:
    Comm& comm_;
    BrontalIpLink& ip_;
    LinkLifeHost& host_;
    QString portFile_;
    QTimer setupTimer_;
    QTimer finishTimer_;
    QTimer lineErrorTimer_;
};

} // namespace pultora
