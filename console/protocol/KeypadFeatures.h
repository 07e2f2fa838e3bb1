#pragma once
// Features without an attendant function, carried out by imitating the console
// telephone's keypad: service key, feature code en bloc, numbers, pauses (Warte)
// and the OK key, in a fixed order per feature. For an extension outside this
// console's port table the forwarding and do-not-disturb requests go to the
// console server instead; the *_Direkt variants carry out such requests.
#include <QByteArray>

namespace pultora {

class AttendantCommands;
class FeatureCodes;
class LinkServices;
class OperatorView;
class Sender;
class ServerLineSender;
struct ConsoleState;
struct InputRequest;

class KeypadFeatures {
public:
    KeypadFeatures(ConsoleState& state, FeatureCodes& codes, Sender& sender,
                   AttendantCommands& commands, LinkServices& services, OperatorView*& view,
                   ServerLineSender*& server)
        : m_state(state), m_codes(codes), m_sender(sender), m_commands(commands),
          m_services(services), m_view(view), m_server(server) {}

    // Transfer of the connected call to a number: consultation, the number, up to
    // 2 s for the alerting report (TransferPending), then the release.
    void Sende_Umlegen(const QByteArray& number);
    // Forwarding of the console to Setup/Forward (asked for when empty).
    void Sende_Umleitung();
    // Forwarding of another extension: mode 0 off, 1 on (asks the destination).
    void Umleitung_Tln(const QByteArray& number, int mode);
    // The same for a console-server request; only for extensions of this port table.
    void Umleitung_Tln_Direkt(const QByteArray& number, int mode, const QByteArray& destination);
    void DND_Aus_Tln(const QByteArray& number);
    void DND_Aus_Tln_Direkt(const QByteArray& number);
    void Sende_Tueroeffner(const QByteArray& doorNumber);
    // Info text (at most 24 characters; asked for when empty) to an extension's display.
    void Sende_Info(const QByteArray& number, const QByteArray& text);
    void Sende_Nachtschaltung();
    // Retrieval of a parked (kind 1) or held (any other kind) call at a position.
    void Hole_Geparkt(const QByteArray& position, int kind);
    // Parks the connected call at the first free position 1..10.
    void Sende_Parken();

    // A number that arrives from another console may only hold dial characters.
    static bool isDialText(const QByteArray& text);

private:
    const QByteArray& code(int key) const;
    void toolbarPlace(InputRequest& request) const;
    void sendServerLine(const QByteArray& line);
    bool refuseForeign(const char* source, const QByteArray& text);
    void dialForwardingOff(const QByteArray& number);
    void dialForwardingOn(const QByteArray& number, const QByteArray& destination);
    void dialDndOff(const QByteArray& number);
    void setBusy(bool busy);

    ConsoleState& m_state;
    FeatureCodes& m_codes;
    Sender& m_sender;
    AttendantCommands& m_commands;
    LinkServices& m_services;
    OperatorView*& m_view;
    ServerLineSender*& m_server;
};

} // namespace pultora
