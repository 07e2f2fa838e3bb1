#pragma once
// The port list and line-state messages (7E sub-ids 0E, 09, 1F, 1C) and the
// operator's line-state questions for one number or a status group. The
// message handlers take the whole message, marker at position 1, catch their
// errors (error record, source = their name) and drop the rest of the message.
#include <QByteArray>

namespace pultora {

class BlfStatus;
class CallMessages;
class LinkServices;
class ServerLineSender;
class TlnStatus;
struct ConsoleState;
struct IntakeHooks;

class PortMessages {
public:
    PortMessages(ConsoleState& state, LinkServices& services, IntakeHooks& hooks,
                 ServerLineSender*& server, TlnStatus& tln, BlfStatus& blf, CallMessages& calls)
        : m_state(state), m_services(services), m_hooks(hooks), m_server(server), m_tln(tln),
          m_blf(blf), m_calls(calls) {}

    void Make_Portlist(const QByteArray& message); // 7E/0E: one port of the port list
    void Make_Led_Old(const QByteArray& message);  // 7E/09: line state, old form
    void Make_Led_Neu(const QByteArray& message);  // 7E/1F: line state
    void Make_Led_NET(const QByteArray& message);  // 7E/1C: line state in a networked system

    // A message box with the number's name and line state; nothing when not found.
    void Make_StatusMsg(const QByteArray& number);
    // mode 0 asks for one number; any other mode lists the members of the group.
    void show_tln_Status(int mode, const QByteArray& group);

private:
    ConsoleState& m_state;
    LinkServices& m_services;
    IntakeHooks& m_hooks;
    ServerLineSender*& m_server;
    TlnStatus& m_tln;
    BlfStatus& m_blf;
    CallMessages& m_calls;
};

} // namespace pultora
